/*
 * These tests run the entries that publish a part's extra files, either as attachments of its
 * revision or as related files of its master, against a scripted cloud. Both kinds first get a
 * ticket from a creating or refreshing request and then upload the content with it. For a new part
 * the lookup of existing files is skipped; for one saved before, the lookup decides between
 * replacing and creating. The tests check the requests sent, the errors listed per file and what
 * the cloud holds in the end.
 */
#include <filesystem>

#include "Cirrel_Services_Requests_AddOrUpdateAttachedFileRequestEntry.h"
#include "Cirrel_Services_Requests_AddRelatedFileRequestEntry.h"
#include "PublishTest.h"
#include "examples/host/Part.h"
#include "examples/host/Save.h"

namespace Testing {
namespace {

using namespace testing;
using Requests::AddOrUpdateAttachedFileRequestEntry;
using Requests::AddRelatedFileRequestEntry;
using Requests::ServiceUtils::AssociatedFile;

// Names for the isNew argument. It tells an entry whether it may create at once or has to look for
// an existing file first.
constexpr bool kNew = true;
constexpr bool kSavedBefore = false;

class FilesTest : public PublishTest {
protected:
    // Writes a real file into the test's folder and describes it by its path, so an upload has
    // content to read. A name may contain a subfolder, which lets two files share a name.
    AssociatedFile Local(const std::string& name, const std::string& content, FileType type = FileType::Text) const
    {
        return {.originalFileName = m_folder.Write(name, content), .fileType = type};
    }

    OperationError Attach(const std::vector<AssociatedFile>& files, bool isNew) const
    {
        return RunEntry<AddOrUpdateAttachedFileRequestEntry>(m_document, files, isNew);
    }

    OperationError Relate(const AssociatedFile& file, bool isNew) const
    {
        return RunEntry<AddRelatedFileRequestEntry>(m_document, file, isNew);
    }
};

// Two requests are enough here, because a new part cannot have an attachment to look up.
TEST_F(FilesTest, AttachesTheFileOfANewPartWithoutAsking)
{
    EXPECT_THAT(Attach({Local("view.jt", "facets", FileType::Jt)}, kNew), IsClean());

    EXPECT_THAT(Endpoints(), ElementsAre("addFileAttachments", "uploadFileByTicket"));
    ExpectBody("addFileAttachments", R"({"addFileAttachmentsInfo": [{"urn": "$revision", "attachmentInfo": {
        "attachmentType": "Rendering", "typeName": "JT",
        "properties": {"name": "view", "filename": "view.jt", "contentType": "application/jt"},
        "ticketInfo": {"maxBytes": 2147483648}}}]})");
    EXPECT_THAT(Contents(Stored().attachments), ElementsAre("view.jt: facets"));
}

TEST_F(FilesTest, EachLaterSaveReplacesTheAttachmentOfThatKindAndName)
{
    // Seeded with a capitalised name: notes.txt must replace its content while the stored name
    // stays NOTES.txt.
    m_cloud.AddAttachment(m_design.urn, {.fileName = "NOTES.txt", .content = "seeded"});
    // Same name as a file attached below but of a different kind, so it must survive each round.
    // The first round adds a second loads.dat beside it, and the later rounds replace that one.
    m_cloud.AddAttachment(m_design.urn, {.fileName = "loads.dat", .content = "of another kind"});

    for (const std::string content : {"first", "second", "third"}) {
        EXPECT_THAT(
            Attach({Local("notes.txt", content), Local("loads.dat", content, FileType::CaeAuxiliary)}, kSavedBefore),
            IsClean());
        EXPECT_THAT(Contents(Stored().attachments),
                    ElementsAre("NOTES.txt: " + content, "loads.dat: of another kind", "loads.dat: " + content));
    }
    // The lookup asks for just the two kinds being attached, not for everything the revision has.
    EXPECT_EQ(m_cloud.Requests("getDesignRevisions").back().json.at("attachmentTypesToReturn"),
              Json::array({"CAEAuxiliaryRelation", "References"}));
}

// When the lookup of existing attachments fails, the entry still uploads the new content and
// reports nothing. Contains leaves open whether the old attachment remains beside the new one.
TEST_F(FilesTest, AFailedRefreshIsNotReportedAndLosesNothing)
{
    m_cloud.AddAttachment(m_design.urn, {.fileName = "notes.txt", .content = "old"});
    m_cloud.Script({.endpoint = "getDesignRevisions"}, Fault::Status(500));

    EXPECT_THAT(Attach({Local("notes.txt", "new")}, kSavedBefore), IsClean());
    EXPECT_THAT(Contents(Stored().attachments), Contains("notes.txt: new"));
}

TEST_F(FilesTest, AFileThatCannotBeDescribedIsNamedAndTheOthersGoOn)
{
    // Path gives a name without writing a file, so this one does not exist. The bare file does
    // exist, but without an extension it gets the same error code.
    const AssociatedFile missing{.originalFileName = m_folder.Path("missing.jt"), .fileType = FileType::Jt};
    const AssociatedFile bare = Local("bare", "no extension");
    const Filed missingError{missing.originalFileName.str(), ErrorCode::FileNotFound};

    // The errors are expected with bare before missing, though the files were passed the other way
    // round. The third file is still attached.
    EXPECT_THAT(List(Attach({missing, bare, Local("notes.txt", "kept")}, kNew)),
                ElementsAre(Filed{bare.originalFileName.str(), ErrorCode::FileNotFound}, missingError));
    EXPECT_THAT(List(Relate(missing, kSavedBefore)), ElementsAre(missingError));
    EXPECT_THAT(Contents(Stored().attachments), ElementsAre("notes.txt: kept"));
    EXPECT_THAT(Stored().relatedFiles, IsEmpty());
}

TEST_F(FilesTest, OneNameMakesOneAttachment)
{
    const AssociatedFile notes = Local("a/notes.txt", "first");
    const AssociatedFile namesake = Local("b/Notes.txt", "second");

    // The same file listed twice is not an error and is attached once.
    EXPECT_THAT(Attach({notes, notes}, kNew), IsClean());
    // A different file whose name differs just in case is refused. The error text carries its full
    // path, since the name alone would not tell the two apart, and the first file's content stays.
    EXPECT_THAT(Attach({notes, namesake}, kSavedBefore).ToString().str(), HasSubstr(namesake.originalFileName.str()));
    EXPECT_THAT(Contents(Stored().attachments), ElementsAre("notes.txt: first"));
}

TEST_F(FilesTest, OneNameMakesOneRelatedFile)
{
    const AssociatedFile view = Local("a/view.jt", "first", FileType::Jt);
    const AssociatedFile namesake = Local("b/View.jt", "second", FileType::Jt);
    ExampleHost::Part part(m_folder.Write("lever.prt", "solid"));
    // Relate takes a single file, so duplicates are tested through a save of a whole part. The
    // repeated view is dropped silently, and the namesake is reported while the part's first view
    // is kept.
    part.associatedFiles = {view, view, namesake};

    EXPECT_THAT(List(ExampleHost::SaveParts(*m_factory.GetSaveService(), {&part})),
                ElementsAre(Filed{namesake.originalFileName.str(), ErrorCode::Internal}));
    EXPECT_THAT(Contents(m_cloud.GetDesign("lever.prt").relatedFiles), ElementsAre("view.jt: first"));
}

TEST_F(FilesTest, ACreationWithoutATicketUploadsNothingAndLeavesOneError)
{
    const AssociatedFile file = Local("view.jt", "facets", FileType::Jt);
    // Replies that give no usable ticket: a refused request, a body that is not JSON, an
    // attachment with no ticket, two tickets for one file, and a second result although one file
    // was asked for.
    for (const Fault& fault : {
             Fault::Status(409),
             Fault::Status(200, "<html>"),
             Results(R"([{"data": {"attachments": [{}]}}])"),
             Results(R"([{"data": {"attachments": [{"uploadTicket": "t"}, {"uploadTicket": "u"}]}}])"),
             Results(R"([{"data": {"uploadTicket": "t", "attachments": [{"uploadTicket": "t"}]}}, {}])"),
         }) {
        // Two uses, one for the creation request of Attach and one for that of Relate. Each must
        // stop there with a single error, without trying an upload.
        m_cloud.Script({.times = 2}, fault);
        EXPECT_EQ(List(Attach({file}, kNew)).size(), 1U);
        EXPECT_EQ(List(Relate(file, kNew)).size(), 1U);
    }
    EXPECT_EQ(m_cloud.Count("uploadFileByTicket"), 0U);
}

TEST_F(FilesTest, AFailedUploadIsReportedAndMadeGoodByTheNextSave)
{
    const AssociatedFile file = Local("view.jt", "facets", FileType::Jt);
    for (const bool isNew : {kNew, kSavedBefore}) {
        // The fault hits the uploads alone, so the creation before them succeeds and leaves a file
        // without content in the cloud. The second round finds that file again and fails in the
        // same place.
        m_cloud.Script({.endpoint = "uploadFileByTicket", .times = 2}, Fault::Status(500));
        EXPECT_THAT(List(Attach({file}, isNew)), ElementsAre(Filed{"FileUploadRequestEntry", 500}));
        EXPECT_THAT(List(Relate(file, isNew)), ElementsAre(Filed{"FileUploadRequestEntry", 500}));
    }

    EXPECT_THAT(Attach({file}, kSavedBefore), IsClean());
    EXPECT_THAT(Relate(file, kSavedBefore), IsClean());
    // One element in each list shows that the later saves filled the file left by the first
    // failure instead of adding another.
    EXPECT_THAT(Contents(Stored().attachments), ElementsAre("view.jt: facets"));
    EXPECT_THAT(Contents(Stored().relatedFiles), ElementsAre("view.jt: facets"));
}

TEST_F(FilesTest, AFileThatVanishesBeforeItsUploadIsReported)
{
    const AssociatedFile file = Local("view.jt", "facets", FileType::Jt);
    // Both entries are built while the file is still there, so describing it succeeds. It is
    // removed before Execute, which moves the failure to the upload.
    AddOrUpdateAttachedFileRequestEntry attach(m_document, {file, Local("notes.txt", "kept")}, kNew);
    AddRelatedFileRequestEntry relate(m_document, file, kNew);
    std::filesystem::remove(file.originalFileName.str());

    // The entry for attachments does not throw, because other files may still be uploaded; the one
    // for a related file has a single file and throws. Both keep the error for GetOperationError.
    attach.Execute();
    EXPECT_THROW(relate.Execute(), Error::Exception);

    const Filed unreadable{"FileUploadRequestEntry", ErrorCode::FileUnreadable};
    EXPECT_THAT(List(attach.GetOperationError()), ElementsAre(unreadable));
    EXPECT_THAT(List(relate.GetOperationError()), ElementsAre(unreadable));
    EXPECT_THAT(Contents(Stored().attachments), Contains("notes.txt: kept"));
}

TEST_F(FilesTest, CreatesARelatedFileAndLaterReplacesItsContent)
{
    EXPECT_THAT(Relate(Local("top.png", "first", FileType::Image), kNew), IsClean());
    EXPECT_THAT(Endpoints(), ElementsAre("createRelatedFiles", "uploadFileByTicket"));
    ExpectBody("createRelatedFiles", R"({"relatedFilesInput": [{"Urn": "$master", "fileInfo": {
        "typeName": "PNG", "alias": "asPNG",
        "properties": {"name": "top", "filename": "top.png", "contentType": "image/png"},
        "ticketInfo": {"maxBytes": 2147483648}}}], "outputProperties": ["name"], "outputAdhocProperties": false})");

    // Top.png finds top.png regardless of case and replaces its content under the stored name. The
    // next call finds no side.png and creates it, even though the part was saved before.
    EXPECT_THAT(Relate(Local("Top.png", "second", FileType::Image), kSavedBefore), IsClean());
    EXPECT_THAT(Relate(Local("side.png", "other", FileType::Image), kSavedBefore), IsClean());
    ExpectBody("listRelatedFiles", R"({"sourceFileUrns": ["$master"], "aliasToReturn": ["asPNG"],
        "fetchDownloadTicket": false, "outputProperties": ["name", "filename"], "outputAdhocProperties": false})");
    EXPECT_THAT(Contents(Stored().relatedFiles), ElementsAre("top.png: second", "side.png: other"));
}

// No alias is sent for a .jpg file, so the lookup cannot be narrowed by kind and the name has to
// decide. The second save must still replace the first one's content.
TEST_F(FilesTest, ARelatedFileWithoutAnAliasIsFoundByItsNameAlone)
{
    EXPECT_THAT(Relate(Local("photo.jpg", "first", FileType::Image), kSavedBefore), IsClean());
    EXPECT_THAT(Relate(Local("photo.jpg", "second", FileType::Image), kSavedBefore), IsClean());

    EXPECT_FALSE(m_cloud.Requests("listRelatedFiles").back().json.contains("aliasToReturn"));
    EXPECT_THAT(Contents(Stored().relatedFiles), ElementsAre("photo.jpg: second"));
}

// Unlike attachments, a related file is not created after a failed or unreadable lookup. The entry
// stops with an error, so listRelatedFiles stays the one endpoint called.
TEST_F(FilesTest, ARelatedFileIsNotCreatedOnAGuess)
{
    for (const Fault& fault : {Fault::Status(500), Fault::Status(200, "<html>"), Results("[{}, {}]")}) {
        m_cloud.Script({}, fault);
        EXPECT_THAT(Relate(Local("view.jt", "facets", FileType::Jt), kSavedBefore), HasError());
    }
    EXPECT_THAT(Endpoints(), Each("listRelatedFiles"));
}

TEST_F(FilesTest, ADesignWithoutADocumentIsAnErrorButNoFilesAreNot)
{
    const AssociatedFile file = Local("view.jt", "facets", FileType::Jt);

    EXPECT_THAT(RunEntry<AddOrUpdateAttachedFileRequestEntry>(nullptr, std::vector{file}, kNew), HasError());
    EXPECT_THAT(RunEntry<AddRelatedFileRequestEntry>(nullptr, file, kNew), HasError());
    EXPECT_THAT(Attach({}, kSavedBefore), IsClean());
    // Covers all three calls above: neither a missing document nor an empty list may cause a
    // request.
    EXPECT_EQ(m_cloud.Count(), 0U);
}

}  // namespace
}  // namespace Testing
