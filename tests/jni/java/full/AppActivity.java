package com.quillfern.brindlemark.snakeandladders;

// Stands in for the host activity: every host method the game may call, each recording its call.
public class AppActivity {
    static {
        HostLog.loadGameLibrary();
    }

    public static native void volumeOff();
    public static native void volumeOn();
    public static native void saveShareCallback();
    public static native void failedToLoadBanner();
    public static native void resetviewscale(float bannerHeightPixels);
    public static native void resetviewscale1();
    public static native void whenCloseFullAd();
    public static native void rewardAdSuccessCallback();
    public static native void rewardAdFailedCallback();
    public static native String initScaleVal();
    public static native String initStartApp();

    public static native void nativeOnSurfaceCreated(int width, int height, String dataDir,
            String assetDir);
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void nativeTouch(int action, int pointerId, float x, float y);
    public static native void nativeKeyReleased(int keyCode);

    public static void showExitPop() { HostLog.record("showExitPop", "()V", null); }
    public static void showLoadingBar() { HostLog.record("showLoadingBar", "()V", null); }
    public static void sharePhoto(String path) {
        HostLog.record("sharePhoto", "(Ljava/lang/String;)V", path);
    }
    public static boolean isConnected() {
        HostLog.record("isConnected", "()Z", null);
        return HostLog.connected;
    }
    public static void showNetworkErrorMessage() {
        HostLog.record("showNetworkErrorMessage", "()V", null);
    }

    public static void appLovinBannerLoad() { HostLog.record("appLovinBannerLoad", "()V", null); }
    public static void appLovinBannerUnLoad() {
        HostLog.record("appLovinBannerUnLoad", "()V", null);
    }
    public static void startAppBannerLoad() { HostLog.record("startAppBannerLoad", "()V", null); }
    public static void startAppBannerUnLoad() {
        HostLog.record("startAppBannerUnLoad", "()V", null);
    }
    public static void KidozBannerLoad() { HostLog.record("KidozBannerLoad", "()V", null); }
    public static void facebookBannerLoad() { HostLog.record("facebookBannerLoad", "()V", null); }
    public static boolean showApplovinRewardAd() {
        HostLog.record("showApplovinRewardAd", "()Z", null);
        return HostLog.rewardShown;
    }
    public static boolean showStartAppRewardAd() {
        HostLog.record("showStartAppRewardAd", "()Z", null);
        return HostLog.rewardShown;
    }
    public static boolean showKidozRewardAd() {
        HostLog.record("showKidozRewardAd", "()Z", null);
        return HostLog.rewardShown;
    }
    public static boolean showFacebookRewardAd() {
        HostLog.record("showFacebookRewardAd", "()Z", null);
        return HostLog.rewardShown;
    }
}
