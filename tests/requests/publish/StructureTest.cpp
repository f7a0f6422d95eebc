/*
 * Adds and removes child occurrences of a parent design and checks that the cloud's structure and
 * the local document still agree afterwards. The tests build occurrences, publish them as one set
 * to add and one to remove, and compare both sides by relation urn. What is to be removed comes
 * from the document itself after an earlier publish. Further tests cover the batches, answers that
 * confirm nothing, and children of other containers, which need a reference before they are added.
 */
#include "Cirrel_Services_Requests_AddReferenceRequestEntry.h"
#include "Cirrel_Services_Requests_CreateOrUpdateStructureRequestEntry.h"
#include "PublishTest.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"

namespace Testing {
namespace {

using namespace testing;
using Cirrel::Model::ChildComponent;
using Cirrel::Model::ChildComponentPtr;
using Cirrel::Model::ChildComponentSet;
using Cirrel::Model::DocumentIdentifier;
using Cirrel::Session::DocumentManager;
using Requests::CreateOrUpdateStructureRequestEntry;

class StructureTest : public PublishTest {
protected:
    // The comparison in ExpectDocumentInStep reads the name with at(), so a child without this
    // property would make it throw.
    static ChildComponentPtr Occurrence(const DocumentPtr& child, const std::string& name)
    {
        return MakeShared<ChildComponent>(nullptr, child, "", TextMap{{"name", name}});
    }

    // All are of the same bolt and differ only by name: a count of 2 and the prefix "new" give
    // new0 and new1. Sets that are to coexist take different prefixes.
    ChildComponentSet Occurrences(int count, const std::string& prefix) const
    {
        ChildComponentSet occurrences;
        for (int i = 0; i < count; ++i) {
            occurrences.insert(Occurrence(m_bolt, prefix + std::to_string(i)));
        }
        return occurrences;
    }

    OperationError Publish(const ChildComponentSet& added, const ChildComponentSet& removed = {}) const
    {
        return RunEntry<CreateOrUpdateStructureRequestEntry>(m_document, added, removed);
    }

    // Builds a new set, so a publish that drops children from the document does not change the set
    // it was given.
    ChildComponentSet Known() const
    {
        const auto children = DocumentIdentifier::From(m_document).GetChildren();
        return {children.begin(), children.end()};
    }

    // Maps each relation urn to the child's urn and name on both sides, so a missing, extra or
    // mixed-up child shows as a difference. The count is needed too, since two empty maps would be
    // equal.
    void ExpectDocumentInStep(std::size_t count) const
    {
        std::map<std::string, std::string> stored;
        std::map<std::string, std::string> known;
        for (const auto& child : Stored().children) {
            stored[child.relationUrn] = child.urn + child.properties.at("name");
        }
        for (const auto& child : DocumentIdentifier::From(m_document).GetChildren()) {
            known[child->GetRelationUrn().str()] =
                (child->GetChildDocument()->GetRevisionUrn() + child->GetProperties().at("name")).str();
        }
        EXPECT_EQ(known, stored);
        EXPECT_EQ(stored.size(), count);
    }

    // The container's context is registered first, because the identifier is built on it. The
    // document is filed under the design's own urn, with the master's urn beside it.
    DocumentPtr AddPartIn(const LocalCloud::Container& container, const std::string& name)
    {
        const auto design = m_cloud.AddDesign(container, {.fileName = name});
        auto* manager = DocumentManager::GetInstance();
        const ContextPtr context = manager->AddDocumentContext(container.space, container.id, container.type);
        return manager->AddDocumentIdentifier(design.urn, {context, design.master.urn, name});
    }

    const DocumentPtr m_bolt = AddPart("bolt.prt");
};

TEST_F(StructureTest, SendsTheBodiesThatTheBackEndReads)
{
    EXPECT_THAT(Publish({Occurrence(m_bolt, "left")}), IsClean());
    ExpectBody("addChildren", R"({"childrenInfos": [{"childDesignRevUrn": ")" + m_bolt->GetRevisionUrn().str() + R"(",
        "parentDesignRevUrn": "$revision", "relationProperties": {"name": "left"}}], "outputProperties": ["name"]})");

    // Read before the removal, after which the cloud no longer lists the child.
    const std::string relation = Stored().children.at(0).relationUrn;
    EXPECT_THAT(Publish({}, Known()), IsClean());
    ExpectBody("removeChildren", R"({"childrenInfos": [
        {"parentDesignRevUrn": "$revision", "designChildRelationUrn": ")" +
                                     relation + R"("}]})");
    ExpectDocumentInStep(0);
}

TEST_F(StructureTest, AddsInBatchesOf25BeforeItRemoves)
{
    EXPECT_THAT(Publish(Occurrences(25, "old")), IsClean());
    EXPECT_THAT(Publish(Occurrences(60, "new"), Known()), IsClean());

    std::vector<std::string> batches;
    for (const auto& request : m_cloud.Requests()) {
        batches.push_back(request.endpoint + " " + std::to_string(request.json.at("childrenInfos").size()));
    }
    // The first entry is the earlier publish. The 60 new ones go as 25, 25 and 10, and only then
    // are the 25 old ones removed.
    EXPECT_THAT(batches, ElementsAre("addChildren 25", "addChildren 25", "addChildren 25", "addChildren 10",
                                     "removeChildren 25"));
    ExpectDocumentInStep(60);
}

TEST_F(StructureTest, AFailedBatchDoesNotStopTheOthers)
{
    Publish(Occurrences(3, "old"));
    // Hits the first batch only. Of the 30 new occurrences the 25 in it are lost and the other 5
    // arrive, and the 3 old ones are still removed, which leaves 5.
    m_cloud.Script({.endpoint = "addChildren"}, Fault::Status(500));

    EXPECT_THAT(List(Publish(Occurrences(30, "new"), Known())), ElementsAre(Filed{"AddChildDesignRequestEntry", 500}));
    ExpectDocumentInStep(5);
}

TEST_F(StructureTest, ChildrenThatCannotBeAddedLeaveTheRestOfTheirBatchInStep)
{
    // The document manager knows this child, but the cloud has no design with its urn.
    const DocumentPtr unknown =
        DocumentManager::GetInstance()->AddDocumentIdentifier("urn:gone", {m_context, "u", "g"});
    for (const DocumentPtr& child : {DocumentPtr(), unknown}) {
        // Each round adds five good occurrences beside the bad one. The prefixes keep the rounds
        // apart, so ten remain in the end.
        ChildComponentSet added = Occurrences(5, child ? "a" : "b");
        added.insert(Occurrence(child, "lost"));
        EXPECT_THAT(Publish(added), HasError());
    }
    ExpectDocumentInStep(10);
}

TEST_F(StructureTest, AnAnswerThatConfirmsNothingIsAnError)
{
    Publish(Occurrences(1, "old"));
    for (const Fault& fault : {Results("[]"), Results("[{}, {}]"), Results(R"([{"data": [{}]}])"),
                               Results(R"([{"data": {"operationInfo": {"status": "Failure"}}}])"),
                               Fault::Status(200, "<html>"), Fault::WithJson(202, Json::object())}) {
        // Twice, once for the addition and once for the removal. Neither is taken as done, so the
        // old child stays on both sides and the new one appears on neither.
        m_cloud.Script({.times = 2}, fault);
        EXPECT_THAT(List(Publish(Occurrences(1, "new"), Known())),
                    ElementsAre(Filed{"AddChildDesignRequestEntry", ErrorCode::Internal},
                                Filed{"RemoveChildDesignRequestEntry", ErrorCode::Internal}));
        ExpectDocumentInStep(1);
    }

    // The status is compared without regard to case. The scripted answer replaces the cloud's own
    // work, so only the document is looked at afterwards.
    m_cloud.Script({}, Results(R"([{"data": {"operationInfo": {"status": "sUCCESS"}}}])"));
    EXPECT_THAT(Publish({}, Known()), IsClean());
    EXPECT_THAT(Known(), IsEmpty());
}

TEST_F(StructureTest, ReferencesChildrenOfOtherContainersFirst)
{
    const auto library = m_cloud.AddProject("space", "Library", "a-library");
    const DocumentPtr nut = AddPartIn(library, "nut.prt");
    const DocumentPtr pin = AddPartIn(m_cloud.AddProject("space", "Pins", "b-pins"), "pin.prt");
    const auto folder = m_cloud.AddFolder(m_project, "bought");
    // The references are to land in this folder, which the body below names as
    // targetParentFolderId.
    m_context->SetParentFolder(folder.id);

    EXPECT_THAT(Publish({Occurrence(nut, "1"), Occurrence(nut, "2"), Occurrence(pin, "3"), Occurrence(m_bolt, "4")}),
                IsClean());

    // Three occurrences come from two other containers, so there are two references. The bolt lies
    // in the parent's own project and needs none.
    EXPECT_THAT(Endpoints(), ElementsAre("addReferenceToProject", "addReferenceToProject", "addChildren"));
    // The nut is listed once although it occurs twice.
    EXPECT_EQ(m_cloud.Requests().front().json, Json({{"targetParentFolderId", folder.id},
                                                     {"urns", Json::array({nut->GetRevisionUrn().str()})},
                                                     {"sourceProjectId", library.id}}));
    ExpectDocumentInStep(4);
}

TEST_F(StructureTest, AHomeTakesItsReferencesByAPathOfItsOwn)
{
    const DocumentPtr parent = AddPartIn(m_cloud.AddHome("space", "alice"), "sketch.prt");
    const ChildComponentSet added{Occurrence(m_bolt, "1")};

    EXPECT_THAT(RunEntry<CreateOrUpdateStructureRequestEntry>(parent, added, ChildComponentSet()), IsClean());
    EXPECT_EQ(m_cloud.Requests().front().target, "/home/space/addReferenceToHome");
    // Asks the cloud directly, since ExpectDocumentInStep looks at the fixture's document and not
    // at this parent.
    EXPECT_EQ(m_cloud.GetDesign("sketch.prt").children.size(), 1U);
}

TEST_F(StructureTest, AFailedReferenceShowsOnlyInWhatTheBackEndSaysOfTheChild)
{
    const DocumentPtr nut = AddPartIn(m_cloud.AddProject("space", "Library"), "nut.prt");
    const LocalCloud::When reference{.endpoint = "addReferenceToProject"};

    // A failed reference is not an error in itself. The first child fails because the cloud cannot
    // reach it, the second gets its reference, and the third is added although the reference fails
    // again, as the nut is already referenced. Two children remain.
    m_cloud.Script(reference, Fault::Status(500));
    EXPECT_THAT(Publish({Occurrence(nut, "unreachable")}), HasError());
    EXPECT_THAT(Publish({Occurrence(nut, "referenced")}), IsClean());
    m_cloud.Script(reference, Fault::Status(500));
    EXPECT_THAT(Publish({Occurrence(nut, "still reachable")}), IsClean());
    ExpectDocumentInStep(2);
}

TEST_F(StructureTest, SendsNothingWithoutAParentOrWithoutDocumentsToReference)
{
    EXPECT_THAT(RunEntry<CreateOrUpdateStructureRequestEntry>(nullptr, Occurrences(1, "a"), ChildComponentSet()),
                HasError());
    // An entry with nothing to reference ends without an error and without a request.
    EXPECT_THAT(RunEntry<Requests::AddReferenceRequestEntry>(m_context, DocumentSet{m_bolt}, "elsewhere"), IsClean());
    EXPECT_EQ(m_cloud.Count(), 0U);
}

TEST_F(StructureTest, KeepsTenThousandOccurrencesInStep)
{
    // In batches of 25 this makes 400 requests, and each occurrence must end up with its own
    // relation urn.
    EXPECT_THAT(Publish(Occurrences(10'000, "bolt")), IsClean());
    ExpectDocumentInStep(10'000);
}

}  // namespace
}  // namespace Testing
