#pragma once
// The small JSON reader: RapidJSON, parsed iteratively so deep input cannot overflow the stack.
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace engine {

// Null on invalid text; error (when given) then says where and why.
std::optional<rapidjson::Document> parseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
