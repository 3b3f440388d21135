#pragma once
// The outside world: opening a URL with the system.
#include <functional>
#include <string>

namespace engine {

// Only http and https URLs; the opener runs without a shell. Returns whether it was started.
bool openUrl(const std::string& url);
// Replaces the opener (headless runs and tests record instead of starting a program); an empty
// function restores the system's. URLs are checked before any opener sees them.
void setUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace engine
