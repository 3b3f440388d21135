package com.quillfern.brindlemark.snakeandladders;

// An older host activity: "showLoadingBar" and "isConnected" are missing, "sharePhoto" takes
// another argument, and the AppLovin banner is an instance method. The natives are all there.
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
    public static void sharePhoto(int photoId) {
        HostLog.record("sharePhoto", "(I)V", Integer.toString(photoId));
    }
    public static void showNetworkErrorMessage() {
        HostLog.record("showNetworkErrorMessage", "()V", null);
    }
    public void appLovinBannerLoad() { HostLog.record("appLovinBannerLoad", "()V", null); }
    public static boolean showApplovinRewardAd() {
        HostLog.record("showApplovinRewardAd", "()Z", null);
        return true;
    }
}
