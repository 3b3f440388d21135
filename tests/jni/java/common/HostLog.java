package com.quillfern.brindlemark.snakeandladders;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

// What the stand-in activity was asked, and the levers the test pulls on the Java side.
final class HostLog {
    // The answer of "isConnected".
    static volatile boolean connected = false;
    // The answer of the rewarded-ad methods.
    static volatile boolean rewardShown = false;
    // A host method of this name throws when it is called.
    static volatile String throwIn = "";

    private static final List<String> calls = new ArrayList<>();

    private HostLog() {}

    static void loadGameLibrary() {
        System.load(System.getProperty("ludoladders.library"));
    }

    // One line a call: method, signature, argument (empty for none), calling thread.
    static void record(String method, String signature, String arg) {
        String line = method + "\t" + signature + "\t" + (arg == null ? "" : arg) + "\t"
                + Thread.currentThread().getName();
        synchronized (calls) {
            calls.add(line);
        }
        System.out.println("[java] host " + method + signature + (arg == null ? "" : " " + arg));
        System.out.flush();
        if (method.equals(throwIn)) {
            throw new IllegalStateException("scripted failure in " + method);
        }
    }

    // UTF-8 bytes, so the test reads the text without the library's own conversion.
    static byte[] takeCalls() {
        synchronized (calls) {
            String all = String.join("\n", calls);
            calls.clear();
            return all.getBytes(StandardCharsets.UTF_8);
        }
    }

    static String fromUtf8(byte[] bytes) {
        return new String(bytes, StandardCharsets.UTF_8);
    }

    static byte[] toUtf8(String text) {
        return text == null ? null : text.getBytes(StandardCharsets.UTF_8);
    }

    // Calls a native method of the activity by name; the text answer, or null.
    static String callNative(String name, float arg) {
        switch (name) {
            case "volumeOff": AppActivity.volumeOff(); return null;
            case "volumeOn": AppActivity.volumeOn(); return null;
            case "saveShareCallback": AppActivity.saveShareCallback(); return null;
            case "failedToLoadBanner": AppActivity.failedToLoadBanner(); return null;
            case "resetviewscale": AppActivity.resetviewscale(arg); return null;
            case "resetviewscale1": AppActivity.resetviewscale1(); return null;
            case "whenCloseFullAd": AppActivity.whenCloseFullAd(); return null;
            case "rewardAdSuccessCallback": AppActivity.rewardAdSuccessCallback(); return null;
            case "rewardAdFailedCallback": AppActivity.rewardAdFailedCallback(); return null;
            case "initScaleVal": return AppActivity.initScaleVal();
            case "initStartApp": return AppActivity.initStartApp();
            case "nativeOnPause": AppActivity.nativeOnPause(); return null;
            case "nativeOnResume": AppActivity.nativeOnResume(); return null;
            case "nativeKeyReleased": AppActivity.nativeKeyReleased((int) arg); return null;
            default: throw new IllegalArgumentException("no native " + name);
        }
    }

    // The same from a thread of its own, as the host's UI or SDK threads would.
    static String callNativeOnWorker(String name, float arg) throws InterruptedException {
        final String[] answer = new String[1];
        final Throwable[] failure = new Throwable[1];
        Thread worker = new Thread(() -> {
            try {
                answer[0] = callNative(name, arg);
            } catch (Throwable t) {
                failure[0] = t;
            }
        }, "host-worker");
        worker.start();
        worker.join();
        if (failure[0] != null) throw new IllegalStateException(failure[0]);
        return answer[0];
    }

    static boolean threadAlive(String name) {
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.getName().equals(name)) return true;
        }
        return false;
    }
}
