/*
 * These tests pin down text comparison, splitting, hashing and Base64 with fixed inputs and
 * expected results. Hash results are compared as Base64 text, so a wrong encoder makes the hash
 * tests fail too. Text is written as UTF-8 literals, and raw bytes are added where malformed input
 * matters.
 */
#include <span>
#include <string>

#include <gmock/gmock.h>

#include "platform/system/Digest.h"
#include "platform/system/UString.h"

namespace Quor::System {
namespace {

using testing::ElementsAre;
using namespace std::string_literals;

// Returns a view, not a copy. A temporary string passed in lives until the end of the full
// expression, so use the result there and do not store it.
std::span<const std::byte> BytesOf(const std::string& text)
{
    return std::as_bytes(std::span(text));
}

TEST(UString, IgnoresCaseBeyondAsciiAndCarriesOtherBytes)
{
    EXPECT_EQ(UString("Bracket@[Z].PRT").to_lower(), "bracket@[z].prt");
    EXPECT_EQ(UString("GEHÄUSE-Ж").to_lower(), "gehäuse-ж");
    // The s suffix keeps the bytes after the embedded zero. The last two bytes begin a three-byte
    // sequence that never ends, and they must come through unchanged.
    EXPECT_EQ(UString("A\xff\0B\xe2\x82"s).to_lower(), "a\xff\0b\xe2\x82"s);
    // The capital sigma at the end has to match the final form ς as well as σ.
    EXPECT_TRUE(UString("ΟΔΟΣ").equal_i("οδος"));
    EXPECT_FALSE(UString("Maße").equal_i("Masse"));
    EXPECT_FALSE(UString("ılık").equal_i("ilik"));
}

TEST(UString, CollatesWithCaseOnlyBreakingTies)
{
    EXPECT_LT(UString("apple").collate("Banana"), 0);
    // Letters decide first, so apple sorts before Banana; case counts when the letters are equal,
    // and then the capital comes first.
    EXPECT_GT(UString("apple").collate("Apple"), 0);
    EXPECT_EQ(UString("apple").collate("apple"), 0);
}

TEST(UString, SplitKeepsEmptyPieces)
{
    EXPECT_THAT(UString("/a//b/").split('/'), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(UString().split('/'), ElementsAre(""));
}

TEST(Digest, Md5AndSha256MatchKnownValues)
{
    EXPECT_EQ(Base64Encode(Md5(BytesOf(""))), "1B2M2Y8AsgTpgAmY7PhCfg==");
    EXPECT_EQ(Base64Encode(Md5(BytesOf("abc"))), "kAFQmDzST7DWlj99KOF/cg==");
    EXPECT_EQ(Base64Encode(Sha256(BytesOf(""))), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    EXPECT_EQ(Base64Encode(Sha256(BytesOf("abc"))), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");

    // Input cut into pieces must give the same hash as abc in one go.
    Md5Hash pieces;
    for (const char* piece : {"a", "", "bc"}) {
        pieces.Add(BytesOf(piece));
    }
    EXPECT_EQ(Base64Encode(pieces.Finish()), "kAFQmDzST7DWlj99KOF/cg==");
}

TEST(Digest, Base64GoesBothWaysWithEveryPadding)
{
    const std::pair<std::string, UString> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xfb\xff\0\0"s, "+/8AAA=="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(BytesOf(bytes)), text);
        EXPECT_THAT(Base64Decode(text), testing::Optional(testing::ElementsAreArray(BytesOf(bytes)))) << text;
    }
    EXPECT_EQ(Base64Decode(" Zm9v\r\nZg==\n"), Base64Decode("Zm9vZg=="));
}

TEST(Digest, Base64RefusesOtherTexts)
{
    // Among the refused texts are missing padding, data after padding, and the minus sign of the
    // URL-safe alphabet.
    for (const char* text : {"Zg", "Z===", "====", "Zg==Zg==", "Z=g=", "Zm9-", "Zm\xffv"}) {
        EXPECT_FALSE(Base64Decode(text)) << text;
    }
}

}  // namespace
}  // namespace Quor::System
