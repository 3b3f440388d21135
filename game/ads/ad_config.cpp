/*
 * Turns the ad server's JSON answer into an AdConfigAnswer without touching any settings. Only a
 * body that is not JSON, is not an object or has no "ads" object fails as a whole; a missing or
 * odd field inside gets its own fallback, so the other fields still count.
 */
#include "ads/ad_config.h"

#include <charconv>

#include "engine/json.h"

namespace ads {

namespace {

// Gives -1 when the field is missing or not a string, even for a bare number. The whole text must
// be one int: "35" gives 35, while "35s", " 35" or a number too large gives nothing.
std::optional<int> timerValue(const rapidjson::Value& ads) {
    const auto it = ads.FindMember("adTimer");
    if (it == ads.MemberEnd() || !it->value.IsString()) return -1;
    const std::string_view text(it->value.GetString(), it->value.GetStringLength());
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Nothing means no such array; an empty array gives an empty list. An element without a text
// ad_name still takes a place, so positions match the server's.
std::optional<std::vector<std::string>> sequence(const rapidjson::Value& ads, const char* name,
                                                 std::vector<std::string>& cut) {
    const auto it = ads.FindMember(name);
    if (it == ads.MemberEnd() || !it->value.IsArray()) return std::nullopt;
    const auto& array = it->value.GetArray();
    std::vector<std::string> names;
    for (const rapidjson::Value& element : array) {
        // Reached only when a further element exists, so a list of exactly the maximum length is
        // not reported as cut.
        if (names.size() == kMaxSequenceLength) {
            cut.emplace_back(name);
            break;
        }
        std::string adName = "ad_name Not Set";
        if (element.IsObject()) {
            const auto n = element.FindMember("ad_name");
            if (n != element.MemberEnd() && n->value.IsString())
                adName.assign(n->value.GetString(), n->value.GetStringLength());
        }
        names.push_back(std::move(adName));
    }
    return names;
}

}  // namespace

std::optional<AdConfigAnswer> readAdConfig(std::string_view body, std::string* why) {
    std::string error;
    const std::optional<rapidjson::Document> doc = engine::parseJson(body, &error);
    const auto fail = [why](std::string text) -> std::optional<AdConfigAnswer> {
        if (why != nullptr) *why = std::move(text);
        return std::nullopt;
    };
    if (!doc) return fail("not JSON (" + error + ")");
    if (!doc->IsObject()) return fail("not a JSON object");
    const auto ads = doc->FindMember("ads");
    if (ads == doc->MemberEnd() || !ads->value.IsObject()) return fail("no \"ads\" object");

    AdConfigAnswer answer;
    answer.adTimer = timerValue(ads->value);
    answer.intertialAdSequence = sequence(ads->value, "intertialAdSequence", answer.cut);
    answer.bannerAdSequence = sequence(ads->value, "bannerAdSequence", answer.cut);
    // The server's name for this list differs from the one used in the settings.
    answer.rewardAdSequence = sequence(ads->value, "rewardedAdSequence", answer.cut);
    return answer;
}

}  // namespace ads
