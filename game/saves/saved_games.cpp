#include "saves/saved_games.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#define PICOJSON_USE_INT64
#include <picojson.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/log.h"
#include "saves/saved_game_check.h"

namespace saves {

namespace {

constexpr int kTokens = 4;
constexpr int kMostSeats = 6;
constexpr std::string_view kMemberPrefix = "Game_";
// Left-out members named in the one log line about them.
constexpr std::size_t kNamedLeftOut = 3;

// Where a key's value goes in a record.
enum class Slot : std::uint8_t {
    TotalNoPlayer_Original,
    TotalNoPlayer,
    currentPlayer,
    currentDiceCount,
    completedGamePlayer,
    saveGameTime,
    name,
    isPlayerEnable,
    CountGoOutSide,
    isOneTimeGoOut,
    playerWinSequence,
    cookeryTag,
    cookery_current,
    cookery_scale,
    cookery_zorder,
    cookery_position_x,
    cookery_position_y,
};

struct Field {
    std::string key;
    Slot slot;
    int seat = 0;  // 0 for the keys of the whole match
    int token = 0;
};

// The record's value behind a field, handed to visit as int, bool, float or std::string (const
// when the record is).
template <class Record, class Visit>
void visitField(Record& r, const Field& f, Visit&& visit) {
    const auto p = static_cast<std::size_t>(f.seat);
    const auto k = static_cast<std::size_t>(f.token);
    switch (f.slot) {
        case Slot::TotalNoPlayer_Original: return visit(r.TotalNoPlayer_Original);
        case Slot::TotalNoPlayer: return visit(r.TotalNoPlayer);
        case Slot::currentPlayer: return visit(r.currentPlayer);
        case Slot::currentDiceCount: return visit(r.currentDiceCount);
        case Slot::completedGamePlayer: return visit(r.completedGamePlayer);
        case Slot::saveGameTime: return visit(r.saveGameTime);
        case Slot::name: return visit(r.name[p]);
        case Slot::isPlayerEnable: return visit(r.isPlayerEnable[p]);
        case Slot::CountGoOutSide: return visit(r.CountGoOutSide[p]);
        case Slot::isOneTimeGoOut: return visit(r.isOneTimeGoOut[p]);
        case Slot::playerWinSequence: return visit(r.playerWinSequence[p]);
        case Slot::cookeryTag: return visit(r.cookeryTag[p][k]);
        case Slot::cookery_current: return visit(r.cookery_current[p][k]);
        case Slot::cookery_scale: return visit(r.cookery_scale[p][k]);
        case Slot::cookery_zorder: return visit(r.cookery_zorder[p][k]);
        case Slot::cookery_position_x: return visit(r.cookery_position[p][k].x);
        case Slot::cookery_position_y: return visit(r.cookery_position[p][k].y);
    }
}

// Every key of a record of a board with `seats` seats: the match keys, then per seat its five
// keys and the six of each token.
std::vector<Field> fieldsOf(int seats) {
    std::vector<Field> fields = {
        {"TotalNoPlayer_Original", Slot::TotalNoPlayer_Original},
        {"TotalNoPlayer", Slot::TotalNoPlayer},
        {"currentPlayer", Slot::currentPlayer},
        {"currentDiceCount", Slot::currentDiceCount},
        {"completedGamePlayer", Slot::completedGamePlayer},
        {"saveGameTime", Slot::saveGameTime},
    };
    for (int p = 1; p <= seats; ++p) {
        const std::string seat = '_' + std::to_string(p);
        for (const auto& [base, slot] : {std::pair{"name", Slot::name},
                                         {"isPlayerEnable", Slot::isPlayerEnable},
                                         {"CountGoOutSide", Slot::CountGoOutSide},
                                         {"isOneTimeGoOut", Slot::isOneTimeGoOut},
                                         {"playerWinSequence", Slot::playerWinSequence}})
            fields.push_back({base + seat, slot, p});
        for (int k = 1; k <= kTokens; ++k) {
            const std::string token = seat + '_' + std::to_string(k);
            for (const auto& [key, slot] :
                 {std::pair{"cookeryTag" + token, Slot::cookeryTag},
                  {"cookery_current" + token, Slot::cookery_current},
                  {"cookery_scale" + token, Slot::cookery_scale},
                  {"cookery_zorder" + token, Slot::cookery_zorder},
                  {"cookery_position" + token + "_x", Slot::cookery_position_x},
                  {"cookery_position" + token + "_y", Slot::cookery_position_y}})
                fields.push_back({key, slot, p, k});
        }
    }
    return fields;
}

// The keys of a board in the order they are written: ascending byte order.
const std::vector<Field>& writtenFields(int seats) {
    static const auto sorted = [] {
        std::array<std::vector<Field>, kMostSeats + 1> bySeats;
        for (int s = 4; s <= kMostSeats; ++s) {
            bySeats[static_cast<std::size_t>(s)] = fieldsOf(s);
            std::sort(bySeats[static_cast<std::size_t>(s)].begin(),
                      bySeats[static_cast<std::size_t>(s)].end(),
                      [](const Field& a, const Field& b) { return a.key < b.key; });
        }
        return bySeats;
    }();
    return sorted[static_cast<std::size_t>(seats)];
}

// Every key any board writes, by name, with its place in the list.
struct KnownKeys {
    std::vector<Field> fields = fieldsOf(kMostSeats);
    std::unordered_map<std::string_view, std::size_t> index;
    KnownKeys() {
        for (std::size_t i = 0; i < fields.size(); ++i) index.emplace(fields[i].key, i);
    }
};
const KnownKeys& knownKeys() {
    static const KnownKeys keys;
    return keys;
}

// "%f": six decimals, independent of the C locale.
std::string floatText(float v) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(v),
                                   std::chars_format::fixed, 6);
    return std::string(text, end.ptr);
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

// Records from members: each known key's first string value (other values read as missing keys
// do: 0, false or empty), seats beyond the record's board left out. The work per member is in
// proportion to its size: only the keys it gives are looked at again.
class RecordReader {
  public:
    playareaInfo read(const rapidjson::Value& member) {
        const KnownKeys& known = knownKeys();
        for (auto it = member.MemberBegin(); it != member.MemberEnd(); ++it) {
            if (!it->name.IsString() || !it->value.IsString()) continue;
            const auto at = known.index.find(
                std::string_view(it->name.GetString(), it->name.GetStringLength()));
            if (at == known.index.end() || values_[at->second].data() != nullptr) continue;
            values_[at->second] = {it->value.GetString(), it->value.GetStringLength()};
            given_.push_back(at->second);
        }
        playareaInfo r;
        r.TotalNoPlayer_Original = parseInt(values_[0]);  // the first key of fieldsOf
        const int seats = seatsOfRecordBoard(r.TotalNoPlayer_Original);
        for (const std::size_t i : given_) {
            const Field& f = known.fields[i];
            const std::string_view text = std::exchange(values_[i], {});
            if (f.seat > seats) continue;
            visitField(r, f, [text](auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    v = std::string(text);
                } else if constexpr (std::is_same_v<T, bool>) {
                    v = parseInt(text) != 0;
                } else if constexpr (std::is_same_v<T, float>) {
                    v = parseFloat(text);
                } else {
                    v = parseInt(text);
                }
            });
        }
        given_.clear();
        return r;
    }

  private:
    std::vector<std::string_view> values_ =
        std::vector<std::string_view>(knownKeys().fields.size());  // data() null: not given
    std::vector<std::size_t> given_;
};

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

// Text values are escaped as picojson escapes them (it wrote this document first), so the text
// of an unchanged list stays byte for byte what it was.
std::string writeSavedGames(const std::vector<playareaInfo>& records) {
    std::vector<std::pair<std::string, std::size_t>> members;
    members.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        members.emplace_back(std::string(kMemberPrefix) + std::to_string(i + 1), i);
    std::sort(members.begin(), members.end());

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    std::string value;
    const auto putValue = [&writer, &value] {
        writer.RawValue(value.data(), value.size(), rapidjson::kStringType);
    };
    writer.StartObject();
    for (const auto& [memberName, i] : members) {
        const playareaInfo& r = records[i];
        writer.Key(memberName.data(), static_cast<rapidjson::SizeType>(memberName.size()));
        writer.StartObject();
        for (const Field& f : writtenFields(seatsOfRecordBoard(r.TotalNoPlayer_Original))) {
            writer.Key(f.key.data(), static_cast<rapidjson::SizeType>(f.key.size()));
            value.clear();
            visitField(r, f, [&value](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    picojson::serialize_str(v, std::back_inserter(value));
                } else {
                    value = '"';
                    if constexpr (std::is_same_v<T, bool>) {
                        value += v ? '1' : '0';
                    } else if constexpr (std::is_same_v<T, float>) {
                        value += floatText(v);
                    } else {
                        value += std::to_string(v);
                    }
                    value += '"';
                }
            });
            putValue();
        }
        writer.EndObject();
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

namespace {

// Members left out of the list: counted, the first few named with why.
class LeftOut {
  public:
    void add(std::string_view name, const std::string& why) {
        if (count_++ < kNamedLeftOut) {
            if (!named_.empty()) named_ += "; ";
            named_ += printable(name) + ": " + why;
        }
    }
    [[nodiscard]] std::size_t count() const { return count_; }
    void log() const {
        if (count_ == 0) return;
        engine::log("Saved games: %zu stored entr%s left out (%s%s)", count_,
                    count_ == 1 ? "y" : "ies", named_.c_str(), count_ > kNamedLeftOut ? "; ..." : "");
    }

  private:
    std::size_t count_ = 0;
    std::string named_;
};

}  // namespace

// Members are read in the order of their numbers. A gap in the numbering (Game_1 and Game_3
// only, after a hand edit or a lost member) keeps every match that is there, in that order; a
// number given twice keeps the first; members with other names are left out.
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

    // Numbers up to the member count go straight to their place; only larger ones (there are
    // gaps then) are sorted, so a document of any order reads in linear time.
    using Member = rapidjson::Value::Member;
    const auto nameOf = [](const Member& m) {
        return std::string_view(m.name.GetString(), m.name.GetStringLength());
    };
    const std::size_t count = doc.MemberCount();
    std::vector<const Member*> numbered(count + 1, nullptr);
    std::vector<std::pair<std::uint64_t, const Member*>> beyond;
    LeftOut left;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        const std::uint64_t n = memberNumber(nameOf(*it));
        if (n == 0) {
            left.add(nameOf(*it), "not a saved game");
        } else if (n > count) {
            beyond.emplace_back(n, &*it);
        } else if (numbered[n] != nullptr) {
            left.add(nameOf(*it), "appears twice; the first is kept");
        } else {
            numbered[n] = &*it;
        }
    }
    std::stable_sort(beyond.begin(), beyond.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<playareaInfo> records;
    records.reserve(count);
    RecordReader reader;
    const auto take = [&](const Member& m) {
        if (!m.value.IsObject()) return left.add(nameOf(m), "not an object");
        playareaInfo record = reader.read(m.value);
        if (const auto why = whyUnplayable(record)) return left.add(nameOf(m), *why);
        records.push_back(std::move(record));
    };
    for (const Member* m : numbered)
        if (m != nullptr) take(*m);
    for (std::size_t i = 0; i < beyond.size(); ++i) {
        if (i > 0 && beyond[i].first == beyond[i - 1].first) {
            left.add(nameOf(*beyond[i].second), "appears twice; the first is kept");
        } else {
            take(*beyond[i].second);
        }
    }
    left.log();
    out = std::move(records);
    if (leftOut != nullptr) *leftOut = left.count();
    return true;
}

}  // namespace saves
