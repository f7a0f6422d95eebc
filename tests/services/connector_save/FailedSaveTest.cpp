/*
 * Runs saves in which some parts must fail, and checks that the failure is reported for those
 * parts and does not stop the others. The obstacles are set up beforehand in the connector, on
 * disk or in the part itself. Afterwards the tests compare the reported errors, the designs in the
 * cloud and the files named in the commit transactions. The tests on EitherStorageTest run once
 * for each storage, through the instantiation in SaveTest.cpp.
 */
#include <filesystem>

#include "platform/json/Json.h"
#include "tests/services/connector_save/ConnectorSaveTest.h"

namespace Testing {
namespace {

using namespace testing;

/// The files of the transactions that the connector was asked for.
std::vector<UString> CommittedFiles(const LocalConnector::Connector& connector)
{
    // A file that is sent in two transactions is listed twice, so a match with one element also
    // shows that it was committed once.
    std::vector<UString> files;
    for (const std::string& request : connector.Requests(kTransaction)) {
        const auto json = JSON::JsonDocument::Parse(request);
        for (const auto& file : json["Files"].Elements()) {
            files.push_back(file.AsString());
        }
    }
    return files;
}

}  // namespace

TEST_P(EitherStorageTest, AStaleStampOrAnotherUsersLockFailsThatPartAlone)
{
    Part stale(SeedDocument("stale.prt", "old"));
    Part locked(SeedDocument("locked.prt", "old"));
    Part sound(SeedDocument("sound.prt", "old"));
    // The part already holds the document as it was seeded, so this change makes its stamp stale.
    m_connector.ChangeDesign(InProject("stale.prt"), {.name = "theirs"});
    m_connector.SetLockHolder(InProject("locked.prt"));
    for (Part* part : {&stale, &locked, &sound}) {
        // The disk now says "mine" and the cloud "old", which shows later whether an upload took
        // effect.
        Write(part->GetPartName().str(), "mine");
        part->AddAssociatedFile(Write("loads.dat", "loads"));
    }

    const OperationError errors = Save({&stale, &locked, &sound});

    EXPECT_THAT(errors.GetErrorStringIdentifiers(Severity::Error), ElementsAre("locked.prt", "stale.prt"));
    for (const char* name : {"stale.prt", "locked.prt"}) {
        EXPECT_EQ(Stored(name).content, "old");
        EXPECT_THAT(StoredAttachments(name), IsEmpty());
    }
    EXPECT_EQ(Stored("stale.prt").name, "theirs");
    EXPECT_EQ(Stored("sound.prt").content, "mine");
}

TEST_P(EitherStorageTest, APendingPartIsRefusedAndKeepsItsEarlierDescription)
{
    Part pending(SeedDocument("pending.prt", "old"));
    Part sound(SeedDocument("sound.prt"));
    // A data object is keyed by the full path of the part, a side file by the path with .json for
    // its extension.
    const LocalConnector::DataObjectKey key{InProject("pending.prt")};
    if (UsesSideFiles()) {
        Write("pending.json", "earlier");
    } else {
        m_connector.SetDataObject(key, "earlier");
    }

    EXPECT_THAT(List(Save({&pending, &sound})), ElementsAre(Filed{"pending.prt", ErrorCode::SavePending}));

    EXPECT_EQ(UsesSideFiles() ? ReadFile(InProject("pending.json")) : m_connector.GetDataObjects().at(key), "earlier");
    EXPECT_THAT(CommittedFiles(m_connector), ElementsAre(sound.path));
}

TEST_P(EitherStorageTest, ANewPartDiscardsALeftOverDataObjectButNoSideFile)
{
    Part part(Write("gear.prt", "gear"));
    Write("gear.json", "earlier");
    m_connector.SetDataObject({InProject("gear.prt")}, "earlier");

    // With data objects the left-over is deleted and the part goes on. With side files gear.json
    // stops the part with an error, and the unrelated data object stays where it is.
    m_service.StartSave(*m_service.CreateSaveContext(SaveKind::Save), {&part}, m_errors);

    EXPECT_EQ(m_errors.HasAnyErrors(), UsesSideFiles());
    EXPECT_EQ(m_connector.GetDataObjects().empty(), !UsesSideFiles());
}

TEST_F(ConnectorSaveTest, ThePendingCheckJudgesEachPartOnItsOwn)
{
    Part unchecked(SeedDocument("unchecked.prt"));
    Part pending(SeedDocument("pending.prt"));
    m_connector.SetDataObject({InProject("pending.prt")}, "earlier");
    // The refusal meets the check of the first part. A check that fails does not count as a
    // pending description, so that part is saved, and the second is still checked.
    m_connector.ScriptReply("DOESDATAOBJECTEXIST", ErrorReply(Refusal::Failed));

    EXPECT_THAT(List(Save({&unchecked, &pending})), ElementsAre(Filed{"pending.prt", ErrorCode::SavePending}));
}

TEST_F(ConnectorSaveTest, ThereIsNoPendingCheckOfflineOrWhenOnlyPreparing)
{
    Part part(SeedDocument("gear.prt"));
    m_connector.SetDataObject({InProject("gear.prt")}, "earlier");

    m_service.PrepareDesignSaveObjects(*m_service.CreateSaveContext(SaveKind::Save), {&part}, m_errors);
    // Set only after the first call, so that preparing is tried while the connector could still be
    // asked.
    Utils::SetMode(Utils::Mode::Offline, true);
    m_service.StartSave(*m_service.CreateSaveContext(SaveKind::Save), {&part}, m_errors);

    EXPECT_THAT(m_errors, IsClean());
    EXPECT_THAT(m_connector.ReceivedWords(), IsEmpty());
}

TEST_P(EitherStorageTest, APartWhoseDescriptionIsNotWrittenIsReportedAndNotCommitted)
{
    Part blocked(Write("blocked.prt", "blocked"));
    Part sound(Write("sound.prt", "sound"));
    // A directory of that name keeps the side file from being written, and the scripted refusal
    // does the same to the data object. Each storage meets only its own obstacle, and the blocked
    // part comes first to receive the one scripted reply.
    std::filesystem::create_directory(InProject("blocked.json"));
    m_connector.ScriptReply("SETDATAOBJECT", ErrorReply(Refusal::Failed));
    const auto context = m_service.CreateSaveContext(SaveKind::Save);
    m_service.StartSave(*context, {&blocked, &sound}, m_errors);
    ASSERT_THAT(m_errors, IsClean());

    m_service.UploadPartFiles(*context, {&blocked, &sound}, m_errors);
    EXPECT_THAT(m_errors.GetErrorStringIdentifiers(Severity::Error), Contains(blocked.path));

    // Both parts are passed again, so it is the service that must leave out the one without a
    // description.
    m_service.Commit(*context, {&blocked, &sound}, m_errors);
    EXPECT_THAT(CommittedFiles(m_connector), ElementsAre(sound.path));
}

TEST_F(ConnectorSaveTest, OfTwoPartsThatShareASideFileTheFirstKeepsIt)
{
    // Both parts map to gear.json. Data objects would not collide, as their keys keep the
    // extensions.
    const ScopedEnvironment sideFiles(kUseSideFiles, "1");
    Part part(Write("gear.prt", "part"));
    Part mesh(Write("gear.msh", "mesh"));

    EXPECT_THAT(Save({&part, &mesh}).GetErrorStringIdentifiers(Severity::Error), ElementsAre(mesh.path));

    EXPECT_EQ(Stored("gear.prt").content, "part");
}

TEST_F(ConnectorSaveTest, ARefusedSaveAsLeavesTheDesignAtItsTargetAlone)
{
    Part part(SeedDocument("gear.prt"));
    const DocumentPtr source = part.document;
    Seed({.fileName = "taken.prt", .content = "theirs"});
    part.SaveAs(Write("taken.prt", "mine"));

    EXPECT_THAT(Save({&part}, SaveKind::SaveAs), HasError());

    EXPECT_EQ(Stored("taken.prt").content, "theirs");
    // The part must keep its source document after the refusal, and no description may stay
    // behind, since it would make a later save look pending.
    EXPECT_EQ(part.document, source);
    EXPECT_THAT(m_connector.GetDataObjects(), IsEmpty());
}

TEST_F(ConnectorSaveTest, WithoutTheGatewayASaveAsAndAReviseFailAndTheOtherPartsGoOn)
{
    Part copied(SeedDocument("copied.prt"));
    Part revised(SeedDocument("revised.prt"));
    Part plain(SeedDocument("plain.prt"));
    copied.SaveAs(Write("copy.prt", "new"));
    revised.Revise(Write("revision.prt", "new"));
    // Switched off after seeding, so that only the save itself goes without the gateway.
    Utils::SetMode(Utils::Mode::ConnectedWithCloudGateway, false);

    EXPECT_THAT(List(Save({&copied, &revised, &plain}, SaveKind::SaveAs)),
                ElementsAre(Filed{InProject("copy.prt"), ErrorCode::ConnectorNotRunning},
                            Filed{InProject("revision.prt"), ErrorCode::ConnectorNotRunning}));

    EXPECT_THAT(CommittedFiles(m_connector), ElementsAre(plain.path));
}

TEST_F(ConnectorSaveTest, APartWithTheNullTagIsReportedAndNotCommitted)
{
    struct UntaggedPart : Part {
        using Part::Part;
        // A description is filed under its part's tag, so a part without one cannot be followed to
        // the commit.
        PartTag GetPartTag() const override { return null_tag; }
    };
    UntaggedPart untagged(Write("untagged.prt", "untagged"));
    Part sound(Write("sound.prt", "sound"));

    EXPECT_THAT(Save({&untagged, &sound}).GetErrorStringIdentifiers(Severity::Error), ElementsAre(untagged.path));

    EXPECT_THAT(CommittedFiles(m_connector), ElementsAre(sound.path));
    EXPECT_THAT(m_log.Text(), HasSubstr("partTag != null_tag && !designSaveObject.isNull()"));
}

}  // namespace Testing
