/*
 * Breaks one save at every point where it talks to the connector, and also abandons it after each
 * of its phases. A run prepares fresh files and parts, saves them with one reply spoiled, and then
 * demands either a reported error or the complete result in the cloud. The run number in the file
 * names keeps what a broken run left behind away from the next.
 */
#include <deque>
#include <set>

#include "tests/services/connector_save/ConnectorSaveTest.h"

namespace Testing {
namespace {

using namespace testing;

/// One save with a part of every sort. Each run has files of its own, so that none depends on an earlier one.
class InterruptedSaveTest : public EitherStorageTest {
protected:
    void PrepareRun(SaveKind kind)
    {
        ++m_run;
        m_parts.clear();
        Part& fresh = m_parts.emplace_back(Write(Name("fresh.prt"), "new"));
        // Gives the new part something to discard. A left-over side file would refuse the part
        // instead, so that storage gets none.
        if (!UsesSideFiles()) m_connector.SetDataObject({fresh.path.str()}, "left over");

        Part& changed = Open("changed.prt");
        Write(Name("changed.prt"), "new");
        changed.saveKind = kind == SaveKind::Attachments ? kind : SaveKind::Save;
        changed.AddChild(fresh.path, "child");
        changed.AddRelation(RelationType::DependsOn, fresh.path);
        // Only a command of its own can attach a text file.
        changed.AddAssociatedFile(Write(kind == SaveKind::Attachments ? "notes.txt" : "loads.dat", "attached"));

        if (kind == SaveKind::SaveAs) {
            Open("copied.prt").SaveAs(Write(Name("copy.prt"), "new"));
            Open("revised.prt").Revise(Write(Name("revision.prt"), "new"));
        }
        // Seeding also talks to the connector. Clearing here makes the first word received belong
        // to the save.
        m_connector.ClearReceived();
    }

    Parts AllParts()
    {
        Parts parts;
        for (Part& part : m_parts) {
            parts.push_back(&part);
        }
        return parts;
    }

    void ExpectAllStored(SaveKind kind)
    {
        for (const Part& part : m_parts) {
            // After SaveAs or Revise the path of a part is its target, so this reads the new
            // design and not the source, which stays "old".
            EXPECT_EQ(m_connector.GetDesign(part.path.str()).content, "new") << part.path;
        }
        EXPECT_THAT(Stored(Name("changed.prt")).children, SizeIs(1));
        EXPECT_THAT(Stored(Name("changed.prt")).relations, SizeIs(1));
        EXPECT_THAT(StoredAttachments(Name("changed.prt")), ElementsAre(Pair(_, "attached")));
        if (kind == SaveKind::SaveAs) {
            // A revision belongs to the design it was made from, so both share one design URN.
            EXPECT_EQ(Stored(Name("revision.prt")).designUrn, Stored(Name("revised.prt")).designUrn);
        }
    }

    /// Returns the commands whose failure was reported.
    std::set<std::string> FailEachCommandInTurn(SaveKind kind, const std::string& reply)
    {
        std::set<std::string> reported;
        // The loop needs no count of commands: a save that sends 12 runs 13 times, and in the last
        // run the script does not fire. That run must store everything, and an error in it is
        // filed as "no command".
        for (std::size_t n = 1;; ++n) {
            PrepareRun(kind);
            const auto script = m_connector.ScriptNthReply(static_cast<int>(n), reply);
            const OperationError errors = Save(AllParts(), kind);
            // Removes a script that did not fire before anything else can trigger it.
            m_connector.ClearScripts();

            const bool fired = m_connector.TimesFired(script) > 0;
            // Words are counted from 0 and replies from 1, so the spoiled command is at n - 1.
            const std::string command = fired ? m_connector.ReceivedWords().at(n - 1) : "no command";
            SCOPED_TRACE(command + " answered with " + reply);
            if (errors.HasAnyErrors(Severity::Error)) {
                reported.insert(command);
            } else {
                ExpectAllStored(kind);
            }
            if (!fired) return reported;
        }
    }

    std::string Name(const std::string& name) const { return std::to_string(m_run) + name; }

private:
    Part& Open(const std::string& name) { return m_parts.emplace_back(SeedDocument(Name(name), "old")); }

    int m_run = 0;
    // A deque, because PrepareRun holds references to parts while it appends more, and a vector
    // could move them.
    std::deque<Part> m_parts;
};

INSTANTIATE_TEST_SUITE_P(, InterruptedSaveTest, kStorages, NameStorage);

TEST_P(InterruptedSaveTest, WhicheverCommandFailsTheSaveReportsAnErrorOrHasStoredEverything)
{
    // A plain refusal, a refusal that names an id, and an answer that is not complete JSON.
    for (const std::string& reply : {ErrorReply(Refusal::Failed), ErrorReply(Refusal::Failed, {"some id"}),
                                     std::string("{\"Errors\": [cut off")}) {
        const auto ofSaveAs = FailEachCommandInTurn(SaveKind::SaveAs, reply);
        // These commands must be among the reported ones, or the loop could pass without having
        // broken anything that matters.
        EXPECT_THAT(ofSaveAs, IsSupersetOf({"SAVEAS", "REVISE", kTransaction}));
        EXPECT_THAT(ofSaveAs, Not(Contains("no command")));

        const auto ofAttachments = FailEachCommandInTurn(SaveKind::Attachments, reply);
        EXPECT_THAT(ofAttachments, IsSupersetOf({"ADDATTACHMENT", kTransaction}));
        EXPECT_THAT(ofAttachments, Not(Contains("no command")));
    }
}

TEST_P(InterruptedSaveTest, AnAbandonedSaveStoresNothingBeforeItsCommit)
{
    bool committed = false;
    for (std::size_t count = 1; count <= kSavePhases.size(); ++count) {
        SCOPED_TRACE(count);
        PrepareRun(SaveKind::SaveAs);
        const auto phases = std::span(kSavePhases).first(count);
        // Stays true once a run has included the commit, since longer runs include it too.
        committed = committed || phases.back() == &Cloud::ISaveService::Commit;

        EXPECT_THAT(ExampleHost::SaveParts(m_service, AllParts(), SaveKind::SaveAs, phases), IsClean());

        EXPECT_EQ(Stored(Name("changed.prt")).content, committed ? "new" : "old");
        EXPECT_EQ(m_connector.FindDesign(InProject(Name("fresh.prt"))).has_value(), committed);
    }
}

}  // namespace
}  // namespace Testing
