#pragma once
// The base URL of the ad-configuration server this process asks (scheme and host; the path is
// the mediator's). Empty means none: the request is not sent and the stored sequences stay.
// Nothing is chosen until a host chooses: a device and a desktop window take the build setting
// (LL_AD_SERVER), --server overrides it, and headless runs and tests ask no server unless told.
// The URL names the maker's server: it is never logged.
#include <string>

namespace ads {

void setServerBaseUrl(std::string url);
[[nodiscard]] const std::string& serverBaseUrl();
[[nodiscard]] std::string builtServerBaseUrl();

}  // namespace ads
