#pragma once
// The state object of "dump state": clock, scenes, input switch, match setup state, saved
// matches, store, audio and, in a match scene, the match as its scene shows it.
#include <string>

#include "json_writer.h"
#include "saves/playarea_info.h"

namespace automation {

// Consumes the audio's list of effects played, so the next dump lists only newer ones.
std::string dumpState();
// A saved-match record as an object with the record's field names.
void writeRecord(JsonWriter& out, const playareaInfo& record);
// Seconds as trace lines write them: whole microseconds, shortest text.
double roundedSeconds(double t);

}  // namespace automation
