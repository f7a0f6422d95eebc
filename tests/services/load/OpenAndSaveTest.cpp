// What an opening leaves in the documents decides what their next save sends.

#include <fstream>
#include <span>

#include "examples/host/Part.h"
#include "examples/host/Save.h"
#include "platform/system/Digest.h"
#include "tests/services/load/RestLoadFixture.h"
#include "tests/support/ScopedEnvironment.h"

namespace Testing {
namespace {

using namespace testing;

class OpenAndSave : public RestLoadFixture, public WithParamInterface<bool> {
protected:
    OpenAndSave() { Seed(m_structure); }

    ExampleHost::Assembly Open() { return RestLoadFixture::Open(/*loadAll=*/GetParam()); }

    DocumentPtr DocumentOf(const std::string& name)
    {
        return m_factory.GetCoreService()->GetDocumentIdentifier(MakeShared<FileIdentifier>(FileOf(name)));
    }

    /// Edits the opened file, and saves it with the children that it had.
    OperationError EditAndSave(const std::string& name)
    {
        ExampleHost::Part part(DocumentOf(name));
        std::ofstream(part.path.str(), std::ios::app) << " ";
        for (const std::string& child : m_structure.at(name)) {
            part.AddChild(FileOf(child).GetFilePath(), "a " + child);
        }
        return ExampleHost::SaveParts(*m_factory.GetSaveService(), {&part});
    }

    void ExpectSavesToKeepTheStructure()
    {
        for (const char* name : {"top.prt", "drive.prt", "axle.prt"}) {
            const auto before = m_cloud.GetDesign(name).children;
            EXPECT_THAT(EditAndSave(name), IsClean()) << name;
            EXPECT_EQ(m_cloud.GetDesign(name).children, before) << name;
        }
    }

    const ScopedEnvironment m_publishStructure{"TOLM_CLOUD_PUBLISH_PARENT_CHILD", "1"};
    const Structure m_structure{{"top.prt", {"drive.prt"}},
                                {"drive.prt", {"axle.prt", "wheel.prt"}},
                                {"axle.prt", {"wheel.prt"}},
                                {"wheel.prt", {}}};
};

INSTANTIATE_TEST_SUITE_P(, OpenAndSave, Bool(), [](const auto& mode) { return mode.param ? "LoadAll" : "OnDemand"; });

TEST_P(OpenAndSave, AddsNoChildAgainAfterAFirstOrASecondOpening)
{
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_THAT(Open().unlisted, IsEmpty());
        ExpectSavesToKeepTheStructure();
    }
    EXPECT_EQ(m_cloud.Count(kDownload), m_structure.size());
}

TEST_P(OpenAndSave, AddsNoChildAgainToAnAssemblyThatWasDownloadedBeforehand)
{
    std::vector<FilePtr> files;
    ASSERT_TRUE(m_service.EnsureFileDownloaded(FileOf("drive.prt"), files));

    EXPECT_THAT(Open().unlisted, IsEmpty());

    EXPECT_EQ(m_cloud.Count(kDownload), m_structure.size());
    ExpectSavesToKeepTheStructure();
}

TEST_P(OpenAndSave, AddsNoChildAgainToAClosedAssemblyUnderAnOpenOne)
{
    Open();
    m_factory.GetCoreService()->OnDocumentClosed(DocumentOf("axle.prt"));

    EXPECT_THAT(Open().unlisted, IsEmpty());
    ExpectSavesToKeepTheStructure();
}

TEST_P(OpenAndSave, NamesTheAssemblyThatCouldNotBeListed)
{
    m_cloud.Script(ListingsOf("drive.prt"), Fault::Status(500));

    const auto assembly = Open();

    EXPECT_EQ(ContentsOf(assembly), ContentsOf(m_structure));
    EXPECT_THAT(assembly.unlisted, ElementsAre(DocumentOf("drive.prt")));
}

TEST_P(OpenAndSave, RefusesToOverwriteAChangeThatASecondOpeningDidNotFetch)
{
    Open();
    m_cloud.ChangeDesign(m_urns["drive.prt"], "bob's drive", "bob");
    ASSERT_EQ(ContentsOf(Open()), ContentsOf(m_structure));

    EXPECT_THAT(EditAndSave("drive.prt"), HasError());
    EXPECT_EQ(m_cloud.GetDesign("drive.prt").master.Content(), "bob's drive");
}

TEST_P(OpenAndSave, JudgesADownloadAfterASaveByTheFileSaved)
{
    Open();
    const DocumentPtr wheel = DocumentOf("wheel.prt");
    const UString path = wheel->GetFilePath();
    ASSERT_THAT(EditAndSave("wheel.prt"), IsClean());
    const std::string saved = ReadFile(path.str());

    // The cloud's answer to the save names no checksum, so the one of the bytes sent must serve.
    const auto refresh = m_cloud.Requests("getDesignRevisions").back();
    Json reply = refresh.reply;
    reply["results"][0]["data"]["attachments"][0]["properties"]["md5"] = "PLACEHOLDER_CHECKSUM";
    const auto placeholder =
        m_cloud.Script({.endpoint = "getDesignRevisions",
                        .matches = [body = refresh.json](const auto& request) { return request.json == body; }},
                       Fault::WithJson(200, reply));
    ASSERT_THAT(EditAndSave("wheel.prt"), IsClean());
    ASSERT_EQ(placeholder.Fired(), 1);

    const std::string stored = saved + " ";
    auto& document = DocumentIdentifier::From(wheel);
    EXPECT_EQ(document.GetFileSize(), std::ssize(stored));
    EXPECT_EQ(document.GetFileCheckSum(), System::Base64Encode(System::Md5(std::as_bytes(std::span(stored)))));

    // The scripted answer carries the stamps of the first save, for which no ticket would be given.
    document.SetDownloadTicket(m_cloud.IssueDownloadTicket(m_cloud.GetDesign("wheel.prt").master.urn));
    m_streams.EraseDownload(path);
    m_factory.GetCoreService()->DownloadFiles(/*saveToDisk=*/true, {wheel});
    int code = -1;
    EXPECT_TRUE(m_streams.WaitForDownload(path, code)) << code;
    EXPECT_EQ(ReadFile(path.str()), stored);
}

}  // namespace
}  // namespace Testing
