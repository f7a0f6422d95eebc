#include <map>
#include <span>

#include "platform/data_management/RequestQueue.h"
#include "tests/services/rest_save/RestSaveTest.h"

namespace Testing {
namespace {

/// A save that needs every kind of request, as a plain save and as an import. Each run has parts of its own.
class InterruptedRestSave : public RestSaveTest, public testing::WithParamInterface<bool> {
protected:
    /// Saves an assembly, changes everything about it, and returns the parts of the next save.
    std::vector<Part*> Prepare()
    {
        Utils::SetMode(Utils::Mode::Import, false);
        m_prefix = "run" + std::to_string(++m_run) + "_";
        Part& old = NewPart(Name("old.prt"));
        Part& source = NewPart(Name("source.prt"));
        Part& top = NewPart(Name("top.prt"));
        top.AddChild(old.path, "old");
        top.AddRelation(RelationType::DependsOn, old.path);
        top.AddAssociatedFile(WriteFile("notes.txt", "first"));
        EXPECT_THAT(Save({&top, &old, &source}), IsClean());

        Part& added = NewPart(m_project.id + "/" + Name("folder/") + Name("added.prt"), "new");
        added.AddAssociatedFile(WriteFile("view.jt", "facets"));
        source.SaveAs(WriteFile(Name("copy.prt"), "copied"));
        WriteFile(Name("top.prt"), "second");
        WriteFile("notes.txt", "second");
        top.AddAssociatedFile(WriteFile("loads.dat", "forces"));
        top.children.clear();
        top.relations.clear();
        top.AddChild(added.path, "added");
        top.AddChild(source.path, "copy");
        top.AddRelation(RelationType::DerivedFrom, added.path);

        Utils::SetMode(Utils::Mode::Import, GetParam());
        m_cloud.ClearRequests();
        return {&top, &added, &source};
    }

    void ExpectEverythingStored()
    {
        // When its look-up fails, an attachment is added beside the one that it would have replaced.
        Facts top = Stored(Name("top.prt"));
        std::erase(top, "attached notes.txt: first");
        EXPECT_THAT(top, ElementsAre("attached loads.dat: forces", "attached notes.txt: second",
                                     "child added: " + Name("added.prt"), "child copy: " + Name("copy.prt"),
                                     "file: second", "link DerivedFrom: " + Name("added.prt")));
        EXPECT_THAT(Stored(Name("added.prt")), ElementsAre("file: new", "related view.jt: facets"));
        EXPECT_THAT(Stored(Name("copy.prt")), ElementsAre("file: copied"));
    }

    /// Runs the save undisturbed.
    std::map<std::string, int> CountRequestsByEndpoint()
    {
        EXPECT_THAT(Save(Prepare(), SaveKind::SaveAs), IsClean());
        ExpectEverythingStored();

        std::map<std::string, int> counts;
        for (const auto& request : m_cloud.Requests()) {
            ++counts[request.endpoint];
        }
        return counts;
    }

    void FailEachRequestInTurn(const Fault& fault)
    {
        for (const auto& [endpoint, count] : CountRequestsByEndpoint()) {
            for (int nth = 1; nth <= count; ++nth) {
                SCOPED_TRACE(endpoint + " " + std::to_string(nth));
                const std::vector<Part*> parts = Prepare();
                const auto scripted = m_cloud.Script({.endpoint = endpoint, .nth = nth}, fault);

                if (!Save(parts, SaveKind::SaveAs).HasAnyErrors(Severity::Error)) ExpectEverythingStored();
                ASSERT_EQ(scripted.Fired(), 1);
                EXPECT_THAT(Stored(Name("source.prt")), ElementsAre("file: first"));
            }
        }
    }

    std::string Name(const std::string& name) const { return m_prefix + name; }

private:
    int m_run = 0;
    std::string m_prefix;
};

TEST_P(InterruptedRestSave, ByAFailureStatusReportsItOrHasStoredEverything)
{
    FailEachRequestInTurn(Fault::Status(500));
}

TEST_P(InterruptedRestSave, ByErrorRecordsInAResultReportsThemOrHasStoredEverything)
{
    FailEachRequestInTurn(Fault::WithJson(200, Json::parse(R"({"results": [
        {"errors": [{"errorCode": "INTERNAL_ERROR", "errorData": [{"message": "scripted"}]}]}]})")));
}

TEST_P(InterruptedRestSave, ByBareErrorRecordsReportsThemOrHasStoredEverything)
{
    FailEachRequestInTurn(Fault::WithJson(200, Json::parse(R"({"errors": [{"errorCode": "INTERNAL_ERROR"}]})")));
}

TEST_P(InterruptedRestSave, ByTheHostLeavesNoRequestRunning)
{
    for (std::size_t phases = 1; phases <= ExampleHost::kSavePhases.size(); ++phases) {
        const std::vector<Part*> parts = Prepare();
        EXPECT_THAT(SaveParts(*m_factory.GetSaveService(), {parts.begin(), parts.end()}, SaveKind::SaveAs,
                              std::span(ExampleHost::kSavePhases).first(phases)),
                    IsClean());

        // The sanitizers catch a request that still reads a part.
        const std::size_t sent = m_cloud.Count();
        m_parts.clear();
        DataManagement::Services::MultiThreadedRequestQueue::GetInstance()->Drain();
        EXPECT_EQ(m_cloud.Count(), sent) << "after " << phases << " phases";
    }
}

INSTANTIATE_TEST_SUITE_P(, InterruptedRestSave, testing::Bool(),
                         [](const auto& instance) { return instance.param ? "Import" : "Save"; });

}  // namespace
}  // namespace Testing
