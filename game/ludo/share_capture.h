#pragma once
// Sharing a screenshot of a match, as the result popups and the settings bar do it: the host's
// busy indicator, the scene unsqueezed from the banner for the picture, the capture into
// "Saved_Image.png", then the host's share sheet and the squeeze again.
#include <functional>
#include <memory>
#include <string>

namespace ludo {

// Starts the capture; `done` gets (success, full path) unless `alive` has gone false by then.
void captureForSharing(const std::weak_ptr<bool>& alive,
                       std::function<void(bool, const std::string&)> done);

// After a successful capture: the share sheet with the picture, and the running scene squeezed
// back to the stored "AdScaleRatio" when a banner shows.
void openShareSheet(const std::string& path);

}  // namespace ludo
