/*
 * Checks the JSON parser and writer through text: what is parsed must be written back unchanged,
 * and broken text must give null. Reading a missing or mistyped value must give an empty one
 * instead of failing. Two tests use very deep or very large input to show that neither stack nor
 * time runs out.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/json/Json.h"

namespace Quor::JSON {
namespace {

using JsonDocument::Parse;
using namespace std::string_literals;

std::string Repeat(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

TEST(Json, KeepsValuesAndMemberOrderThroughText)
{
    // Has no spaces and puts "z" before "a", so equal text proves that members are not sorted. One
    // more than "max" no longer fits 64 bits and becomes a real.
    const UString text = R"({"z":[1,-2,2.5,true,null,[],{}],"a":{"é":"\"\\\n\u0000"},"max":9223372036854775807})";
    const JsonValue value = Parse(text);

    EXPECT_EQ(value.ToJsonString(), text);
    EXPECT_EQ(value["z"].GetElement(1).AsInteger(), -2);
    EXPECT_TRUE(value["z"].GetElement(3).AsBool());
    EXPECT_EQ(value["a"]["é"].AsString(), "\"\\\n\0"s);
    EXPECT_EQ(value["max"].AsInteger(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Parse("9223372036854775808").GetType(), REAL_TYPE);
}

TEST(Json, BadTextIsNull)
{
    constexpr int kAbsurdDepth = 200'000;
    const std::string texts[] = {
        "",
        "<html>",
        R"({"a":1)",
        R"({"a":1,})",
        R"({"a":1} x)",
        "{}\0x"s,
        "[1e999]",
        "[\"\xff\"]",
        R"(["\ud800"])",
        Repeat("[", kAbsurdDepth) + Repeat("]", kAbsurdDepth),
        Repeat(R"({"a":)", kAbsurdDepth) + "1" + Repeat("}", kAbsurdDepth),
    };
    for (const std::string& text : texts) {
        EXPECT_TRUE(Parse(text).IsNull()) << text.substr(0, 20);
    }

    // Moderate nesting must still parse, so the parser cannot pass by refusing all depth.
    const std::string deep = Repeat("[", 200) + Repeat("]", 200);
    EXPECT_EQ(Parse(deep).ToJsonString(), deep);
}

TEST(Json, ReadingWhatIsNotThereGivesEmptyValues)
{
    const JsonValue value = Parse(R"({"text":"7","list":[1],"nothing":null})");

    EXPECT_TRUE(value["missing"]["deeper"].GetElement(3).IsNull());
    EXPECT_TRUE(value["list"].GetElement(1).IsNull());
    EXPECT_TRUE(value["list"]["name"].IsNull());
    EXPECT_EQ(value["text"].AsInteger(), 0);
    EXPECT_EQ(value["text"].GetArrayLength(), 0U);
    EXPECT_EQ(value["list"].AsString(), "");
    EXPECT_TRUE(value.HasMember("nothing"));
    EXPECT_FALSE(value.HasMember("missing"));
}

TEST(Json, BuildsAndWritesValues)
{
    JsonValue value = JsonValue::Object({{"b", 1}, {"a", "bad \xff byte"}});
    // Setting "b" again keeps its first place, and Set turns the number 5 into an object.
    value.Set("b", JsonValue().Append(false)).Set("c", JsonValue(5).Set("d", {}));

    EXPECT_EQ(value.ToJsonString(), "{\"b\":[false],\"a\":\"bad \uFFFD byte\",\"c\":{\"d\":null}}");
    EXPECT_EQ(value["c"].ToJsonString(2), "{\n  \"d\": null\n}");
}

// At a quadratic cost this would outlast the test's time limit.
TEST(Json, HandlesAHugeObjectInWhichTheLastDuplicateWins)
{
    std::string text = R"({"twice":1)";
    for (int i = 0; i < 200'000; ++i) {
        text += ",\"" + std::to_string(i) + "\":0";
    }
    text += R"(,"twice":2})";

    const JsonValue value = Parse(text);

    EXPECT_EQ(value["twice"].AsInteger(), 2);
    // Both "twice" members are written back, although lookup finds the last. EXPECT_TRUE avoids
    // printing megabytes on failure.
    EXPECT_TRUE(value.ToJsonString() == text);
}

}  // namespace
}  // namespace Quor::JSON
