#pragma once
// The base URL of the ad-configuration server for this process: the build setting
// (LL_AD_SERVER), unless the command line chose another (--server). The ad mediator reads it
// when it sends its configuration request.
#include <string>

namespace ads {

// An empty URL goes back to the build setting.
void setServerBaseUrl(std::string url);
[[nodiscard]] const std::string& serverBaseUrl();

}  // namespace ads
