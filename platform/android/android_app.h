#pragma once
// The engine's side of the Android activity, without JNI: what the lifecycle natives do. The
// surface set-up, the frame, pause and resume run under one lock, so a host that pauses from its
// UI thread never races a frame, and the pause's save happens at once even when the render
// thread has already stopped. Input from any thread reaches the main thread through the
// director's queue.
#include <string>

namespace android_glue {

struct Surface {
    int width = 0, height = 0;  // pixels
    std::string dataDir;        // the app's private files folder: store, log, captures
    std::string assetDir;       // where the pictures, sounds and fonts are
};

// The first call sets up the director (backend, store, audio, clock), installs the JNI host and
// runs the launch. Later calls (the surface was recreated) keep the running game.
void onSurfaceCreated(const Surface& surface);
// One frame; nothing before the launch.
void renderFrame();
void onPause();
void onResume();
// An Android MotionEvent action (ACTION_DOWN, _UP, _MOVE, _CANCEL, _POINTER_DOWN, _POINTER_UP)
// for one pointer, in pixels from the view's top-left corner.
void touch(int action, int pointerId, float x, float y);
void keyReleased(int androidKeyCode);

}  // namespace android_glue
