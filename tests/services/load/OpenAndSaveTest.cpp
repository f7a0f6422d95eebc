// What an opening leaves in the documents decides what their next save sends.

#include <fstream>
#include <optional>

#include "examples/host/Part.h"
#include "examples/host/Save.h"
#include "tests/services/documents/DocumentsTest.h"
#include "tests/services/load/RestLoadFixture.h"
#include "tests/support/ScopedEnvironment.h"

namespace Testing {
namespace {

using namespace testing;

/// Its file service serves each ticket the version that it was issued for.
class OpenAndSave : public DocumentsTest<RestLoadFixture>, public WithParamInterface<bool> {
protected:
    // The structure is a member of this class and does not exist yet while the base is
    // constructed, so it is seeded in the body.
    OpenAndSave() : DocumentsTest({.ticketsServeTheirVersion = true}) { Seed(m_structure); }

    ExampleHost::Assembly Open() { return RestLoadFixture::Open(/*loadAll=*/GetParam()); }

    DocumentPtr DocumentOf(const std::string& name)
    {
        return m_factory.GetCoreService()->GetDocumentIdentifier(MakeShared<FileIdentifier>(FileOf(name)));
    }

    /// Edits the opened file, and saves it with the children that it had.
    OperationError EditAndSave(const std::string& name)
    {
        ExampleHost::Part part(DocumentOf(name));
        // The temporary stream is closed at the end of this statement, so the added space is on
        // disk before the save starts.
        std::ofstream(part.path.str(), std::ios::app) << " ";
        for (const std::string& child : m_structure.at(name)) {
            part.AddChild(FileOf(child).GetFilePath(), "a " + child);
        }
        return ExampleHost::SaveParts(*m_factory.GetSaveService(), {&part});
    }

    // Saves the three assemblies in turn and compares their children in the cloud with a copy
    // taken before. If the opening left a child unknown in its parent's document, the save would
    // send it as a new one and the lists would differ.
    void ExpectSavesToKeepTheStructure()
    {
        for (const char* name : {"top.prt", "drive.prt", "axle.prt"}) {
            const auto before = m_cloud.GetDesign(name).children;
            EXPECT_THAT(EditAndSave(name), IsClean()) << name;
            EXPECT_EQ(m_cloud.GetDesign(name).children, before) << name;
        }
    }

    // The variable stays set for the lifetime of the fixture, so it covers each save of a test.
    const ScopedEnvironment m_publishStructure{"TOLM_CLOUD_PUBLISH_PARENT_CHILD", "1"};
    // wheel.prt is used by two assemblies but is one file, so fetching the whole structure takes
    // four downloads.
    const Structure m_structure{{"top.prt", {"drive.prt"}},
                                {"drive.prt", {"axle.prt", "wheel.prt"}},
                                {"axle.prt", {"wheel.prt"}},
                                {"wheel.prt", {}}};
};

// Each test runs twice, once with loadAll and once without.
INSTANTIATE_TEST_SUITE_P(, OpenAndSave, Bool(), [](const auto& mode) { return mode.param ? "LoadAll" : "OnDemand"; });

TEST_P(OpenAndSave, AddsNoChildAgainAfterAFirstOrASecondOpening)
{
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_THAT(Open().unlisted, IsEmpty());
        ExpectSavesToKeepTheStructure();
    }
    // Four downloads in total: the second opening fetches nothing again, although the saves have
    // changed three of the files.
    EXPECT_EQ(m_cloud.Count(kDownload), m_structure.size());
}

TEST_P(OpenAndSave, AddsNoChildAgainToAnAssemblyThatWasDownloadedBeforehand)
{
    std::vector<FilePtr> files;
    // This download happens before any load context exists. The opening has to list the children
    // of drive.prt even though its file is already there, and must not fetch that file again.
    ASSERT_TRUE(m_service.EnsureFileDownloaded(FileOf("drive.prt"), files));

    EXPECT_THAT(Open().unlisted, IsEmpty());

    EXPECT_EQ(m_cloud.Count(kDownload), m_structure.size());
    ExpectSavesToKeepTheStructure();
}

TEST_P(OpenAndSave, AddsNoChildAgainToAClosedAssemblyUnderAnOpenOne)
{
    Open();
    // axle.prt is closed while its parents stay open, so the next opening meets documents in both
    // states.
    m_factory.GetCoreService()->OnDocumentClosed(DocumentOf("axle.prt"));

    EXPECT_THAT(Open().unlisted, IsEmpty());
    ExpectSavesToKeepTheStructure();
}

TEST_P(OpenAndSave, NamesTheAssemblyThatCouldNotBeListed)
{
    m_cloud.Script(ListingsOf("drive.prt"), Fault::Status(500));

    const auto assembly = Open();

    // The contents are complete even without the listing, so only the entry in unlisted tells the
    // caller that drive.prt was not listed.
    EXPECT_EQ(ContentsOf(assembly), ContentsOf(m_structure));
    EXPECT_THAT(assembly.unlisted, ElementsAre(DocumentOf("drive.prt")));
}

TEST_P(OpenAndSave, RefusesToOverwriteAChangeThatASecondOpeningDidNotFetch)
{
    Open();
    // The change comes after the first opening, and the assertion below makes sure that the second
    // one still shows the earlier file. The save is then based on an outdated version, so it has
    // to fail and leave the other user's content in place.
    m_cloud.ChangeDesign(m_urns["drive.prt"], "bob's drive", "bob");
    ASSERT_EQ(ContentsOf(Open()), ContentsOf(m_structure));

    EXPECT_THAT(EditAndSave("drive.prt"), HasError());
    EXPECT_EQ(m_cloud.GetDesign("drive.prt").master.Content(), "bob's drive");
}

TEST_P(OpenAndSave, DownloadsTheFileSavedWithoutResolvingItAgain)
{
    Open();
    const DocumentPtr top = DocumentOf("top.prt");
    const UString path = top->GetFilePath();
    auto& document = DocumentIdentifier::From(top);

    // In the second pass the cloud answers placeholders instead of checksums. The size is still
    // known then, but the checksum stays empty, and the document must not count as changed because
    // of that.
    for (const bool cloudHoldsTheChecksum : {true, false}) {
        SCOPED_TRACE(cloudHoldsTheChecksum ? "the cloud holds the checksum" : "it answers a placeholder");
        std::optional<LocalCloud::ScriptedFault> placeholders;
        if (!cloudHoldsTheChecksum) {
            placeholders = m_cloud.Script({.endpoint = "getDesignRevisions", .times = kAlways},
                                          Fault::EditJson(AnswerPlaceholderChecksums));
        }
        ASSERT_THAT(EditAndSave("top.prt"), IsClean());
        const std::string saved = ReadFile(path.str());
        const auto stored = m_cloud.GetDesign("top.prt").master;
        ASSERT_EQ(stored.Content(), saved);
        EXPECT_EQ(document.GetFileSize(), std::ssize(saved));
        EXPECT_EQ(document.GetFileCheckSum(), cloudHoldsTheChecksum ? stored.md5 : "");

        m_changes.RefreshExternalChanges({top}, m_errors);
        EXPECT_THAT(m_errors, IsClean());
        EXPECT_FALSE(IsChanged(top));

        // The ticket of the opening would bring the file as it was then.
        std::ofstream(path.str()) << "lost";
        // The earlier download is forgotten first, so that the wait below is for the new transfer.
        // Reading the saved text in place of "lost" then proves that the file was fetched.
        m_streams.EraseDownload(path);
        m_factory.GetCoreService()->DownloadFiles(/*saveToDisk=*/true, {top});
        int code = -1;
        EXPECT_TRUE(m_streams.WaitForDownload(path, code)) << code;
        EXPECT_EQ(ReadFile(path.str()), saved);
        if (placeholders) {
            // Without this check the pass could succeed without having met a placeholder.
            EXPECT_GE(placeholders->Fired(), 2);
            placeholders->Release();
        }
    }
}

}  // namespace
}  // namespace Testing
