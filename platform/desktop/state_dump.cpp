/*
 * Turns the program's current state into one JSON object. dumpState reads the director for clock,
 * scenes and input switch, runs the table of setup writers over the globals, then adds saved
 * matches, store entries and audio. Last comes the match: if the running main layer implements
 * MatchInspector, writeMatch asks it for its board, die, tokens and popup, otherwise the value is
 * null. All parts append to the same JsonWriter, so each helper has to leave exactly one complete
 * value behind the key its caller has just written.
 */
#include "state_dump.h"

#include <cmath>
#include <functional>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/store.h"
#include "scene_query.h"
#include "shell/globals.h"
#include "shell/match_inspector.h"
#include "stored_value.h"

namespace automation {

namespace {

// A key and the function that writes its value. The function is a plain pointer, so a table entry
// can only be a lambda without captures; it reads its global when the dump runs, not when the
// table is built.
struct SetupEntry {
    const char* name;
    void (*write)(JsonWriter&);
};

// Named by the variable itself, so the dump's key is always its code name.
#define LL_SETUP(variable)                                   \
    {                                                        \
#variable, [](JsonWriter & w) { w.value(variable); } \
    }

// Table order is the order of the keys in "setup". The two entries without the macro hold
// playareaInfo records, which go through writeRecord instead of a value call.
const SetupEntry kSetup[] = {
    LL_SETUP(GameMode),
    LL_SETUP(GameType),
    LL_SETUP(isComputerEnable),
    LL_SETUP(TotalNoPlayer),
    LL_SETUP(isPlayerEnable),
    LL_SETUP(Player_name),
    LL_SETUP(Player_name_color_wice),
    LL_SETUP(_3_PlayerSelectedColor),
    LL_SETUP(_2_PlayerSelectedCombination),
    LL_SETUP(Computer_Player_name),
    LL_SETUP(UserPlayerNo),
    LL_SETUP(ComputerPlayer),
    LL_SETUP(isLoadSaveGame),
    {"curPlayareaInfo", [](JsonWriter& w) { writeRecord(w, curPlayareaInfo); }},
    {"gameSaveData",
     [](JsonWriter& w) {
         // dumpState writes these same records again under "saved", so a change to writeRecord
         // shows in both places.
         w.beginArray();
         for (const playareaInfo& r : gameSaveData) writeRecord(w, r);
         w.endArray();
     }},
    LL_SETUP(dice_speed),
    LL_SETUP(scale_cookery),
    LL_SETUP(isMusicOn),
    LL_SETUP(isSoundOn),
    LL_SETUP(screenSize),
    LL_SETUP(scale_y_dev),
    LL_SETUP(LongdeviceScaleYDiff),
    LL_SETUP(BackgroundScale),
    LL_SETUP(isiPhoneX),
    LL_SETUP(isIPhone5),
    LL_SETUP(CurscreenSize),
    LL_SETUP(sceneName),
    LL_SETUP(snack_cur_board),
    LL_SETUP(isShareRunning),
    LL_SETUP(More_App_Link),
};

#undef LL_SETUP

// The numbered boards come out as JSON numbers and the other two as strings, so a reader must
// accept both types. There is no default case, which lets a compiler that checks switches point
// out an enumerator added later.
void writeBoard(JsonWriter& out, shell::MatchBoard board) {
    switch (board) {
        case shell::MatchBoard::Four:
            out.value(4);
            return;
        case shell::MatchBoard::Five:
            out.value(5);
            return;
        case shell::MatchBoard::Six:
            out.value(6);
            return;
        case shell::MatchBoard::Computer:
            out.value("computer");
            return;
        case shell::MatchBoard::Snakes:
            out.value("snakes");
            return;
    }
    // Reached only by a value outside the cases above; null still completes the "board" key.
    out.value(nullptr);
}

// Writes a whole object, so the caller must already have written the key it belongs to. Missing
// things become null instead of being left out, which keeps the set of keys the same from dump to
// dump.
void writeMatch(JsonWriter& out, const shell::MatchInspector& match) {
    out.beginObject();
    out.key("board");
    writeBoard(out, match.board());
    shell::MatchFields fields;
    match.writeMatchFields(fields);
    // The scene's own members are spliced into this object, not nested under a key, so a scene
    // must not reuse "board", "die", "tokens" or "popup".
    out.rawMembers(fields.body());

    out.key("die");
    if (const engine::Sprite* die = match.die()) {
        out.beginObject()
            .member("tag", die->tag())
            .member("picture", die->picture())
            .member("x", die->position().x)
            .member("y", die->position().y)
            .endObject();
    } else {
        out.value(nullptr);
    }

    out.key("tokens").beginArray();
    for (const shell::MatchToken& t : match.tokens()) {
        out.beginObject().member("seat", t.seat).member("token", t.token).member("cell", t.cell);
        // A token may have no sprite. Seat, token and cell are written either way because they do
        // not depend on it.
        if (const engine::Node* s = t.sprite) {
            out.member("tag", s->tag())
                .member("x", s->position().x)
                .member("y", s->position().y)
                .member("scale", s->scale())
                .member("z", s->localZOrder())
                .member("visible", s->isVisible())
                .member("actions", s->numberOfRunningActions());
        } else {
            // The same keys as in the branch above, all null. A member added there has to be added
            // to this list too, or tokens would differ in shape.
            for (const char* k : {"tag", "x", "y", "scale", "z", "visible", "actions"})
                out.member(k, nullptr);
        }
        out.endObject();
    }
    out.endArray();

    // An empty name means that no popup is open and is written as null, not as an empty string.
    const std::string popup = match.openPopup();
    if (popup.empty()) {
        out.member("popup", nullptr);
    } else {
        out.member("popup", popup);
    }
    out.endObject();
}

}  // namespace

// Scales to microseconds, rounds to the nearest whole one and scales back. For example
// 0.0166666667 becomes 16666.67, then 16667, then 0.016667, which drops the noise that summed
// frame times gather in their last digits.
double roundedSeconds(double t) {
    return std::round(t * 1e6) / 1e6;
}

// The keys are spelled out by hand, so a field added to playareaInfo stays out of the dump until
// it gets a line here.
void writeRecord(JsonWriter& out, const playareaInfo& r) {
    out.beginObject()
        .member("TotalNoPlayer_Original", r.TotalNoPlayer_Original)
        .member("TotalNoPlayer", r.TotalNoPlayer)
        .member("name", r.name)
        .member("currentPlayer", r.currentPlayer)
        .member("currentDiceCount", r.currentDiceCount)
        .member("isPlayerEnable", r.isPlayerEnable)
        .member("cookeryTag", r.cookeryTag)
        .member("cookery_current", r.cookery_current)
        .member("cookery_scale", r.cookery_scale)
        .member("cookery_zorder", r.cookery_zorder)
        .member("cookery_position", r.cookery_position)
        .member("CountGoOutSide", r.CountGoOutSide)
        .member("isOneTimeGoOut", r.isOneTimeGoOut)
        .member("completedGamePlayer", r.completedGamePlayer)
        .member("playerWinSequence", r.playerWinSequence)
        .member("saveGameTime", r.saveGameTime)
        .endObject();
}

std::string dumpState() {
    engine::Director& d = engine::director();
    JsonWriter out;
    out.beginObject();
    out.member("t", roundedSeconds(d.time()));

    // Without a running scene the key is still written, with null. The stack below is written
    // separately and has no such check, so its entries must not be null.
    const engine::Scene* running = d.runningScene();
    out.key("scene");
    if (running) {
        out.value(running->screenName());
    } else {
        out.value(nullptr);
    }
    out.key("stack").beginArray();
    for (const engine::Scene* s : d.sceneStack()) out.value(s->screenName());
    out.endArray();
    out.member("input", d.inputEnabled());

    out.key("setup").beginObject();
    for (const SetupEntry& e : kSetup) {
        out.key(e.name);
        e.write(out);
    }
    out.endObject();

    out.key("saved").beginArray();
    for (const playareaInfo& r : gameSaveData) writeRecord(out, r);
    out.endArray();

    out.key("store").beginObject();
    for (const auto& [key, entry] : d.store().all()) {
        out.key(key);
        writeStoredValue(out, entry.type, entry.value);
    }
    out.endObject();

    engine::Audio& audio = d.audio();
    out.key("audio")
        .beginObject()
        .member("music", audio.currentMusic())
        .member("musicVolume", audio.musicVolume())
        .member("effectsVolume", audio.effectsVolume())
        .member("effects", audio.takePlayedEffects())
        .endObject();

    out.key("match");
    // The cast gives null both when there is no layer and when the layer is not a match, so one
    // branch covers both.
    const engine::Node* layer = runningMainLayer();
    if (const auto* match = dynamic_cast<const shell::MatchInspector*>(layer)) {
        writeMatch(out, *match);
    } else {
        out.value(nullptr);
    }
    out.endObject();
    return out.take();
}

}  // namespace automation
