/*
 * Compares the writer's output with exact text, so a change in spacing, member order or number
 * format fails here. One writer collects the text through chained calls and puts in the commas and
 * colons itself, while the caller has to close each object and array it opens. Where the exact
 * text matters less than its meaning, the output is parsed again and compared. The last test
 * covers stored values, which arrive as a type name and a text.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "json_writer.h"
#include "stored_value.h"

namespace automation {
namespace {

TEST(JsonWriter, NestedObjectsAndArraysAreCompact) {
    JsonWriter w;
    w.beginObject()
        .member("a", 1)
        .member("b", std::array<bool, 3>{true, false, true})
        .key("c")
        .beginArray()
        .beginObject()
        .endObject()
        .value(nullptr)
        .endArray()
        .member("d", std::vector<std::string>{"x", "y"})
        .member("e", std::optional<std::string>())
        .member("f", engine::Vec2{1.5f, -2})
        .member("g", engine::Size{768, 1024})
        .endObject();
    // An empty optional becomes null instead of being left out, a Vec2 becomes an array of x and
    // y, and a Size becomes an object with named sides.
    EXPECT_EQ(w.text(), R"({"a":1,"b":[true,false,true],"c":[{},null],"d":["x","y"],"e":null,)"
                        R"("f":[1.5,-2],"g":{"width":768,"height":1024}})");
}

// Raw text comes without braces and with its own inner commas. The writer adds the comma before it
// and the one before the next member, and an empty text adds nothing, not even a comma.
TEST(JsonWriter, RawMembersJoinTheOpenObject) {
    JsonWriter w;
    w.beginObject()
        .member("board", 4)
        .rawMembers(R"("x":1,"y":[2])")
        .rawMembers("")
        .member("z", 3)
        .endObject();
    EXPECT_EQ(w.text(), R"({"board":4,"x":1,"y":[2],"z":3})");
    // With the raw text first in the object there must be no comma in front of it, yet "y" after
    // it still needs one.
    JsonWriter first;
    first.beginObject().rawMembers(R"("x":1)").member("y", 2).endObject();
    EXPECT_EQ(first.text(), R"({"x":1,"y":2})");
}

TEST(JsonWriter, NumbersAreShortestAndStable) {
    struct Case {
        float v;
        const char* text;
    };
    // Digits are as few as still identify the float: 0.8f gives 0.8, not the 0.800000011920929 it
    // would show as a double. Minus zero loses its sign, and NaN and infinity become null because
    // JSON has no number for them.
    const Case cases[] = {{0.0f, "0"},
                          {-0.0f, "0"},
                          {1.0f, "1"},
                          {0.8f, "0.8"},
                          {385.19766f, "385.19766"},
                          {1e-7f, "1e-07"},
                          {std::numeric_limits<float>::quiet_NaN(), "null"},
                          {std::numeric_limits<float>::infinity(), "null"}};
    for (const Case& c : cases) EXPECT_EQ(formatFloat(c.v), c.text) << c.v;
    // The sum is not the double nearest to 0.3, so it takes 17 digits to tell them apart.
    EXPECT_EQ(formatDouble(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(formatDouble(1.5), "1.5");
    // Each text reads back as the very same float.
    for (float v : {0.1f, 1.0f / 3, 962.0f - 35, 1e20f}) {
        EXPECT_EQ(std::strtof(formatFloat(v).c_str(), nullptr), v);
    }
}

TEST(JsonWriter, TextIsEscapedIntoValidJson) {
    // The blanks after \x01 and \xff matter: a hex escape runs on over further hex digits, so the
    // b of "bad" or the e of "end" would otherwise join it.
    const std::string nasty = "quote\" back\\ nl\n tab\t ctl\x01 bad\xff end";
    JsonWriter w;
    w.beginObject().member("k\"ey", nasty).endObject();
    const auto doc = engine::parseJson(w.text());
    ASSERT_TRUE(doc) << w.text();
    ASSERT_TRUE(doc->IsObject());
    // The stray byte comes back as U+FFFD; everything else as it was.
    EXPECT_EQ(std::string((*doc)["k\"ey"].GetString()),
              "quote\" back\\ nl\n tab\t ctl\x01 bad\xEF\xBF\xBD end");
}

TEST(StoredValue, TypedAsWrittenTextWhenNotAValidValue) {
    struct Case {
        const char* type;
        const char* value;
        const char* json;
    };
    // A text is written bare only when it is valid JSON for its type. 007 has a leading zero, .5
    // has no digit before the point, inf and nan are no JSON numbers, and 1 is neither true nor
    // false, so these are quoted as they stand. The type text is quoted whatever it holds, even 42
    // or an object.
    const Case cases[] = {
        {"bool", "true", "true"},
        {"bool", "false", "false"},
        {"bool", "1", "\"1\""},
        {"int", "-35", "-35"},
        {"int", "007", "\"007\""},
        {"float", "0.8", "0.8"},
        {"float", "1e+20", "1e+20"},
        {"float", "inf", "\"inf\""},
        {"float", "nan", "\"nan\""},
        {"float", ".5", "\".5\""},
        {"text", "42", "\"42\""},
        {"text", "Player 1", "\"Player 1\""},
        {"text", "{\"Game_1\":{}}", "\"{\\\"Game_1\\\":{}}\""},
    };
    for (const Case& c : cases) {
        JsonWriter w;
        writeStoredValue(w, c.type, c.value);
        EXPECT_EQ(w.text(), c.json) << c.type << " " << c.value;
    }
}

}  // namespace
}  // namespace automation
