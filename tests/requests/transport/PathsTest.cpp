/*
 * Checks how ids become request paths and how local paths are compared with folders. An id is
 * encoded so that it stays one segment, or the path reports itself invalid. Folder comparison
 * ignores case and counts a match only where a delimiter or the end of the path follows the
 * folder.
 */
#include "Cirrel_Services_PathUtils.h"
#include "Cirrel_Services_Requests_RequestPath.h"
#include "tests/support/module/ModuleTest.h"

namespace Testing {
namespace {

using Requests::RequestPath;

TEST(RequestPath, EncodesOnlyWhatCannotStandInOneSegment)
{
    // A complete escape stays as it is, but a percent sign without two hex digits becomes %25, so
    // "%zz%4" gives "%25zz%254".
    const std::pair<const char*, const char*> cases[] = {
        {"urn:design:A-1_b.c~d@e=f+g", "/urn:design:A-1_b.c~d@e=f+g"},
        {"a%2Fb%2f", "/a%2Fb%2f"},
        {"a/b?c#d", "/a%2Fb%3Fc%23d"},
        {"a b\\\r\n", "/a%20b%5C%0D%0A"},
        {"%zz%4", "/%25zz%254"},
        {"é", "/%C3%A9"},
        {"...", "/..."},
        {"%252E%252E", "/%252E%252E"},
        {"a.%2F.b", "/a.%2F.b"},
    };
    for (const auto& [id, text] : cases) {
        EXPECT_EQ(RequestPath{id}.GetText(), text);
        EXPECT_TRUE(RequestPath{id}.IsValid()) << id;
    }
}

TEST(RequestPath, RefusesADotSegmentOrANulAlsoOnceDecoded)
{
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL: "a\0b"s has three characters, where a plain literal
    // would be read as "a".
    for (const UString id : {"."s, ".."s, "%2e"s, "%2E%2e"s, ".%2E"s, "%2e."s, "../a"s, "a\\."s, "%2E%2E%2F"s,
                             "a%2F.."s, "a%5c%2E"s, "%2F."s, "%00"s, "a\0b"s}) {
        EXPECT_FALSE((RequestPath{"design", id, "getNextIds"}.IsValid())) << id;
        EXPECT_FALSE(RequestPath::ForTicket("download", id).IsValid()) << id;
    }
}

TEST(PathUtils, APathLiesUnderAFolderOnlyAtADelimiter)
{
    // "Gearbox" begins with the text of "Gear" but is another folder, and an empty folder name
    // contains nothing.
    const struct {
        const char* path;
        const char* folder;
        bool under;
    } cases[] = {
        {"/cloud/Gear/a.prt", "/cloud/Gear", true},
        {"/cloud/Gear", "/cloud/Gear/", true},
        {"/CLOUD/ÉCROU/a.prt", "/cloud/écrou", true},
        {"C:\\cloud\\a.prt", "C:\\cloud\\", true},
        {"/a.prt", "/", true},
        {"/cloud/Gearbox/a.prt", "/cloud/Gear", false},
        {"/cloud", "/cloud/Gear", false},
        {"/a.prt", "", false},
        {"", "/", false},
    };
    for (const auto& [path, folder, under] : cases) {
        EXPECT_EQ(PathUtils::IsUnderFolder(path, folder), under) << path << " under " << folder;
    }
}

TEST(PathUtils, TheRootKeepsItsDelimiter)
{
    EXPECT_EQ(PathUtils::WithoutFinalDelimiter("/cloud/"), "/cloud");
    EXPECT_EQ(PathUtils::WithoutFinalDelimiter("/cloud"), "/cloud");
    EXPECT_EQ(PathUtils::WithoutFinalDelimiter("/"), "/");
}

}  // namespace
}  // namespace Testing
