/*
 * Judges the game after a frame and hands back the first broken rule as a sentence, or nothing.
 * Watch::afterFrame drives the free checks in a fixed order: the scene stack, the stall timers,
 * the stored settings, then the match on the board. Each check reads live state from the director,
 * the store or the match's own fields and changes none of it; only Watch keeps memory between
 * frames. The small helpers at the top share the same convention, so a caller can pass on the
 * first fault it gets.
 */
#include "invariants.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/director.h"
#include "engine/json.h"
#include "scene_query.h"
#include "shell/globals.h"
#include "shell/match_inspector.h"
#include "utf8.h"

namespace soak {

namespace {

using engine::Store;

std::optional<std::string> fault(const std::string& what) {
    return what;
}

// Accepts text only if strtol consumes it to the end: "12" passes, "12a" stops at the a and fails.
// The empty string needs its own test, because strtol would stop at once on the terminating zero
// and it would pass as 0.
bool wholeNumber(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
}

std::optional<std::string> wantType(const std::string& key, const Store::Entry& e,
                                    const char* type) {
    if (e.type != type)
        return fault("stored \"" + key + "\" is " + e.type + " '" + e.value + "', not " + type);
    return std::nullopt;
}

// Both bounds are allowed values. A number too large for long comes back from strtol as the
// largest or smallest long, so the range test still refuses it for narrow ranges such as 1..6.
std::optional<std::string> wantInt(const std::string& key, const Store::Entry& e, long lo,
                                   long hi) {
    if (auto f = wantType(key, e, "int")) return f;
    long v = 0;
    if (!wholeNumber(e.value, v) || v < lo || v > hi)
        return fault("stored \"" + key + "\" = " + e.value + " is outside " + std::to_string(lo) +
                     ".." + std::to_string(hi));
    return std::nullopt;
}

std::optional<std::string> wantBool(const std::string& key, const Store::Entry& e) {
    if (auto f = wantType(key, e, "bool")) return f;
    if (e.value != "true" && e.value != "false" && e.value != "1" && e.value != "0")
        return fault("stored \"" + key + "\" = '" + e.value + "' is not a boolean");
    return std::nullopt;
}

// An empty name passes; only the type, the encoding and the length are judged.
std::optional<std::string> wantName(const std::string& key, const Store::Entry& e,
                                    size_t longest) {
    if (auto f = wantType(key, e, "text")) return f;
    // The encoding is checked before the characters are counted, and the message leaves the value
    // out so that the report does not carry broken bytes.
    if (!automation::isValidUtf8(e.value))
        return fault("stored \"" + key + "\" is not UTF-8 text");
    // The limit counts characters, not bytes: "Zoë" takes four bytes but counts as three.
    if (automation::utf8Characters(e.value).size() > longest)
        return fault("stored \"" + key + "\" = '" + e.value + "' is longer than " +
                     std::to_string(longest) + " characters");
    return std::nullopt;
}

// The value must be a JSON object, as FindMember requires. The pointer goes into the document and
// lives only as long as it does.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// A missing list, an index out of range and an element that is no int all read as 0, so callers
// cannot tell them from a stored 0.
int intAt(const rapidjson::Value* list, int i) {
    if (!list || !list->IsArray() || i < 0 || static_cast<rapidjson::SizeType>(i) >= list->Size())
        return 0;
    const rapidjson::Value& v = (*list)[static_cast<rapidjson::SizeType>(i)];
    return v.IsInt() ? v.GetInt() : 0;
}

// Reads the tag through the sprite, so the sprite must not be null; matchFault refuses such tokens
// before it gets here.
std::string where(const shell::MatchToken& t) {
    return "seat " + std::to_string(t.seat) + " token " + std::to_string(t.token) + " (cell " +
           std::to_string(t.cell) + ", tag " + std::to_string(t.sprite->tag()) + ")";
}

// A move changes the state at once and the sprites follow: where a token stands is checked only
// while the whole board is at rest (placesTold and no token moving or pulsing).
std::optional<std::string> tokenFault(const shell::MatchToken& t, const rapidjson::Value& fields,
                                      bool placesTold, bool atRest) {
    const engine::Node& s = *t.sprite;
    // The board keeps a Ludo token's tag on its sprite: the two never differ.
    if (const rapidjson::Value* tags = member(fields, "cookeryTag")) {
        const rapidjson::Value* seatTags = nullptr;
        // The cast turns a negative seat into a huge index, which fails the bound. The seat's list
        // then stays null and the expected tag is 0.
        if (tags->IsArray() && static_cast<rapidjson::SizeType>(t.seat) < tags->Size())
            seatTags = &(*tags)[static_cast<rapidjson::SizeType>(t.seat)];
        if (intAt(seatTags, t.token) != s.tag())
            return fault(where(t) + ": the state's tag is " +
                         std::to_string(intAt(seatTags, t.token)));
    }
    // A board that names no resting place for any token is not checked for places, nor is a hidden
    // sprite.
    if (!placesTold || !s.isVisible()) return std::nullopt;
    // Asked even while tokens move: once the board tells places at all, each visible token's cell
    // must have one.
    if (t.restingPlaces.empty()) return fault(where(t) + ": no place on the board has that cell");
    if (!atRest) return std::nullopt;
    const engine::Vec2 p = s.position();
    // Several places may serve one cell, and standing on any of them will do. Less than half a
    // unit off on both axes counts as being there; a shift of 3 does not.
    for (const engine::Vec2& q : t.restingPlaces)
        if (std::fabs(p.x - q.x) < 0.5f && std::fabs(p.y - q.y) < 0.5f) return std::nullopt;
    const engine::Vec2 q = t.restingPlaces.front();
    return fault(where(t) + ": rests at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                 ") but its cell is at (" + std::to_string(q.x) + ", " + std::to_string(q.y) + ")");
}

}  // namespace

// Walks the map in key order and stops at the first fault. Keys not listed here pass unchecked, so
// a new setting needs its own branch to be covered.
std::optional<std::string> storedSettingFault(const std::map<std::string, Store::Entry>& store) {
    for (const auto& [key, e] : store) {
        std::optional<std::string> f;
        if (key == "isGameLaunchFirstTime" || key == "isMusicOn" || key == "isSoundOn") {
            f = wantBool(key, e);
        } else if (key == "isReviewCancle") {
            f = wantType(key, e, "int");
        } else if (key == "Computer_Player_name") {
            f = wantName(key, e, 9);
        } else if (key.rfind("Player_Name_", 0) == 0) {
            f = wantName(key, e, 10);
        } else if (key.rfind("Player_Selected_Color_", 0) == 0) {
            f = wantInt(key, e, 1, 6);
        } else if (key == "AdScaleRatio") {
            f = wantType(key, e, "float");
            const double v = std::strtod(e.value.c_str(), nullptr);
            // A type fault found above is kept. The negated form also refuses NaN, and text that
            // is no number reads as 0 and falls outside as well.
            if (!f && !(v > 0 && v <= 1))
                f = fault("stored \"AdScaleRatio\" = " + e.value + " is outside (0, 1]");
        }
        if (f) return f;
    }
    return std::nullopt;
}

// The order matters: back() needs a stack that is not empty, and stack[0] is named as the covered
// scene only once more than two scenes are ruled out.
std::optional<std::string> sceneStackFault() {
    engine::Director& d = engine::director();
    const std::vector<engine::Scene*> stack = d.sceneStack();
    if (stack.empty()) return fault("no scene runs");
    if (stack.back() != d.runningScene()) return fault("the running scene is not on top");
    // Only the loading screen is pushed, and only over a board.
    if (stack.size() > 2) return fault(std::to_string(stack.size()) + " scenes on the stack");
    if (stack.size() == 2 && stack.back()->screenName() != "LoadingScreen")
        return fault(stack.back()->screenName() + " is pushed over " + stack[0]->screenName());
    for (const engine::Scene* s : stack)
        if (!s->mainLayer()) return fault("a scene without its screen layer");
    return std::nullopt;
}

std::optional<std::string> matchFault() {
    // The cast gives null for a missing layer as well as for a screen that is no match, and both
    // count as no fault.
    const auto* match =
        dynamic_cast<const shell::MatchInspector*>(automation::runningMainLayer());
    if (!match) return std::nullopt;
    shell::MatchFields out;
    match->writeMatchFields(out);
    std::string error;
    const auto fields = engine::parseJson("{" + out.body() + "}", &error);
    if (!fields || !fields->IsObject()) return fault("the match fields are not JSON: " + error);

    // The back key opens the quit popup over a shown result (and its yes the save popup): the
    // result may lie under one of them, which then takes the touches.
    int popups = 0;
    std::string open;
    for (const auto& m : fields->GetObject()) {
        const std::string_view name = m.name.GetString();
        // Switches are recognised by the shape of their name, so a new popup is covered if its
        // field follows it. "isQuitPopupOpen" counts, "isResultShown" does not.
        const bool popupSwitch = name.starts_with("is") && name.ends_with("Open");
        if (popupSwitch && m.value.IsBool() && m.value.GetBool()) {
            ++popups;
            open += " " + std::string(name);
        }
    }
    if (popups > 1) return fault("more than one popup owns the touches:" + open);

    const rapidjson::Value* over = member(*fields, "matchOver");
    // A missing matchOver counts as a running match. After the end the current seat is not judged.
    const bool running = !(over && over->IsBool() && over->GetBool());
    const rapidjson::Value* cp = member(*fields, "currentPlayer");
    if (running && cp && cp->IsInt()) {
        const int seat = cp->GetInt();
        if (seat < 1 || seat >= static_cast<int>(isPlayerEnable.size()) ||
            !isPlayerEnable[static_cast<size_t>(seat)])
            return fault("the die is on seat " + std::to_string(seat) + ", which is not in play");
    }

    const std::vector<shell::MatchToken> tokens = match->tokens();
    bool told = false, atRest = true;
    // A first pass over all tokens, because one moving sprite excuses the whole board from the
    // place check, and one told place obliges the whole board.
    for (const shell::MatchToken& t : tokens) {
        if (!t.sprite) return fault("a token without its sprite");
        told = told || !t.restingPlaces.empty();
        atRest = atRest && t.sprite->numberOfRunningActions() == 0;
    }
    for (const shell::MatchToken& t : tokens)
        if (auto f = tokenFault(t, *fields, told, atRest)) return f;

    if (const rapidjson::Value* ranks = member(*fields, "playerWinSequence");
        ranks && ranks->IsArray()) {
        std::vector<int> seen;
        // Slot 0 is skipped, as seats count from 1, and rank 0 may repeat. With {0, 1, 3, 2, 1}
        // the last seat repeats rank 1 and is reported.
        for (rapidjson::SizeType c = 1; c < ranks->Size(); ++c) {
            const int rank = intAt(ranks, static_cast<int>(c));
            if (rank == 0) continue;
            for (const int r : seen)
                if (r == rank) return fault("two seats share rank " + std::to_string(rank));
            seen.push_back(rank);
        }
    }
    return std::nullopt;
}

std::optional<std::string> Watch::afterFrame(bool paused) {
    engine::Director& d = engine::director();
    const double now = d.time();
    // In the background the frame does no work: a scene change waits for the foreground.
    if (paused) return storedSettingFault(d.store().all());
    // Comes first because the lines below use the running scene without a null test.
    if (auto f = sceneStackFault()) return f;
    scenes_.insert(d.runningScene()->screenName());

    if (d.sceneStack().size() == 2) {
        // Holds the start of an unbroken stretch: covered since 10, the fault comes on the first
        // checked frame after 15. One checked frame with a single scene starts the count anew.
        if (coveredSince_ < 0) coveredSince_ = now;
        if (now - coveredSince_ > kCoveredLimit)
            return fault("the pushed " + d.runningScene()->screenName() + " stays for over " +
                         std::to_string(static_cast<int>(kCoveredLimit)) + " s");
    } else {
        coveredSince_ = -1;
    }
    if (d.inputEnabled()) {
        inputOffSince_ = -1;
    } else {
        if (inputOffSince_ < 0) inputOffSince_ = now;
        if (now - inputOffSince_ > kInputOffLimit)
            return fault("input stays off for over " +
                         std::to_string(static_cast<int>(kInputOffLimit)) + " s");
    }

    if (auto f = storedSettingFault(d.store().all())) return f;
    if (auto f = matchFault()) return f;
    if (const auto* match =
            dynamic_cast<const shell::MatchInspector*>(automation::runningMainLayer())) {
        // Noted only after the checks passed, so a popup first seen on a faulty frame does not
        // enter the report.
        if (const std::string p = match->openPopup(); !p.empty()) popups_.insert(p);
    }
    return std::nullopt;
}

}  // namespace soak
