// JSON reading for server answers and saved documents.
#include "engine/json.h"

#include <rapidjson/error/en.h>

#include <utility>

namespace engine {

std::optional<rapidjson::Document> parseJson(std::string_view text, std::string* error) {
    // The reader takes a NUL byte for the end of the text, which would accept "[1]\0junk"; no
    // valid JSON holds a raw NUL, so it is an error where it stands.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "offset " + std::to_string(nul) + ": Invalid NUL character.";
        return std::nullopt;
    }
    rapidjson::Document doc;
    // Iterative: nesting depth costs heap, not stack, so hostile input cannot overflow it. Not
    // full precision: in RapidJSON 1.1 that path takes clz(0) on a zero with an exponent
    // ("0E46"), and nothing read here needs the last bit of a double.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        if (error)
            *error = "offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                     rapidjson::GetParseError_En(doc.GetParseError());
        return std::nullopt;
    }
    return std::optional<rapidjson::Document>(std::move(doc));
}

}  // namespace engine
