/*
 * Records each module's init as text in calls, in call order, so a test can compare the whole
 * sequence.
 */
#include "ads/scripted_ad_plugin.h"

namespace ads {

void ScriptedAdPlugin::init(AdModule module) {
    switch (module) {
        case AdModule::AdMob: calls.emplace_back("init AdMob"); break;
        case AdModule::UnityAds: calls.emplace_back("init UnityAds"); break;
        case AdModule::OneSignal: calls.emplace_back("init OneSignal"); break;
    }
}

}  // namespace ads
