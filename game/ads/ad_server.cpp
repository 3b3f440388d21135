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
    static const std::string built = LL_AD_SERVER;
    return chosen().empty() ? built : chosen();
}

}  // namespace ads
