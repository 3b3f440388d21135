#include "saves/saved_games.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

#define PICOJSON_USE_INT64
#include <picojson.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/log.h"
#include "saves/saved_game_check.h"

namespace saves {

namespace {

constexpr int kTokens = 4;
constexpr std::string_view kMemberPrefix = "Game_";

std::string seatKey(std::string_view base, int p) {
    return std::string(base) + '_' + std::to_string(p);
}

std::string tokenKey(std::string_view base, int p, int k, std::string_view suffix = {}) {
    return seatKey(base, p) + '_' + std::to_string(k) + std::string(suffix);
}

// "%d" and "%f" (six decimals), independent of the C locale.
std::string intText(int v) {
    return std::to_string(v);
}

std::string floatText(float v) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(v),
                                   std::chars_format::fixed, 6);
    return std::string(text, end.ptr);
}

picojson::value gameMember(const playareaInfo& r) {
    picojson::object game;
    const auto put = [&game](std::string key, std::string value) {
        game.emplace(std::move(key), picojson::value(std::move(value)));
    };
    put("TotalNoPlayer_Original", intText(r.TotalNoPlayer_Original));
    put("TotalNoPlayer", intText(r.TotalNoPlayer));
    put("currentPlayer", intText(r.currentPlayer));
    put("currentDiceCount", intText(r.currentDiceCount));
    put("completedGamePlayer", intText(r.completedGamePlayer));
    put("saveGameTime", r.saveGameTime);

    const int seats = seatsOfRecordBoard(r.TotalNoPlayer_Original);
    for (int p = 1; p <= seats; ++p) {
        put(seatKey("name", p), r.name[p]);
        put(seatKey("isPlayerEnable", p), intText(r.isPlayerEnable[p] ? 1 : 0));
        put(seatKey("CountGoOutSide", p), intText(r.CountGoOutSide[p]));
        put(seatKey("isOneTimeGoOut", p), intText(r.isOneTimeGoOut[p] ? 1 : 0));
        put(seatKey("playerWinSequence", p), intText(r.playerWinSequence[p]));
        for (int k = 1; k <= kTokens; ++k) {
            put(tokenKey("cookeryTag", p, k), intText(r.cookeryTag[p][k]));
            put(tokenKey("cookery_current", p, k), intText(r.cookery_current[p][k]));
            put(tokenKey("cookery_scale", p, k), floatText(r.cookery_scale[p][k]));
            put(tokenKey("cookery_zorder", p, k), intText(r.cookery_zorder[p][k]));
            put(tokenKey("cookery_position", p, k, "_x"), floatText(r.cookery_position[p][k].x));
            put(tokenKey("cookery_position", p, k, "_y"), floatText(r.cookery_position[p][k].y));
        }
    }
    return picojson::value(std::move(game));
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Leading blanks and a sign, as a C number parse takes them; returns whether the number is
// negative and leaves s at its first digit.
bool takeSign(std::string_view& s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    return negative;
}

// A decimal integer at the start of the text; none reads as 0, too large saturates.
int parseInt(std::string_view s) {
    const bool negative = takeSign(s);
    long long v = 0;
    for (; !s.empty() && isDigit(s.front()); s.remove_prefix(1)) {
        v = std::min(v * 10 + (s.front() - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    v = negative ? -v : v;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// A decimal fraction at the start of the text; none, or one beyond a float, reads as 0.
float parseFloat(std::string_view s) {
    const bool negative = takeSign(s);
    const bool startsNumber =
        !s.empty() && (isDigit(s.front()) || (s.size() > 1 && s[0] == '.' && isDigit(s[1])));
    if (!startsNumber) return 0.0f;
    double v = 0;
    const auto [end, error] =
        std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (error != std::errc{} || !(v <= FLT_MAX)) return 0.0f;
    return static_cast<float>(negative ? -v : v);
}

// The string values of one member, first occurrence of a key winning; other values read as
// missing keys do: 0, false or empty.
class MemberValues {
  public:
    explicit MemberValues(const rapidjson::Value& member) {
        for (auto it = member.MemberBegin(); it != member.MemberEnd(); ++it) {
            if (!it->name.IsString() || !it->value.IsString()) continue;
            values_.emplace(std::string_view(it->name.GetString(), it->name.GetStringLength()),
                            std::string_view(it->value.GetString(), it->value.GetStringLength()));
        }
    }

    [[nodiscard]] std::string_view text(const std::string& key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? std::string_view{} : it->second;
    }
    [[nodiscard]] int integer(const std::string& key) const { return parseInt(text(key)); }
    [[nodiscard]] bool flag(const std::string& key) const { return integer(key) != 0; }
    [[nodiscard]] float real(const std::string& key) const { return parseFloat(text(key)); }

  private:
    std::unordered_map<std::string_view, std::string_view> values_;
};

playareaInfo readRecord(const MemberValues& m) {
    playareaInfo r;
    r.TotalNoPlayer_Original = m.integer("TotalNoPlayer_Original");
    r.TotalNoPlayer = m.integer("TotalNoPlayer");
    r.currentPlayer = m.integer("currentPlayer");
    r.currentDiceCount = m.integer("currentDiceCount");
    r.completedGamePlayer = m.integer("completedGamePlayer");
    r.saveGameTime = std::string(m.text("saveGameTime"));

    const int seats = seatsOfRecordBoard(r.TotalNoPlayer_Original);
    for (int p = 1; p <= seats; ++p) {
        r.name[p] = std::string(m.text(seatKey("name", p)));
        r.isPlayerEnable[p] = m.flag(seatKey("isPlayerEnable", p));
        r.CountGoOutSide[p] = m.integer(seatKey("CountGoOutSide", p));
        r.isOneTimeGoOut[p] = m.flag(seatKey("isOneTimeGoOut", p));
        r.playerWinSequence[p] = m.integer(seatKey("playerWinSequence", p));
        for (int k = 1; k <= kTokens; ++k) {
            r.cookeryTag[p][k] = m.integer(tokenKey("cookeryTag", p, k));
            r.cookery_current[p][k] = m.integer(tokenKey("cookery_current", p, k));
            r.cookery_scale[p][k] = m.real(tokenKey("cookery_scale", p, k));
            r.cookery_zorder[p][k] = m.integer(tokenKey("cookery_zorder", p, k));
            r.cookery_position[p][k] = {m.real(tokenKey("cookery_position", p, k, "_x")),
                                        m.real(tokenKey("cookery_position", p, k, "_y"))};
        }
    }
    return r;
}

// The number of a "Game_<n>" name, n from 1 written without leading zeros; 0 for other names.
std::uint64_t memberNumber(std::string_view name) {
    if (!name.starts_with(kMemberPrefix)) return 0;
    name.remove_prefix(kMemberPrefix.size());
    if (name.empty() || name.front() == '0') return 0;
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    return error == std::errc{} && end == name.data() + name.size() ? n : 0;
}

// A member name for a log line: printable ASCII only and not too long.
std::string printable(std::string_view name) {
    constexpr std::size_t kMax = 40;
    std::string out;
    for (const char c : name.substr(0, kMax)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (name.size() > kMax) out += "...";
    return out;
}

}  // namespace

std::string writeSavedGames(const std::vector<playareaInfo>& records) {
    picojson::object root;
    for (std::size_t i = 0; i < records.size(); ++i) {
        root.emplace(std::string(kMemberPrefix) + std::to_string(i + 1), gameMember(records[i]));
    }
    return picojson::value(std::move(root)).serialize();
}

// Members are read in the order of their numbers. A gap in the numbering (Game_1 and Game_3
// only, after a hand edit or a lost member) keeps every match that is there, in that order; a
// number given twice keeps the first; members with other names are ignored.
bool readSavedGames(const std::string& text, std::vector<playareaInfo>& out, std::size_t* leftOut) {
    if (leftOut != nullptr) *leftOut = 0;
    if (text.empty()) return false;
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        engine::log("Saved games: stored text is not JSON (offset %zu: %s); list kept",
                    doc.GetErrorOffset(), rapidjson::GetParseError_En(doc.GetParseError()));
        return false;
    }
    if (!doc.IsObject()) {
        engine::log("Saved games: stored text is not a JSON object; list kept");
        return false;
    }

    std::vector<std::pair<std::uint64_t, const rapidjson::Value*>> members;
    std::size_t skipped = 0;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        const std::string_view name(it->name.GetString(), it->name.GetStringLength());
        const std::uint64_t n = memberNumber(name);
        if (n == 0) {
            engine::log("Saved games: member \"%s\" is not a saved game; ignored",
                        printable(name).c_str());
            ++skipped;
            continue;
        }
        members.emplace_back(n, &it->value);
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<playareaInfo> records;
    records.reserve(members.size());
    std::uint64_t previous = 0;
    for (const auto& [n, value] : members) {
        const unsigned long long number = n;
        if (n == previous) {
            engine::log("Saved games: Game_%llu appears twice; the second is left out", number);
            ++skipped;
            continue;
        }
        previous = n;
        if (!value->IsObject()) {
            engine::log("Saved games: Game_%llu left out: not an object", number);
            ++skipped;
            continue;
        }
        playareaInfo record = readRecord(MemberValues(*value));
        if (const auto why = whyUnplayable(record)) {
            engine::log("Saved games: Game_%llu left out: %s", number, why->c_str());
            ++skipped;
            continue;
        }
        records.push_back(std::move(record));
    }
    out = std::move(records);
    if (leftOut != nullptr) *leftOut = skipped;
    return true;
}

}  // namespace saves
