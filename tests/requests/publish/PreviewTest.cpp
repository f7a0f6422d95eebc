/*
 * These tests run the entry that stores a part's preview image as a related file of its document.
 * The image arrives as Base64 text, and its file name is built from the part's name, as in
 * bracket-image.png. A new part creates the file directly, while an opened one looks for an
 * existing preview to replace. The entry reports no failure in any case tested here, so the tests
 * judge it by the requests sent and the files stored.
 */
#include "Cirrel_Services_Requests_AttachPreviewRequestEntry.h"
#include "PublishTest.h"
#include "examples/host/Part.h"

namespace Testing {
namespace {

using namespace testing;

constexpr const char* kPixels = "cGl4ZWxz";

class PreviewTest : public PublishTest {
protected:
    static OperationError Attach(ExampleHost::Part& part, const char* base64)
    {
        return RunEntry<Requests::AttachPreviewRequestEntry>(DesignSaveObject(part, /*forImport=*/true), base64);
    }

    // Built from the document itself, so it counts as already saved, and its preview is looked up
    // before anything is created.
    ExampleHost::Part m_opened{m_document};
};

TEST_F(PreviewTest, ANewPartGetsItsPreviewWithoutAsking)
{
    // Made from a path and given its document afterwards, this part counts as new, so no lookup is
    // sent.
    ExampleHost::Part part(m_folder.Path("bracket.prt"));
    part.document = m_document;

    Attach(part, kPixels);

    EXPECT_THAT(Endpoints(), ElementsAre("createRelatedFiles", "uploadFileByTicket"));
    ExpectBody("createRelatedFiles", R"({"relatedFilesInput": [{"Urn": "$master", "fileInfo": {
        "typeName": "PNG", "alias": "asPNG",
        "properties": {"name": "bracket-image", "filename": "bracket-image.png", "contentType": "image/png"},
        "ticketInfo": {"maxBytes": 2147483648}}}], "outputProperties": ["name"], "outputAdhocProperties": false})");
    EXPECT_THAT(Contents(Stored().relatedFiles), ElementsAre("bracket-image.png: pixels"));
}

TEST_F(PreviewTest, ReplacesThePreviewOfThatNameInAnyCase)
{
    m_cloud.AddRelatedFile(m_design.urn, {.fileName = "top.png", .content = "other"});
    m_cloud.AddRelatedFile(m_design.urn, {.fileName = "BRACKET-image.PNG", .content = "old"});

    Attach(m_opened, kPixels);

    // Replacing takes a fresh ticket for the existing file instead of a creation, so the stored
    // name keeps its own capitals.
    EXPECT_THAT(Endpoints(), ElementsAre("listRelatedFiles", "getUploadTickets", "uploadFileByTicket"));
    EXPECT_FALSE(m_cloud.Requests("getUploadTickets").back().json.contains("maxBytes"));
    EXPECT_THAT(Contents(Stored().relatedFiles), ElementsAre("top.png: other", "BRACKET-image.PNG: pixels"));
}

TEST_F(PreviewTest, CreatesOneWhenTheListNamesNoneInFull)
{
    // Lists that cannot be relied on: a failed request, an entry without its consistencyStamp, and
    // a reply with one result too many.
    const std::vector lists{
        Fault::Status(500),
        Results(R"([{"data": [{"urn": "u", "properties": {"filename": "bracket-image.png"}}]}])"),
        Results(R"([{"data": [{"urn": "u", "consistencyStamp": "s", "properties": {"filename": "bracket-image.png"}}]},
                    {}])"),
    };
    for (const Fault& list : lists) {
        m_cloud.Script({.endpoint = "listRelatedFiles"}, list);
        EXPECT_THAT(Attach(m_opened, kPixels), IsClean());
    }
    // Each round creates another file of the same name, three in all. A doubtful list leads to a
    // new preview here, whereas the entry for related files would stop with an error.
    EXPECT_THAT(Contents(Stored().relatedFiles), AllOf(SizeIs(lists.size()), Each("bracket-image.png: pixels")));
}

TEST_F(PreviewTest, ReportsNoFailure)
{
    // This part has no document to attach a preview to, so the entry must end without a request.
    ExampleHost::Part unsaved(m_folder.Path("draft.prt"));
    EXPECT_THAT(Attach(unsaved, kPixels), IsClean());
    EXPECT_THAT(Attach(m_opened, ""), IsClean());
    EXPECT_EQ(m_cloud.Count(), 0U);

    // The order matters. The failed creation stores nothing; the next round creates the file but
    // fails to upload it; the last one finds that file and fails to get a ticket for it.
    for (const char* endpoint : {"createRelatedFiles", "uploadFileByTicket", "getUploadTickets"}) {
        const auto fault = m_cloud.Script({.endpoint = endpoint}, Fault::Status(500));
        EXPECT_THAT(Attach(m_opened, kPixels), IsClean());
        // Shows that the fault was really met; without this check a round that never reached the
        // endpoint would pass as well.
        EXPECT_EQ(fault.Fired(), 1);
    }
    EXPECT_THAT(Contents(Stored().relatedFiles), ElementsAre("bracket-image.png: never uploaded"));
}

}  // namespace
}  // namespace Testing
