/*
 * Holds a replaceable, non-owning plugin pointer; the fallback desktop plugin is a function
 * static, built at the first currentAdPlugin call even when another is installed.
 */
#include "ads/ad_plugin.h"

#include "ads/desktop_ad_plugin.h"

namespace ads {

namespace {

AdPlugin* installed = nullptr;

}  // namespace

AdPlugin& currentAdPlugin() {
    static DesktopAdPlugin desktop;
    return installed != nullptr ? *installed : desktop;
}

AdPlugin* setAdPlugin(AdPlugin* plugin) {
    AdPlugin* const previous = installed;
    installed = plugin;
    return previous;
}

}  // namespace ads
