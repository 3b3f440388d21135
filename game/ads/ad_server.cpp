/*
 * Keeps the chosen server URL in one function static, empty until set; the build's LL_AD_SERVER
 * value is only handed out, not chosen here.
 */
#include "ads/ad_server.h"

#include <utility>

namespace ads {

namespace {

std::string& chosen() {
    static std::string url;
    return url;
}

}  // namespace

void setServerBaseUrl(std::string url) {
    chosen() = std::move(url);
}

const std::string& serverBaseUrl() {
    return chosen();
}

std::string builtServerBaseUrl() {
    return LL_AD_SERVER;
}

}  // namespace ads
