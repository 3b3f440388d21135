#pragma once
// A store entry as JSON, typed as it was written: bools and numbers as JSON values, text as a
// string. A stored text that is not a valid JSON value of its type comes out as a string.
#include <string>

#include "json_writer.h"

namespace automation {

void writeStoredValue(JsonWriter& out, const std::string& type, const std::string& value);

}  // namespace automation
