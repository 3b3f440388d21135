// The ad-configuration server's answer as the network may deliver it: cut short, from a
// captive portal, hostile. What the mediator would keep from it stays within bounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ads/ad_config.h"
#include "engine/json.h"

namespace {

// On standard output: scripts/fuzz closes standard error, where the game logs.
[[noreturn]] void fail(const char* what) {
    std::printf("ad_config fuzz: %s\n", what);
    std::fflush(stdout);
    std::abort();
}

// The array's entries as read: as many as it has, up to the limit, and cut when it has more.
void checkSequence(const rapidjson::Value& ads, const char* name,
                   const std::optional<std::vector<std::string>>& read,
                   const ads::AdConfigAnswer& answer) {
    const auto it = ads.FindMember(name);
    const bool isArray = it != ads.MemberEnd() && it->value.IsArray();
    if (read.has_value() != isArray) fail("a sequence read where the answer has none, or lost");
    if (!isArray) return;
    const std::size_t given = it->value.Size();
    if (read->size() != std::min(given, ads::kMaxSequenceLength))
        fail("a sequence of the wrong length");
    bool cut = false;
    for (const std::string& c : answer.cut) cut = cut || c == name;
    if (cut != (given > ads::kMaxSequenceLength))
        fail("a sequence cut, or not, against its length");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<ads::AdConfigAnswer> answer = ads::readAdConfig(body, &why);
    const std::optional<rapidjson::Document> doc = engine::parseJson(body);
    const bool hasAds = doc && doc->IsObject() && doc->HasMember("ads") && (*doc)["ads"].IsObject();
    if (answer.has_value() != hasAds) fail("an answer taken or refused against its shape");
    if (!answer) {
        if (why.empty()) fail("a refused answer without a reason");
        return 0;
    }
    const rapidjson::Value& ads = (*doc)["ads"];
    checkSequence(ads, "intertialAdSequence", answer->intertialAdSequence, *answer);
    checkSequence(ads, "bannerAdSequence", answer->bannerAdSequence, *answer);
    checkSequence(ads, "rewardedAdSequence", answer->rewardAdSequence, *answer);
    if (answer->cut.size() > 3) fail("more sequences cut than there are");
    return 0;
}
