/*
 * Imports parts into the simulated cloud and checks the folders, numbers and previews that result,
 * as well as what is left when a step fails. The fixture turns import mode on for each test and
 * adds a cloud folder whose id serves as the name of a local directory; the directories below it
 * are expected to reappear as folders in the cloud. FolderOf reads back where a design ended up.
 * The mode lives in Utils and not in the service, so a test can switch between importing and
 * saving midway, and each later Save follows the latest setting.
 */
#include <set>
#include <vector>

#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"
#include "tests/services/rest_save/RestSaveTest.h"

namespace Testing {
namespace {

class Import : public RestSaveTest {
protected:
    Import() { Utils::SetMode(Utils::Mode::Import, true); }

    /// A part whose file lies at `path` below the directory that stands for `root`.
    Part& PartBelow(const LocalCloud::Folder& root, const std::string& path)
    {
        // The root's id is both the first directory of the path and the parent folder chosen in
        // the dialog; the import needs the two to agree to know where the mirrored tree begins.
        Part& part = NewPart(root.id + "/" + path);
        part.dialog.parentFolder = root.id;
        return part;
    }

    /// The path of the design's folder in the project.
    static std::string FolderOf(const LocalCloud::Design& design, const std::vector<LocalCloud::Folder>& folders)
    {
        const auto folder = std::ranges::find(folders, design.folderId, &LocalCloud::Folder::id);
        // A folder id that is not in the list gives an empty path instead of a failure.
        return folder == folders.end() ? "" : folder->path;
    }

    std::string FolderOf(const std::string& fileName) const
    {
        return FolderOf(m_cloud.GetDesign(fileName), m_cloud.Folders(m_project));
    }

    const LocalCloud::Folder m_root = m_cloud.AddFolder(m_project, "legacy");
};

TEST_F(Import, MirrorsATreeWithNumbersAndPreviews)
{
    Part& cart = PartBelow(m_root, "cart.prt");
    Part& gear = PartBelow(m_root, "drive/gears/gear.prt");
    // The doubled slash must count as one separator, otherwise the pinion would not share the
    // gear's folder.
    Part& pinion = PartBelow(m_root, "drive//gears/pinion.prt");
    Part& seat = PartBelow(m_root, "body/seat.prt");
    cart.AddChild(gear.path, "gear");
    cart.AddRelation(RelationType::DependsOn, seat.path);
    cart.preview = seat.preview = "cGl4ZWxz";
    cart.release = "Quor 0.9";
    // This part has a preview too, but exclusion from publishing keeps the image out of the cloud.
    seat.excludedFromPublish = true;
    gear.SetAttribute("DESIGN_PART_NO", "G-1");

    ASSERT_THAT(Save({&cart, &gear, &pinion, &seat}), IsClean());

    EXPECT_EQ(FolderOf("cart.prt"), "legacy");
    EXPECT_EQ(FolderOf("gear.prt"), "legacy/drive/gears");
    EXPECT_EQ(FolderOf("pinion.prt"), "legacy/drive/gears");
    EXPECT_EQ(FolderOf("seat.prt"), "legacy/body");
    // The three are "drive", "drive/gears" and "body". The root exists already, and the gear and
    // the pinion share one folder.
    EXPECT_EQ(m_cloud.Count("createFolder"), 3);

    EXPECT_THAT(Stored("cart.prt"), ElementsAre("child gear: gear.prt", "file: first", "link DependsOn: seat.prt",
                                                "related cart-image.png: pixels"));
    EXPECT_THAT(Stored("seat.prt"), ElementsAre("file: first"));
    EXPECT_EQ(m_cloud.GetDesign("cart.prt").master.properties.at("releaseString"), "Quor 0.9");

    std::set<UString> numbers;
    // Host and cloud must agree on each number, and the set shows that all four differ.
    for (const Part& part : m_parts) {
        numbers.insert(part.document->GetNumber());
        EXPECT_EQ(m_cloud.GetDesign(part.GetPartName().str()).properties.at("number"),
                  part.document->GetNumber().str());
    }
    EXPECT_THAT(numbers, testing::AllOf(testing::SizeIs(4), testing::Contains("G-1")));
    // Four parts less the one that brings its own number leave three to ask for, in a single
    // request.
    EXPECT_EQ(m_cloud.Requests("getNextIds").at(0).json.at("numIdsToReturn"), 3);
}

TEST_F(Import, EachRootAndEachProjectHasItsOwnTree)
{
    const auto otherRoot = m_cloud.AddFolder(m_project, "bought");
    ASSERT_THAT(Save({&PartBelow(m_root, "gears/gear.prt")}), IsClean());
    // Both trees have a "gears" directory. Folders remembered by relative path alone would put the
    // pinion into the first tree.
    ASSERT_THAT(Save({&PartBelow(otherRoot, "gears/pinion.prt")}), IsClean());
    EXPECT_EQ(FolderOf("gear.prt"), "legacy/gears");
    EXPECT_EQ(FolderOf("pinion.prt"), "bought/gears");

    // Without a root folder, the directory that is named like the container stands for its top.
    for (const auto& project : {m_project, m_cloud.AddProject("space", "Winch")}) {
        Part& rack = NewPart(project.id + "/gears/rack.prt");
        // With no parent folder set, the context is what ties the part to its project, which in
        // the second turn lies in another space.
        rack.context = Cirrel::Session::DocumentManager::GetInstance()->AddDocumentContext(project.space, project.id,
                                                                                           project.type);
        ASSERT_THAT(Save({&rack}), IsClean());
        // Both turns store a rack.prt, so the design is taken from the project's own list instead
        // of being looked up by name.
        EXPECT_EQ(FolderOf(m_cloud.Designs(project).back(), m_cloud.Folders(project)), "gears");
    }
}

TEST_F(Import, ADirectoryMayNameItsFolderOrLieOutsideTheRoot)
{
    const auto named = m_cloud.AddFolder(m_project, "named");
    // A directory called after a folder's id plus "ID" selects that folder directly. The
    // directories above it are dropped and nothing is created.
    ASSERT_THAT(Save({&PartBelow(m_root, "ignored/" + named.id + "ID/gear.prt")}), IsClean());
    EXPECT_EQ(FolderOf("gear.prt"), "named");
    EXPECT_EQ(m_cloud.Count("createFolder"), 0);

    // "RIGID" also ends in "ID", but "RIG" is no folder's id, so it is an ordinary directory. As
    // it lies below no root, its full local path is mirrored.
    ASSERT_THAT(Save({&NewPart("RIGID/frame.prt")}), IsClean());
    EXPECT_EQ("/" + FolderOf("frame.prt"), m_folder.Path("work/RIGID"));
}

TEST_F(Import, FoldersNumbersAndPreviewsAreBestEffort)
{
    struct WithoutPreview : Part {
        using Part::Part;
        int GetPreviewImage(UString& /*image*/) const override { return ErrorCode::FileUnreadable; }
    } seat(WriteFile(m_root.id + "/seat.prt", "first"));
    seat.dialog.parentFolder = m_root.id;
    Part& gear = PartBelow(m_root, "drive/gears/small/gear.prt");
    gear.preview = "cGl4ZWxz";
    // "drive" is created, but the answer for "gears" holds no folder. "small" then has no parent,
    // and the gear stays in the deepest folder that was reached, legacy/drive.
    m_cloud.Script({.endpoint = "createFolder", .nth = 2}, Fault::WithJson(200, Json::object()));
    m_cloud.Script({.endpoint = "getNextIds"}, Fault::Status(500));
    m_cloud.Script({.endpoint = "createRelatedFiles"}, Fault::Status(500));

    const OperationError errors = Save({&gear, &seat});
    EXPECT_THAT(Blamed(errors), IsEmpty());
    // The unreadable preview is noted as information only, which is why Blamed returns nothing
    // above.
    EXPECT_THAT(errors.GetErrors(seat.path),
                ElementsAre(ErrorValue{.message = "Failed to get preview", .severity = Severity::Information}));
    EXPECT_THAT(Stored("gear.prt"), ElementsAre("file: first"));
    EXPECT_EQ(FolderOf("gear.prt"), "legacy/drive");
}

TEST_F(Import, APartWhoseUpdateFailedSendsNothingMore)
{
    // Saved rather than imported: an import does not read back the stamps that its upload changes.
    Utils::SetMode(Utils::Mode::Import, false);
    Part& stale = SavedPart("stale.prt");
    Part& locked = SavedPart("locked.prt");
    Part& sound = SavedPart("sound.prt");
    Utils::SetMode(Utils::Mode::Import, true);
    const auto staleBefore = m_cloud.ChangeDesign(m_cloud.GetDesign("stale.prt").urn, "bob's work", "bob");
    m_cloud.SetLock(m_cloud.GetDesign("locked.prt").urn, "bob");
    const auto lockedBefore = m_cloud.GetDesign("locked.prt");
    // Lists, in order, the endpoints of the requests whose body contains the URN of the design or
    // of its master, since a request may address either one.
    const auto endpointsNaming = [&](const LocalCloud::Design& design) {
        std::vector<std::string> endpoints;
        for (const LocalCloud::Request& request : m_cloud.Requests()) {
            const std::string body = request.json.dump();
            const auto names = [&](const std::string& urn) { return body.find(urn) != std::string::npos; };
            if (names(design.urn) || names(design.master.urn)) endpoints.push_back(request.endpoint);
        }
        return endpoints;
    };

    for (Part* part : {&stale, &locked, &sound}) {
        part->preview = "cGl4ZWxz";
    }
    // The relations give the two failing parts a further step after the update, which would show
    // up in the request list if it were still carried out.
    stale.AddRelation(RelationType::DependsOn, sound.path);
    locked.AddRelation(RelationType::DependsOn, sound.path);
    // Drops the requests that stored the parts, so that just those of the import are searched.
    m_cloud.ClearRequests();

    EXPECT_THAT(List(Save({&stale, &locked, &sound})), ElementsAre(Filed{locked.path.str(), ErrorCode::ObjectLocked},
                                                                   Filed{stale.path.str(), ErrorCode::Internal}));
    EXPECT_THAT(endpointsNaming(staleBefore), ElementsAre("updateDesignRevisions"));
    EXPECT_THAT(endpointsNaming(lockedBefore), ElementsAre("updateDesignRevisions"));
    EXPECT_EQ(m_cloud.GetDesign("stale.prt"), staleBefore);
    EXPECT_EQ(m_cloud.GetDesign("locked.prt"), lockedBefore);
    EXPECT_THAT(Stored("sound.prt"), ElementsAre("file: first", "related sound-image.png: pixels"));
}

TEST_F(Import, WithoutFilesStoresOnlyWhatDescribesThem)
{
    Utils::m_uploadFilesDuringImport = false;
    Part& gear = PartBelow(m_root, "gear.prt");
    ASSERT_THAT(Save({&gear}), IsClean());
    // The second import finds nothing changed and sends no update.
    ASSERT_THAT(Save({&gear}), IsClean());
    EXPECT_EQ(m_cloud.Count("updateDesignRevisions"), 0);

    gear.SetAttribute("Material", "steel");
    // First the update fails outright, then it is answered without data. Both times the attribute
    // must remain pending, so that the third attempt still stores it.
    m_cloud.Script({.endpoint = "updateDesignRevisions"}, Fault::Status(500));
    EXPECT_THAT(Save({&gear}), HasError());
    Answer("updateDesignRevisions", R"({"results": [{}]})");
    EXPECT_THAT(Blamed(Save({&gear})), ElementsAre(gear.path));

    ASSERT_THAT(Save({&gear}), IsClean());
    EXPECT_EQ(m_cloud.GetDesign("gear.prt").master.adhocProperties.at("Material"), "steel");
    // The design exists without content, and its update asked for no upload ticket.
    EXPECT_THAT(Stored("gear.prt"), ElementsAre("file: (none)"));
    EXPECT_THAT(m_cloud.Requests("updateDesignRevisions").back().json.dump(),
                testing::Not(testing::HasSubstr("ticketInfo")));
}

TEST_F(Import, ItsPartsAreSavedAgainOnceTheyAreOpenedAgain)
{
    // Applies to every reply, so the checksums the host sees differ from those it sent, throughout
    // the test.
    m_cloud.Script({.times = kAlways}, Fault::EditJson(AnswerPlaceholderChecksums));
    Part& wheel = PartBelow(m_root, "wheel.prt");
    Part& cart = PartBelow(m_root, "cart.prt");
    cart.AddChild(wheel.path, "wheel");
    const std::vector parts{&cart, &wheel};
    ASSERT_THAT(Save(parts), IsClean());

    Cloud::ICoreService& core = *m_factory.GetCoreService();
    // Refreshes both documents and returns one flag for each, in the order of parts: the cart,
    // then the wheel.
    const auto changedElsewhere = [&] {
        Cloud::IExternalChangesService& changes = *m_factory.GetExternalChangesService();
        OperationError errors;
        changes.RefreshExternalChanges({cart.document, wheel.document}, errors);
        EXPECT_THAT(errors, IsClean());
        std::vector<bool> changed;
        for (const Part* part : parts) {
            SharedPtr<Cloud::IExternalChangesService::ExternalChangesInformation> information;
            bool isChanged = false;
            changes.GetExternalChanges(part->document, information, isChanged);
            changed.push_back(isChanged);
        }
        return changed;
    };
    // The parts are closed and resolved again, and the assembly lists its children anew, which closing forgot.
    const auto openAgain = [&] {
        for (Part* part : parts) {
            core.OnDocumentClosed(part->document);
            const FilePtr file = MakeShared<FileIdentifier>(part->GetPartName());
            Cloud::ResolutionMap resolved;
            OperationError errors;
            core.ResolveDocumentIdentifiers({file}, resolved, errors);
            // Resolving must lead back to the same document, or the parts would go on holding one
            // that is no longer current.
            ASSERT_THAT(resolved[file], ElementsAre(part->document));
        }
        m_factory.GetBasicPartService()
            ->CreateLoadContext(cart.document, /*loadAll=*/false)
            ->RequestChildParts(cart.document, {"wheel.prt"});
        ASSERT_TRUE(Cirrel::Model::DocumentIdentifier::From(cart.document).AreChildrenLoaded());
    };

    // Each turn begins with parts that were last stored by an import: the first by the one above,
    // the second by the save that ends the first turn, which still runs in import mode.
    for (const bool import : {true, false}) {
        SCOPED_TRACE(import ? "another import" : "a save");
        // The import read back neither the stamps that its uploads and the cart's new child changed, nor the checksums
        // that the cloud keeps in place of those sent.
        EXPECT_THAT(changedElsewhere(), ElementsAre(true, true));
        Utils::SetMode(Utils::Mode::Import, import);
        // Until the parts are opened again their old stamps look like a foreign change, so both
        // are refused in either mode.
        EXPECT_THAT(Blamed(Save(parts)), testing::UnorderedElementsAre(cart.path, wheel.path));

        // A failed ASSERT inside the lambda leaves just the lambda; this wrapper stops the test as
        // well.
        ASSERT_NO_FATAL_FAILURE(openAgain());
        EXPECT_THAT(changedElsewhere(), ElementsAre(false, false));
        ASSERT_THAT(Save(parts), IsClean());
    }
    // Three successful saves leave a single child link, not one for each.
    EXPECT_THAT(Stored("cart.prt"), ElementsAre("child wheel: wheel.prt", "file: first"));
}

}  // namespace
}  // namespace Testing
