#pragma once
// The ad-configuration server's answer, read into what the mediator keeps. Pure: no store, no
// log. Each sequence keeps at most kMaxSequenceLength entries, so a hostile answer cannot swell
// the store.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

inline constexpr std::size_t kMaxSequenceLength = 32;

struct AdConfigAnswer {
    // "ads"."adTimer" as a number: -1 when missing; nothing when its text holds no integer.
    std::optional<int> adTimer;
    // Each present only when the answer has that array.
    std::optional<std::vector<std::string>> intertialAdSequence;
    std::optional<std::vector<std::string>> bannerAdSequence;
    std::optional<std::vector<std::string>> rewardAdSequence;
    // Arrays whose entries beyond kMaxSequenceLength were left out.
    std::vector<std::string> cut;
};

// Nothing when body is not a JSON object holding an "ads" object; why (when given) says what
// was wrong.
[[nodiscard]] std::optional<AdConfigAnswer> readAdConfig(std::string_view body,
                                                         std::string* why = nullptr);

}  // namespace ads
