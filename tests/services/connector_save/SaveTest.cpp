/*
 * Saves parts through the whole sequence of phases and checks what the cloud holds afterwards, for
 * new parts, changes, copies, revisions and attachments. Most tests write local files, describe
 * the parts in memory, save, and read the designs back by path. Others call a single phase or
 * method directly to see what it does without the rest. Between two saves of one part, its
 * document decides whether the second changes a design or makes one.
 */
#include "tests/services/connector_save/ConnectorSaveTest.h"
#include "tests/support/module/HybridTest.h"

namespace Testing {
namespace {

using namespace testing;
using LocalConnector::Child;
using LocalConnector::Relation;

auto IsOccurrence(const std::string& path, const std::string& name)
{
    // Demands exactly one property, so an occurrence with anything besides its name does not
    // match.
    return AllOf(Field(&Child::path, path), Field(&Child::properties, ElementsAre(Pair("name", name))));
}

auto IsRelation(const std::string& type, const std::string& path)
{
    return AllOf(Field(&Relation::type, type), Field(&Relation::path, path));
}

}  // namespace

// Also serves the tests on EitherStorageTest in FailedSaveTest.cpp. Test names end in the storage,
// as the prefix is empty.
INSTANTIATE_TEST_SUITE_P(, EitherStorageTest, kStorages, NameStorage);

TEST_P(EitherStorageTest, StoresANewAssemblyAndThenItsChangesWithoutDuplicates)
{
    // The length is given because the text contains a NUL: four letters, NUL, 0xFF and a line feed
    // make 7. A content cut at the NUL or changed in its line end would show.
    const std::string bytes("cart\0\xff\n", 7);
    Part wheel(Write("wheel.prt", "wheel"));
    Part axle(Write("axle.prt", "axle"));
    Part cart(Write("cart.prt", bytes));
    cart.AddChild(InProject("wheel.prt"), "left");
    cart.AddChild(InProject("axle.prt"), "axle");
    cart.AddRelation(RelationType::DependsOn, axle.path);
    cart.AddAssociatedFile(Write("loads.dat", "loads"));
    cart.SetAttribute("Material", "oak");

    // The assembly comes before the parts it refers to, so its children must resolve although they
    // are new in the same save.
    ASSERT_THAT(Save({&cart, &wheel, &axle}), IsClean());

    const Design first = Stored("cart.prt");
    EXPECT_EQ(first.content, bytes);
    EXPECT_EQ(first.category, "Assembly");
    EXPECT_THAT(first.adhocProperties, ElementsAre(Pair("Material", "oak")));
    EXPECT_THAT(first.children,
                ElementsAre(IsOccurrence(InProject("wheel.prt"), "left"), IsOccurrence(InProject("axle.prt"), "axle")));
    EXPECT_THAT(StoredAttachments("cart.prt"), ElementsAre(Pair("loads.dat", "loads")));
    EXPECT_EQ(Stored("wheel.prt").content, "wheel");
    // One description per part goes to the connector, or none at all when they wait in side files.
    EXPECT_EQ(m_connector.Count("SETDATAOBJECT"), UsesSideFiles() ? 0U : 3U);

    // Gives the part the document of the first save, so that the next one changes that revision.
    cart.MarkSaved(DocumentOf(InProject("cart.prt")));
    Write("cart.prt", "second cart");
    Write("loads.dat", "second loads");
    // Takes out the axle as a child but not as the target of the relation, which is then sent a
    // second time.
    cart.children.pop_back();
    cart.AddChild(wheel.path, "right");

    ASSERT_THAT(Save({&cart}), IsClean());

    const Design second = Stored("cart.prt");
    EXPECT_EQ(second.revisionUrn, first.revisionUrn);
    EXPECT_EQ(second.number, first.number);
    EXPECT_EQ(second.content, "second cart");
    // The stored list is replaced, not extended. One file may occur twice as long as the names
    // differ.
    EXPECT_THAT(second.children, ElementsAre(IsOccurrence(InProject("wheel.prt"), "left"),
                                             IsOccurrence(InProject("wheel.prt"), "right")));
    // Sent with both saves, yet stored once, like the attachment below.
    EXPECT_THAT(second.relations, ElementsAre(IsRelation("DependsOn", InProject("axle.prt"))));
    EXPECT_THAT(StoredAttachments("cart.prt"), ElementsAre(Pair("loads.dat", "second loads")));
}

TEST_P(EitherStorageTest, SaveAsMakesANewDesignAndMovesTheVersionLock)
{
    Part part(SeedDocument("gear.prt", "old"));
    // Locked before the save, as the lock has to pass from the source to the copy.
    m_factory.GetReservationService()->LockObjectsToCurrentVersion({part.document}, m_errors);
    ASSERT_TRUE(Stored("gear.prt").isVersionLocked);
    part.SaveAs(Write("pinion.prt", "new"));
    part.dialog.number = "P-7";

    ASSERT_THAT(Save({&part}, SaveKind::SaveAs), IsClean());

    const Design source = Stored("gear.prt");
    const Design copy = Stored("pinion.prt");
    EXPECT_EQ(source.content, "old");
    EXPECT_FALSE(source.isVersionLocked);
    EXPECT_NE(copy.designUrn, source.designUrn);
    EXPECT_EQ(copy.content, "new");
    EXPECT_EQ(copy.number, "P-7");
    // No name was given, so it comes from the new file and not from the source.
    EXPECT_EQ(copy.name, "pinion");
    EXPECT_TRUE(copy.isVersionLocked);
    // The part must now stand for the copy, or its next save would go to the source.
    EXPECT_EQ(part.document->GetRevisionUrn(), copy.revisionUrn);
}

TEST_P(EitherStorageTest, ReviseMakesTheGivenRevisionOfTheSameDesign)
{
    Part part(SeedDocument("gear.prt", "old"));
    part.Revise(Write("gear_c.prt", "new"));
    part.dialog.revision = "C";

    ASSERT_THAT(Save({&part}, SaveKind::SaveAs), IsClean());

    const Design source = Stored("gear.prt");
    const Design revised = Stored("gear_c.prt");
    EXPECT_EQ(source.content, "old");
    EXPECT_EQ(source.revision, "A");
    // Unlike a copy, a revision keeps the design and its number, and only the revision URN is new.
    EXPECT_EQ(revised.designUrn, source.designUrn);
    EXPECT_EQ(revised.number, source.number);
    EXPECT_EQ(revised.revision, "C");
    EXPECT_EQ(revised.content, "new");
    EXPECT_EQ(part.document->GetRevisionUrn(), revised.revisionUrn);
}

TEST_F(HybridTest, ANewPartIsNumberedByTheRestBackEnd)
{
    StartSession();
    Part part(m_project + "/gear.prt");

    // The 4 counts the phases before the commit and has to follow when kSavePhases changes.
    // Stopping there leaves the description readable in the data objects.
    const auto beforeCommit = std::span(kSavePhases).first(4);
    ASSERT_THAT(ExampleHost::SaveParts(*m_factory.GetSaveService(), {&part}, SaveKind::Save, beforeCommit), IsClean());

    // The number is assigned during the save and not known here, so the pattern only asks that it
    // is not empty.
    EXPECT_THAT(m_connector.GetDataObjects().at({part.path.str()}), ContainsRegex(R"("number":"[^"]+","revid":"A")"));
}

TEST_F(ConnectorSaveTest, ReviseNeedsNoContext)
{
    const FileIdentifier source(Seed({.fileName = "gear.prt"}));

    // Called with two files alone, without a part, a dialog or a save context. As no revision is
    // named, "B" follows the seeded "A".
    m_service.Revise(source, FileIdentifier(InProject("gear_b.prt")), m_errors);

    EXPECT_THAT(m_errors, IsClean());
    EXPECT_EQ(Stored("gear_b.prt").revision, "B");
}

TEST_F(ConnectorSaveTest, APartThatDoesNotResolveAfterASaveAsLosesTheSourcesDocument)
{
    Part part(SeedDocument("gear.prt"));
    part.SaveAs(Write("pinion.prt", "new"));
    // Refuses the lookup every time, not just once, so that a repeated attempt cannot find the
    // document either.
    m_connector.ScriptReply("GETPROPERTIES", ErrorReply(Refusal::NotFound), LocalConnector::kAlways);

    EXPECT_THAT(Save({&part}, SaveKind::SaveAs), IsClean());

    EXPECT_EQ(Stored("pinion.prt").content, "new");
    // The content is stored, so the save succeeds, but the part must not go on pointing at the
    // document of gear.prt.
    EXPECT_TRUE(part.document.isNull());
}

TEST_F(ConnectorSaveTest, ASaveOfAttachmentsSendsEachUsableFileAndNamesTheOthers)
{
    Part part(SeedDocument("gear.prt"));
    for (const std::string& file :
         {InProject("gone.txt"), Write("view.jt", "view"), Write("README", "text"), Write("notes.txt", "notes")}) {
        part.AddAssociatedFile(file);
    }
    // An error from an earlier phase must not keep the attachments from being sent. It has no
    // identifier and so does not appear in the list below.
    m_errors.AddError("earlier phase", {});

    m_service.UploadAttachedFiles(*m_service.CreateSaveContext(SaveKind::Attachments), {&part}, m_errors);

    // README exists but has no extension, and is named just like the file that is missing.
    EXPECT_THAT(m_errors.GetErrorStringIdentifiers(), ElementsAre(InProject("README"), InProject("gone.txt")));
    EXPECT_THAT(Stored("gear.prt").attachments, ElementsAre(FieldsAre("view.jt", "view", "Rendering", _),
                                                            FieldsAre("notes.txt", "notes", "References", _)));
}

TEST_F(ConnectorSaveTest, ReportsTheAttachmentsThatANewPartCannotGet)
{
    Part part(Write("gear.prt", "gear"));
    part.saveKind = SaveKind::Attachments;
    for (const std::string& file : {Write("loads.dat", "loads"), Write("notes.txt", "notes"), InProject("gone.jt")}) {
        part.AddAssociatedFile(file);
    }

    // notes.txt can only be attached to a design that exists already, and this part has none
    // before the save. loads.dat travels with the save itself, which is why it is stored although
    // no ADDATTACHMENT is sent.
    EXPECT_THAT(List(Save({&part}, SaveKind::Attachments)),
                ElementsAre(Filed{InProject("gone.jt"), ErrorCode::FileNotFound},
                            Filed{InProject("notes.txt"), ErrorCode::DocumentNotFound}));

    EXPECT_EQ(m_connector.Count("ADDATTACHMENT"), 0U);
    EXPECT_THAT(StoredAttachments("gear.prt"), ElementsAre(Pair("loads.dat", "loads")));
}

TEST_F(ConnectorSaveTest, ReportsAMissingAssociatedFileAndStoresTheRest)
{
    Part part(Write("gear.prt", "gear"));
    part.AddAssociatedFile(InProject("gone.dat"));
    part.AddAssociatedFile(Write("view.jt", "view"));

    // The missing file is an error of its own, filed under its path, and the part is still
    // committed.
    EXPECT_THAT(List(Save({&part})), ElementsAre(Filed{InProject("gone.dat"), ErrorCode::FileNotFound}));

    EXPECT_THAT(StoredAttachments("gear.prt"), ElementsAre(Pair("view.jt", "view")));
}

TEST_F(ConnectorSaveTest, TracesThePhasesOnlyOnRequest)
{
    Part part(Write("gear.prt", "gear"));
    part.AddAssociatedFile(Write("view.jt", "view"));
    ASSERT_THAT(Save({&part}), IsClean());
    EXPECT_THAT(m_log.Text(), Not(HasSubstr("Cloud::SaveService")));

    // Set after a first save, which shows that the same steps leave no trace without the flag.
    System::SetDebugFlag(DebugFlag::kSave);
    ASSERT_THAT(Save({&part}), IsClean());

    // These lines must follow each other directly. The line of the commit is looked for
    // separately, so other text may stand before it.
    EXPECT_THAT(m_log.Text(), HasSubstr("Cloud::SaveService::StartSave: gear.prt\n"
                                        "Cloud::SaveService::CreateOrUpdate: gear.prt\n"
                                        "Cloud::SaveService::UploadPartFiles for part: gear.prt\n"
                                        "File name: view.jt ---- Path: " +
                                        InProject("view.jt") + "\n"));
    EXPECT_THAT(m_log.Text(), HasSubstr("Cloud::SaveService::Commit: gear.prt\n"));
}

TEST_F(ConnectorSaveTest, ThePartFileSpecLosesItsExtensionOnlyWhereTheNameHasOne)
{
    struct BareNamedPart : Part {
        using Part::Part;
        // Says that the name has no extension, so nothing may be taken off the path.
        bool NameIncludesExtension() const override { return false; }
    };
    const auto context = m_service.CreateSaveContext(SaveKind::Save);

    // The folder has a dot too, so the extension must be sought in the last segment:
    // "/v1.0/gear.prt" becomes "/v1.0/gear", not "/v1".
    EXPECT_EQ(context->GetPartFileSpec(Part("/v1.0/gear.prt")), "/v1.0/gear");
    EXPECT_EQ(context->GetPartFileSpec(BareNamedPart("/v1.0/gear.prt")), "/v1.0/gear.prt");
}

}  // namespace Testing
