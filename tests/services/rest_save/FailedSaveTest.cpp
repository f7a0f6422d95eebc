/*
 * Saves parts through the REST save service while the cloud refuses, fails or answers with
 * unusable data, then checks whom the errors blame and what the cloud holds afterwards. A test
 * starts from parts that are already stored or still new, changes them, and scripts the fault with
 * Answer or m_cloud.Script. Save runs the usual save, while SaveParts takes an explicit list of
 * phases so that a test can stop early. Errors that concern a part are filed under its path,
 * others under the name of the request. Several tests save twice, because a failed attempt must
 * not spoil the state that the next one relies on.
 */
#include <array>
#include <span>

#include "Cirrel_Services_SaveServiceUtils.h"
#include "tests/services/rest_save/RestSaveTest.h"

namespace Testing {
namespace {

using FailedRestSave = RestSaveTest;

TEST_F(FailedRestSave, AStaleStampOrAForeignLockFailsThatPartAlone)
{
    Part& stale = SavedPart("stale.prt");
    Part& locked = SavedPart("locked.prt");
    Part& sound = SavedPart("sound.prt");
    m_cloud.SetLock(m_cloud.GetDesign("locked.prt").urn, "bob");
    const auto lockedBefore = m_cloud.GetDesign("locked.prt");
    // Bob's change leaves the host with outdated stamps for this design. The returned state is the
    // one that must survive both saves below.
    const auto staleBefore = m_cloud.ChangeDesign(m_cloud.GetDesign("stale.prt").urn, "bob's work", "bob");

    Part& wheel = NewPart("wheel.prt");
    // Each part gets a change of every kind, so an untouched design proves that no later step
    // wrote anything for a part that had failed.
    for (Part* part : {&stale, &locked, &sound}) {
        WriteFile(part->GetPartName().str(), "second");
        part->SetAttribute("Material", "steel");
        part->AddChild(wheel.path, "wheel");
        part->AddRelation(RelationType::DependsOn, wheel.path);
        part->AddAssociatedFile(WriteFile("notes.txt", "draft"));
    }

    EXPECT_THAT(
        List(Save({&stale, &locked, &sound, &wheel})),
        ElementsAre(Filed{locked.path.str(), ErrorCode::ObjectLocked}, Filed{stale.path.str(), ErrorCode::Internal}));
    EXPECT_THAT(Stored("sound.prt"), ElementsAre("attached notes.txt: draft", "child wheel: wheel.prt", "file: second",
                                                 "link DependsOn: wheel.prt"));
    EXPECT_EQ(m_cloud.GetDesign("locked.prt"), lockedBefore);

    // The failed save must not have taken over the other user's stamps.
    EXPECT_THAT(Save({&stale}), HasError());
    EXPECT_EQ(m_cloud.GetDesign("stale.prt"), staleBefore);
}

TEST_F(FailedRestSave, AttachingAloneNeitherHidesNorCausesAStaleStamp)
{
    // Runs just the upload of attached files and the commit, without the phases that would store
    // the part itself.
    const auto attach = [&](Part& part) {
        part.AddAssociatedFile(WriteFile("notes.txt", "draft"));
        const std::array phases{&Cloud::ISaveService::UploadAttachedFiles, &Cloud::ISaveService::Commit};
        return SaveParts(*m_factory.GetSaveService(), {&part}, SaveKind::Attachments, phases);
    };

    Part& stale = SavedPart("stale.prt");
    m_cloud.ChangeDesign(m_cloud.GetDesign("stale.prt").urn, "bob's work", "bob");
    // Attaching works on an outdated design, but it must not adopt the newer stamps. If it did,
    // the next save would overwrite bob's work instead of failing.
    ASSERT_THAT(attach(stale), IsClean());
    EXPECT_THAT(Save({&stale}), HasError());
    EXPECT_THAT(Stored("stale.prt"), ElementsAre("attached notes.txt: draft", "file: bob's work"));

    Part& sound = SavedPart("sound.prt");
    // The first request for revisions succeeds and the second fails, so attaching reports an
    // error. The save after it must still pass, not mistake the attachment for another user's
    // change.
    m_cloud.Script({.endpoint = "getDesignRevisions", .nth = 2}, Fault::Status(500));
    EXPECT_THAT(attach(sound), HasError());
    EXPECT_THAT(Save({&sound}), IsClean());
}

TEST_F(FailedRestSave, ACreationThatYieldsNoDocumentOrNoTicketIsAnError)
{
    // One part is sent, so a usable answer has exactly one result with a revision and an upload
    // ticket. These lack, in turn: any results, the right number of them, an attachment, the
    // revision, and the ticket.
    for (const char* answer : {
             R"({})",
             R"({"results": [{}, {}]})",
             R"({"results": [{"data": {"revision": {"urn": "r"}, "attachments": []}}]})",
             R"({"results": [{"data": {"attachments": [{"urn": "d", "uploadTicket": "t"}]}}]})",
             R"({"results": [{"data": {"revision": {"urn": "r"}, "attachments": [{"urn": "d"}]}}]})",
         }) {
        SCOPED_TRACE(answer);
        for (const bool import : {false, true}) {
            Utils::SetMode(Utils::Mode::Import, import);
            // The directory named after the project and the preset number spare an import its
            // requests for folders and numbers. The single request counted below is therefore the
            // creation, and neither file is sent after it.
            Part& gear = NewPart(m_project.id + "/gear.prt");
            gear.SetAttribute("DESIGN_PART_NO", "G-1");
            gear.AddAssociatedFile(WriteFile("notes.txt", "draft"));
            m_cloud.ClearRequests();
            Answer("createDesigns", answer);

            EXPECT_THAT(List(Save({&gear})), ElementsAre(Filed{gear.path.str(), ErrorCode::Internal}));
            EXPECT_EQ(m_cloud.Count(), 1);
        }
    }
}

TEST_F(FailedRestSave, APartWhoseCreationYieldsNoDocumentFailsWithItsFiles)
{
    // The phase of the part files finishes the creation. In an import without files, which asks for no ticket, nothing
    // else there would stop the part.
    const struct {
        bool import;
        bool uploadFiles;
    } modes[] = {{false, true}, {true, true}, {true, false}};
    // Stopping after the fourth phase makes sure that the error arises there and not in a later
    // phase that also needs the document.
    const auto throughPartFiles = std::span(ExampleHost::kSavePhases).first(4);
    const ErrorValue noDocument{.code = ErrorCode::Internal, .message = SaveServiceUtils::Failure::kNoDocument};
    for (const auto& [import, uploadFiles] : modes) {
        SCOPED_TRACE(testing::Message() << "import " << import << ", files " << uploadFiles);
        Utils::SetMode(Utils::Mode::Import, import);
        Utils::m_uploadFilesDuringImport = uploadFiles;
        Part& gear = NewPart(m_project.id + "/gear.prt");
        gear.SetAttribute("DESIGN_PART_NO", "G-1");
        // The number of results is right, but the one result is empty.
        Answer("createDesigns", R"({"results": [{}]})");

        const OperationError errors = SaveParts(*m_factory.GetSaveService(), {&gear}, SaveKind::Save, throughPartFiles);
        EXPECT_THAT(errors.GetErrors(gear.path), ElementsAre(noDocument));
    }
}

TEST_F(FailedRestSave, AttachingToAPartWithoutADocumentIsAnError)
{
    Part& gear = NewPart("gear.prt");
    gear.AddAssociatedFile(WriteFile("notes.txt", "draft"));
    // No phase that creates a design runs, so the upload itself has to notice that the part has no
    // document.
    const std::array phases{&Cloud::ISaveService::UploadAttachedFiles};

    EXPECT_THAT(Blamed(SaveParts(*m_factory.GetSaveService(), {&gear}, SaveKind::Attachments, phases)),
                ElementsAre(gear.path));
}

TEST_F(FailedRestSave, ErrorRecordsGoUnderThePartThatTheyConcern)
{
    Part& gear = NewPart("gear.prt");
    // With one part in the request only index 0 points at a part; 1 and -1 point at none.
    Answer("createDesigns", R"({"errorIndices": [0, 1, -1], "errors": [
        {"errorCode": "OBJECT_LOCKED", "errorData": [{"message": "one"}, {"message": "two"}]}]})",
           409);

    const OperationError errors = Save({&gear});
    const ErrorValue one{.code = ErrorCode::ObjectLocked, .message = "one"};
    const ErrorValue two{.code = ErrorCode::ObjectLocked, .message = "two"};
    EXPECT_THAT(errors.GetErrors(gear.path), ElementsAre(one, two));
    // The record's two messages appear once for index 1 and once for index -1, which gives four
    // entries under the request.
    EXPECT_THAT(errors.GetErrors("CreateDesignRequestEntry"), ElementsAre(one, two, one, two));
}

TEST_F(FailedRestSave, APartThatTheSaveDoesNotHoldIsAnError)
{
    // Has a real path and file but reports null_tag, so the save cannot find it by its tag, while
    // the error can still be filed under its path.
    struct Untagged : Part {
        using Part::Part;
        PartTag GetPartTag() const override { return null_tag; }
    } part(WriteFile("gear.prt", "teeth"));

    for (const bool import : {false, true}) {
        Utils::SetMode(Utils::Mode::Import, import);
        EXPECT_THAT(Blamed(Save({&part})), ElementsAre(part.path));
    }
}

TEST_F(FailedRestSave, ASaveAsWithoutACopyAndAReviseLeaveTheSourceAlone)
{
    Part& wheel = SavedPart("wheel.prt");
    Part& gear = SavedPart("gear.prt");
    const auto source = m_cloud.GetDesign("gear.prt");
    // Pending changes of three kinds that would show up in the source design if the save wrote to
    // it by mistake.
    gear.AddChild(wheel.path, "wheel");
    gear.AddRelation(RelationType::DependsOn, wheel.path);
    gear.AddAssociatedFile(WriteFile("notes.txt", "draft"));

    // Each answer breaks the copy at another point: no finished copy in the direct reply, a task
    // that is still running, a finished task without results, and a result without a revision.
    const std::pair<const char*, const char*> answers[] = {
        {"saveAsDesigns", R"({"taskId": "answered with 200"})"},
        {"getTaskStatus", R"({"status": "Running"})"},
        {"getTaskStatus", R"({"output": {"results": []}})"},
        {"getTaskStatus", R"({"output": {"results": [{"data": {"attachments": []}}]}})"},
    };
    for (int run = 0; const auto& [endpoint, answer] : answers) {
        // A fresh name on each turn, copy1.prt to copy4.prt, keeps one attempt from colliding with
        // another.
        gear.SaveAs(WriteFile("copy" + std::to_string(++run) + ".prt", "second"));
        Answer(endpoint, answer);
        EXPECT_THAT(Blamed(Save({&gear}, SaveKind::SaveAs)), ElementsAre(gear.path)) << answer;
    }

    // No fault is scripted here: the revise itself ends in an error for the part.
    gear.Revise(WriteFile("gear_b.prt", "second"));
    EXPECT_THAT(Blamed(Save({&gear}, SaveKind::SaveAs)), ElementsAre(gear.path));
    EXPECT_EQ(m_cloud.GetDesign("gear.prt"), source);
}

TEST_F(FailedRestSave, AParentKeepsItsLinksWhenTheirReplacementFailed)
{
    Part& wheel = SavedPart("wheel.prt");
    Part& axle = SavedPart("axle.prt");
    Part& cart = NewPart("cart.prt");
    cart.AddChild(wheel.path, "wheel");
    cart.AddRelation(RelationType::DependsOn, wheel.path);
    ASSERT_THAT(Save({&cart}), IsClean());
    const Facts before = Stored("cart.prt");

    // The name is already in use in the project, so the wheel's copy fails while the axle's goes
    // through.
    m_cloud.AddDesign(m_project, {.fileName = "taken.prt"});
    wheel.SaveAs(WriteFile("taken.prt", "second"));
    axle.SaveAs(WriteFile("shaft.prt", "second"));
    // The cart now refers to the wheel's new path, for which no design comes into being. Removing
    // the old links before the new ones can be made would leave the cart with none.
    cart.children.front().partSpec = wheel.path;
    cart.relations.begin()->second.targets.front().partSpec = wheel.path;

    EXPECT_THAT(Blamed(Save({&cart, &axle, &wheel}, SaveKind::SaveAs)),
                ElementsAre(cart.path, wheel.path, "SaveDesignAsRequestEntry"));
    EXPECT_EQ(Stored("cart.prt"), before);
    EXPECT_THAT(Stored("shaft.prt"), ElementsAre("file: second"));
}

TEST_F(FailedRestSave, RelationsThatCannotBeListedAreLeftAsTheyAre)
{
    Part& wheel = SavedPart("wheel.prt");
    Part& cart = NewPart("cart.prt");
    cart.AddRelation(RelationType::DependsOn, wheel.path);
    ASSERT_THAT(Save({&cart}), IsClean());

    for (const bool import : {false, true}) {
        Utils::SetMode(Utils::Mode::Import, import);
        // Without the list the save cannot tell which relations exist already. It must neither
        // delete the stored link nor add a second one, and the rest of the cart is still saved.
        m_cloud.Script({.endpoint = "listSecondaries"}, Fault::Status(500));
        EXPECT_THAT(Blamed(Save({&cart})), ElementsAre("ListSecondariesRequestEntry"));
        EXPECT_THAT(Stored("cart.prt"), ElementsAre("file: first", "link DependsOn: wheel.prt"));
    }
}

TEST_F(FailedRestSave, CanBeRepeatedAfterAFailedUpload)
{
    // In the last outage the refresh fails along with the upload, so the host cannot learn the
    // current stamps during that attempt.
    const std::vector<std::pair<std::string, Fault>> outages[] = {
        {{"uploadFileByTicket", Fault::Status(500)}},
        {{"uploadFileByTicket", Fault::ShortBody()}},
        {{"uploadFileByTicket", Fault::Status(500)}, {"getDesignRevisions", Fault::Status(500)}},
    };
    Part& gear = SavedPart("gear.prt");
    for (int run = 0; const auto& outage : outages) {
        const std::string content = "attempt " + std::to_string(++run);
        WriteFile("gear.prt", content);
        gear.SetAttribute("DESIGN_PART_DESC", content);
        for (const auto& [endpoint, fault] : outage) {
            m_cloud.Script({.endpoint = endpoint}, fault);
        }

        EXPECT_THAT(Save({&gear}), HasError()) << content;
        // Nothing is changed in between. Whatever the failed attempt altered in the cloud must not
        // look like a foreign change, and the content must still count as unsent.
        EXPECT_THAT(Save({&gear}), IsClean()) << content;
        EXPECT_THAT(Stored("gear.prt"), ElementsAre("file: " + content));
    }
}

TEST_F(FailedRestSave, ANewDesignWhoseFileWasUnreadableGetsItLater)
{
    // The file does not exist yet, so the design is created but its content cannot be read.
    Part gear(m_folder.Path("work/gear.prt"));
    EXPECT_THAT(Save({&gear}), HasError());
    ASSERT_NE(gear.document, nullptr);

    // The part now belongs to the design just created, so the second save has to fill that design
    // with its file.
    gear.MarkSaved(gear.document);
    WriteFile("gear.prt", "teeth");
    EXPECT_THAT(Save({&gear}), IsClean());
    EXPECT_THAT(Stored("gear.prt"), ElementsAre("file: teeth"));
}

TEST_F(FailedRestSave, ARefreshThatBringsNoStampsIsReported)
{
    Part& gear = SavedPart("gear.prt");
    // The result is present but empty. Accepting it would leave the part without current stamps
    // for its next save.
    Answer("getDesignRevisions", R"({"results": [{"data": {}}]})");
    EXPECT_THAT(Blamed(Save({&gear})), ElementsAre(gear.path));
}

}  // namespace
}  // namespace Testing
