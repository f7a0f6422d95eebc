#include <chrono>
#include <ostream>
#include <thread>

#include "examples/host/Assembly.h"
#include "platform/model/DocumentIdentifier.h"
#include "tests/services/rest_save/RestSaveTest.h"

namespace Testing {
namespace {

using Cirrel::Model::DocumentIdentifier;
using testing::UnorderedElementsAre;

class RestSave : public RestSaveTest {
protected:
    DocumentPtr FindDocument(const UString& path)
    {
        return m_factory.GetCoreService()->GetDocumentIdentifier(MakeShared<FileIdentifier>(path));
    }
};

TEST_F(RestSave, StoresAnAssemblyAndThenOnlyItsChanges)
{
    Part& wheel = NewPart("wheel.prt", "round");
    Part& axle = NewPart("axle.prt");
    Part& cart = NewPart("cart.prt");
    cart.AddChild(wheel.path, "left");
    cart.AddChild(wheel.path, "right");
    cart.AddChild(axle.path, "axle");
    cart.AddRelation(RelationType::DependsOn, wheel.path);
    cart.AddRelation(RelationType::DependsOn, wheel.path);
    cart.AddRelation(RelationType::DerivedFrom, axle.path);
    cart.AddAssociatedFile(WriteFile("notes.txt", "draft"));

    ASSERT_THAT(Save({&cart, &wheel, &axle}), IsClean());
    EXPECT_THAT(Stored("wheel.prt"), ElementsAre("file: round"));
    EXPECT_THAT(Stored("cart.prt"), ElementsAre("attached notes.txt: draft", "child axle: axle.prt",
                                                "child left: wheel.prt", "child right: wheel.prt", "file: first",
                                                "link DependsOn: wheel.prt", "link DerivedFrom: axle.prt"));
    EXPECT_EQ(m_cloud.Count("listSecondaries"), 0);

    Part& seat = NewPart("seat.prt");
    WriteFile("cart.prt", "second");
    WriteFile("notes.txt", "final");
    cart.children.pop_back();
    cart.AddChild(seat.path, "seat");
    cart.relations.erase(RelationType::DerivedFrom);
    cart.AddRelation(RelationType::DependsOn, seat.path);

    const Facts changed{"attached notes.txt: final", "child left: wheel.prt", "child right: wheel.prt",
                        "child seat: seat.prt",      "file: second",          "link DependsOn: seat.prt",
                        "link DependsOn: wheel.prt"};
    ASSERT_THAT(Save({&cart, &seat}), IsClean());
    EXPECT_EQ(Stored("cart.prt"), changed);

    m_cloud.ClearRequests();
    ASSERT_THAT(Save({&cart, &seat, &wheel}), IsClean());
    EXPECT_EQ(Stored("cart.prt"), changed);
    for (const char* endpoint : {"addChildren", "removeChildren", "createRelations", "deleteRelations"}) {
        EXPECT_EQ(m_cloud.Count(endpoint), 0) << endpoint;
    }
}

TEST_F(RestSave, WhatWasSavedCanBeOpenedChangedAndSavedAgain)
{
    // Here the file of an assembly holds the name of its child.
    const auto readChildNames = [](const UString& path) {
        const UString content = ReadFile(path.str());
        return content.ends_with(".prt") ? ExampleHost::ChildNames{content} : ExampleHost::ChildNames{};
    };
    Part& gear = NewPart("gear.prt", std::string("\0teeth\xff", 7));
    Part& drive = NewPart("drive.prt", "gear.prt");
    Part& cart = NewPart("cart.prt", "drive.prt");
    drive.AddChild(gear.path, "gear");
    drive.AddRelation(RelationType::DependsOn, gear.path);
    drive.AddAssociatedFile(WriteFile("notes.txt", "draft"));
    drive.AddAssociatedFile(WriteFile("view.jt", "facets"));
    cart.AddChild(drive.path, "drive");
    ASSERT_THAT(Save({&cart, &drive, &gear}), IsClean());
    for (const Part& part : m_parts) {
        m_factory.GetCoreService()->OnDocumentClosed(part.document);
    }

    const auto opened = ExampleHost::OpenAssembly(m_factory, FileIdentifier("cart.prt"), true, readChildNames);
    ASSERT_EQ(opened.parts.size(), m_parts.size());
    for (std::size_t i = 0; const Part* part : {&cart, &drive, &gear}) {
        EXPECT_NE(opened.parts[i].path, part->path);
        EXPECT_EQ(ReadFile(opened.parts[i++].path.str()), ReadFile(part->path.str()));
    }

    Part reopened(opened.parts[1].document);
    reopened.AddChild(opened.parts[2].path, "gear");
    reopened.AddChild(opened.parts[2].path, "spare");
    reopened.AddRelation(RelationType::DependsOn, opened.parts[2].path);
    reopened.associatedFiles = drive.associatedFiles;
    ASSERT_THAT(Save({&reopened}), IsClean());
    EXPECT_THAT(Stored("drive.prt"),
                ElementsAre("attached notes.txt: draft", "child gear: gear.prt", "child spare: gear.prt",
                            "file: gear.prt", "link DependsOn: gear.prt", "related view.jt: facets"));
}

TEST_F(RestSave, LeavesTheDocumentAsTheCloudHasIt)
{
    Part& gear = SavedPart("Gear.prt");

    const auto design = m_cloud.GetDesign("Gear.prt");
    ASSERT_EQ(FindDocument(gear.path), gear.document);
    const auto& document = DocumentIdentifier::From(gear.document);
    EXPECT_EQ(document.GetContextInfo(), m_context);
    EXPECT_EQ(document.GetRevisionUrn(), design.urn);
    EXPECT_EQ(document.GetRevisionConsistencyStamp(), design.stamp);
    EXPECT_EQ(document.GetDocumentConsistencyStamp(), design.master.stamp);
    EXPECT_EQ(document.GetFileCheckSum(), design.master.md5);
    EXPECT_EQ(document.GetOwner(), "alice");
    EXPECT_EQ(document.GetCategory(), "Part");
    EXPECT_EQ(document.GetName(), "Gear");
    EXPECT_EQ(gear.dateModified, document.GetDateModified());
    EXPECT_NE(gear.dateModified, date_s{});
}

/// A link that a save gives an assembly, and the request that stores it.
struct NewLink {
    const char* name;
    const char* endpoint;
    void (*add)(Part& assembly, const UString& path);
    const char* stored;  ///< What the cloud holds of it.
};

std::ostream& operator<<(std::ostream& out, const NewLink& link)
{
    return out << link.name;
}

class RestSaveOfANewLink : public RestSave, public testing::WithParamInterface<NewLink> {};

TEST_P(RestSaveOfANewLink, EndsWithTheStampsThatTheLinkGaveTheAssembly)
{
    const NewLink& link = GetParam();
    Part& wheel = SavedPart("wheel.prt");
    Part& cart = SavedPart("cart.prt");
    link.add(cart, wheel.path);
    WriteFile("cart.prt", "second");

    // The cloud acts on the new link late: once the cart's stamps have been read, if they are read before it has,
    // and otherwise after a while.
    constexpr std::chrono::milliseconds kAWhile{500};
    const auto held = m_cloud.Script({.endpoint = link.endpoint}, Fault::Hold());
    const std::string urn = m_cloud.GetDesign("cart.prt").urn;
    m_cloud.Script({.endpoint = "getDesignRevisions",
                    .matches =
                        [urn](const auto& request) {
                            return request.json["urns"] == Json::array({urn}) &&
                                   request.json["outputProperties"] == Json::array({"consistencyStamp"});
                        }},
                   Fault::EditJson([held](Json&) { held.Release(); }));
    const std::jthread lateCloud([held, kAWhile] {
        if (held.WaitUntilFired()) std::this_thread::sleep_for(kAWhile);
        held.Release();
    });

    ASSERT_THAT(Save({&cart}), IsClean());
    EXPECT_EQ(held.Fired(), 1);
    EXPECT_EQ(DocumentIdentifier::From(cart.document).GetRevisionConsistencyStamp(),
              m_cloud.GetDesign("cart.prt").stamp);
    WriteFile("cart.prt", "third");
    ASSERT_THAT(Save({&cart}), IsClean());
    EXPECT_THAT(Stored("cart.prt"), UnorderedElementsAre(link.stored, "file: third"));
}

const NewLink kNewLinks[] = {
    {"Child", "addChildren", [](Part& cart, const UString& wheel) { cart.AddChild(wheel, "wheel"); },
     "child wheel: wheel.prt"},
    {"Relation", "createRelations",
     [](Part& cart, const UString& wheel) { cart.AddRelation(RelationType::DependsOn, wheel); },
     "link DependsOn: wheel.prt"},
};

INSTANTIATE_TEST_SUITE_P(, RestSaveOfANewLink, testing::ValuesIn(kNewLinks),
                         [](const auto& instance) { return instance.param.name; });

TEST_F(RestSave, TheKindOfSaveDecidesWhatIsARelatedFile)
{
    Part& gear = NewPart("gear.prt");
    Part& shaft = NewPart("shaft.prt");
    for (Part* part : {&gear, &shaft}) {
        part->AddAssociatedFile(WriteFile("view.jt", "facets"));
        part->AddAssociatedFile(WriteFile("undo.tmp", "scratch"));
    }

    ASSERT_THAT(Save({&gear}), IsClean());
    ASSERT_THAT(Save({&shaft}, SaveKind::Attachments), IsClean());
    EXPECT_THAT(Stored("gear.prt"), ElementsAre("file: first", "related view.jt: facets"));
    EXPECT_THAT(Stored("shaft.prt"), ElementsAre("attached view.jt: facets", "file: first"));
}

TEST_F(RestSave, PublishesOnlyWhatItMay)
{
    Part& wheel = SavedPart("wheel.prt");
    Part& cart = NewPart("cart.prt");
    Part& secret = NewPart("secret.prt");
    for (Part* part : {&cart, &secret}) {
        part->AddChild(wheel.path, "wheel");
        part->AddRelation(RelationType::DependsOn, wheel.path);
        part->AddRelation(RelationType::Unknown, wheel.path);
    }
    secret.excludedFromPublish = true;

    ASSERT_THAT(Save({&secret}), IsClean());
    EXPECT_THAT(Stored("secret.prt"), ElementsAre("file: first"));

    const ScopedEnvironment withoutStructure("TOLM_CLOUD_PUBLISH_PARENT_CHILD", std::nullopt);
    ASSERT_THAT(Save({&cart}), IsClean());
    EXPECT_THAT(Stored("cart.prt"), ElementsAre("file: first", "link DependsOn: wheel.prt"));
}

TEST_F(RestSave, KeepsTheLinksToAFileThatItCannotPlace)
{
    Part& wheel = SavedPart("wheel.prt");
    Part& axle = SavedPart("axle.prt");
    Part& cart = NewPart("cart.prt");
    for (const Part* target : {&wheel, &axle}) {
        cart.AddChild(target->path, target->GetPartName());
        cart.AddRelation(RelationType::DependsOn, target->path);
    }
    ASSERT_THAT(Save({&cart}), IsClean());

    // The axle goes, and the host has found the wheel somewhere else.
    cart.children.clear();
    cart.relations.clear();
    cart.AddChild("/elsewhere/Wheel.prt", "wheel.prt");
    cart.AddRelation(RelationType::DependsOn, "/elsewhere/Wheel.prt");

    ASSERT_THAT(Save({&cart}), IsClean());
    EXPECT_THAT(Stored("cart.prt"),
                ElementsAre("child wheel.prt: wheel.prt", "file: first", "link DependsOn: wheel.prt"));
    EXPECT_THAT(m_log.Text(),
                testing::HasSubstr("Failed to get child document /elsewhere/Wheel.prt for parent cart.prt\n"));
}

TEST_F(RestSave, SaveAsMakesNewDesignsAndLeavesTheSourcesAlone)
{
    Part& wheel = NewPart("wheel.prt");
    Part& cart = NewPart("cart.prt");
    cart.AddChild(wheel.path, "wheel");
    ASSERT_THAT(Save({&cart, &wheel}), IsClean());
    const auto sources = m_cloud.Designs(m_project);

    wheel.SaveAs(WriteFile("tyre.prt", "rubber"));
    cart.SaveAs(WriteFile("wagon.prt", "bigger"));
    cart.children.front().partSpec = wheel.path;
    cart.AddAssociatedFile(WriteFile("notes.txt", "copy"));
    ASSERT_THAT(Save({&cart, &wheel}, SaveKind::SaveAs), IsClean());

    EXPECT_EQ(m_cloud.Count("saveAsDesigns"), 1);
    EXPECT_THAT(Stored("tyre.prt"), ElementsAre("file: rubber"));
    EXPECT_EQ(FindDocument(cart.path), cart.document);
    EXPECT_EQ(DocumentIdentifier::From(cart.document).GetCategory(), "Assembly");

    WriteFile("wagon.prt", "biggest");
    ASSERT_THAT(Save({&cart}), IsClean());
    EXPECT_THAT(Stored("wagon.prt"), ElementsAre("attached notes.txt: copy", "child wheel: tyre.prt", "file: biggest"));
    EXPECT_THAT(m_cloud.Designs(m_project), testing::IsSupersetOf(sources));
}

TEST_F(RestSave, ACopyInheritsTheDescriptionThatWasSavedLast)
{
    Part& gear = NewPart("gear.prt");
    for (const char* description : {"Cast", "Forged"}) {
        gear.SetAttribute("DESIGN_PART_DESC", description);
        ASSERT_THAT(Save({&gear}), IsClean());
    }
    gear.SaveAs(WriteFile("pinion.prt", "smaller"));

    ASSERT_THAT(Save({&gear}, SaveKind::SaveAs), IsClean());
    EXPECT_EQ(m_cloud.GetDesign("pinion.prt").properties.at("description"), "Forged");
}

TEST_F(RestSave, SaveAsOfAPartWithoutADesignCreatesOneAtTheTarget)
{
    struct StillAtItsSource : Part {
        using Part::Part;
        UString GetFileName() const override { return GetSourceFilePath(); }
    } part(WriteFile("local.prt", "old"));
    part.SaveAs(WriteFile("shared.prt", "new"));

    ASSERT_THAT(SaveParts(*m_factory.GetSaveService(), {&part}, SaveKind::SaveAs), IsClean());
    EXPECT_THAT(Stored("shared.prt"), ElementsAre("file: new"));
    EXPECT_EQ(FindDocument(part.path), part.document);
    EXPECT_EQ(FindDocument(part.GetSourceFilePath()), nullptr);
}

}  // namespace
}  // namespace Testing
