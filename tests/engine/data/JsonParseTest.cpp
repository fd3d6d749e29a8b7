/*
 * Pins the reason the parser puts in its result for text it refuses, and that nesting exactly at
 * the limit is still accepted.
 */
#include "engine/data/JsonParse.h"

#include <gtest/gtest.h>

#include <string>

namespace eng::data {

TEST(JsonParseTest, RefusesANumberBeyondDoubleWithAReasonInsteadOfThrowing)
{
    for (const std::string text : {R"({"different_coin_prices": 1e400})", "[-1e400]", "1e99999"}) {
        JsonResult parsed;
        EXPECT_NO_THROW(parsed = ParseJson(text)) << text;
        EXPECT_FALSE(parsed) << text;
        EXPECT_EQ(parsed.error, "not valid JSON: a number out of range") << text;
    }
}

TEST(JsonParseTest, RefusesBrokenTooDeepAndTooLargeTextWithTheirReasons)
{
    // The text is 6 bytes long; the reported byte 7 is the place just past its end.
    EXPECT_EQ(ParseJson(R"({"a": )").error, "not valid JSON at byte 7");
    EXPECT_EQ(ParseJson(std::string(201, '[') + std::string(201, ']')).error, "nested deeper than 200 levels");
    // The first limit counts bytes, the second nesting levels.
    EXPECT_EQ(ParseJson("[1, 2]", JsonLimits{4, 200}).error, "too large (6 bytes, at most 4)");
    EXPECT_TRUE(ParseJson(std::string(200, '[') + std::string(200, ']')));
}

}  // namespace eng::data
