/*
 * Checks that parseJson gives a usable document for valid text and a false result for invalid
 * text, with a message placed in the caller's string if one was passed. The cases cover odd
 * numbers, error positions, very deep nesting and text holding a zero byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json.h"

namespace {

TEST(ServicesJson, ReadsMembersByName) {
    const auto doc = engine::parseJson(R"({"Game_1":{"name":"a\"b","count":"3"},"n":[1,2.5]})");
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->IsObject());
    EXPECT_STREQ((*doc)["Game_1"]["name"].GetString(), "a\"b");
    EXPECT_EQ((*doc)["n"][1].GetDouble(), 2.5);
}

// Zero with an exponent sent RapidJSON's full-precision path into clz(0), undefined behaviour
// (found by fuzzing the ad-configuration answer).
TEST(ServicesJson, ZeroWithAnExponentIsZero) {
    const auto doc = engine::parseJson("[0E46, 0e-400, 0.000e308, -0E1, 1e-400, 2.5e2]");
    ASSERT_TRUE(doc);
    // 1e-400 is too small for a double and becomes 0. As -0.0 equals 0, the comparison does not
    // check the sign.
    const double expected[] = {0, 0, 0, -0.0, 0, 250};
    for (rapidjson::SizeType i = 0; i < 6; ++i) EXPECT_EQ((*doc)[i].GetDouble(), expected[i]) << i;
}

TEST(ServicesJson, InvalidTextSaysWhere) {
    const struct {
        const char* text;
        size_t offset;
    } cases[] = {
        {"", 0}, {"{\"a\":}", 5}, {"[1,2", 4}, {"{} x", 3}, {"{'a':1}", 1}, {"[1,]", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(engine::parseJson(c.text, &error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind("offset " + std::to_string(c.offset) + ": ", 0), 0u) << error;
        EXPECT_GT(error.size(), std::string("offset 0: ").size());
        EXPECT_FALSE(engine::parseJson(c.text));  // no error text asked for
    }
}

TEST(ServicesJson, DeepNestingNeitherOverflowsNorFails) {
    // Recursing once per level could exhaust the stack at this depth, both in parsing and in
    // freeing the document.
    const size_t depth = 100000;
    const std::string arrays = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_TRUE(engine::parseJson(arrays));
    std::string objects;
    for (size_t i = 0; i < depth; ++i) objects += "{\"a\":";
    objects += "1" + std::string(depth, '}');
    EXPECT_TRUE(engine::parseJson(objects));
    std::string error;
    EXPECT_FALSE(engine::parseJson(std::string(depth, '['), &error));
    EXPECT_EQ(error.rfind("offset " + std::to_string(depth), 0), 0u) << error;
}

TEST(ServicesJson, TextIsBoundedByItsLength) {
    // The explicit length keeps the zero byte and the tail: 3 + 1 + 7 = 11.
    const std::string withTail("[1]\0garbage", 11);
    EXPECT_FALSE(engine::parseJson(withTail));
    EXPECT_TRUE(engine::parseJson(std::string_view(withTail).substr(0, 3)));
}

}  // namespace
