/*
 * Brackets a screen capture with scene scaling: full height before the picture, the stored ratio
 * again once the share sheet has been requested.
 */
#include "ludo/share_capture.h"

#include <utility>

#include "bridge/CommanBridge.h"
#include "engine/director.h"

namespace ludo {

void captureForSharing(const std::weak_ptr<bool>& alive,
                       std::function<void(bool, const std::string&)> done) {
    CommanBridge::getInstance().showLoadingBar();
    if (engine::Scene* running = engine::director().runningScene()) running->setScaleY(1);
    engine::director().captureScreen(
        "Saved_Image.png", [alive, done = std::move(done)](bool ok, const std::string& path) {
            // The capture can finish after its requester is gone. An expired pointer or a false
            // flag drops the result, while a failed capture still reaches done with ok false.
            if (const auto a = alive.lock(); a && *a) done(ok, path);
        });
}

void openShareSheet(const std::string& path) {
    CommanBridge::getInstance().openShareSheet(path.c_str());
    const float ratio = CommanBridge::GetFloatUserDefault("AdScaleRatio");
    // A missing key reads 0, which would squeeze the scene to nothing.
    if (ratio > 0 && ratio < 1) {
        if (engine::Scene* running = engine::director().runningScene()) running->setScaleY(ratio);
    }
}

}  // namespace ludo
