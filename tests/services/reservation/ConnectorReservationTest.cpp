/*
 * Checks that the reservation service and the connector agree on who holds a document through
 * check-out, check-in and version locks. Each test starts with two free documents, changes locks
 * through the service or behind its back, and compares both sides with ExpectHeld. Scripted
 * replies take the place of a command's effect, so the connector's own locks stay as they were.
 * The manual or automatic flag decides which check-outs the service records as its own to undo.
 */
#include <nlohmann/json.hpp>

#include "platform/model/DocumentIdentifier.h"
#include "tests/support/module/ConnectorTest.h"

namespace Testing {
namespace {

using Cirrel::Model::DocumentIdentifier;
using LocalConnector::ErrorReply;
using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr bool kManual = true;
constexpr bool kAutomatic = false;
constexpr auto kFailed = LocalConnector::ErrorCode::Failed;
constexpr int kHostLockedByOtherUser = 4520001;
constexpr auto kLock = "LOCKDESIGNREVISIONS";
constexpr auto kUnlock = "UNLOCKDESIGNREVISIONS";
constexpr auto kQueueUnlock = "QUEUEUNLOCKDESIGNREVISIONS";
constexpr auto kLockVersion = "LOCKOBJECTSTOCURRENTVERSION";

std::string Path(const DocumentPtr& document)
{
    return document->GetFilePath().str();
}

class ConnectorReservationTest : public ConnectorTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base leaves only the base's function. Without this check the
        // seeding below would go on with a connector that is not ready.
        ASSERT_NO_FATAL_FAILURE(ConnectorTest::SetUp());
        m_gear = SeedDocument("gear.prt");
        m_shaft = SeedDocument("Shaft.prt");
        m_both = {m_gear, m_shaft};
    }

    /// Both the host and the connector count exactly these documents as the user's.
    void ExpectHeld(const DocumentSet& held)
    {
        // Goes through both documents, so an empty set demands that neither is held. A lock of
        // another user counts as not held.
        for (const DocumentPtr& document : m_both) {
            SCOPED_TRACE(document->GetDisplayName());
            EXPECT_EQ(document->IsCheckedOutByCurrentUser(), held.contains(document));
            EXPECT_EQ(m_connector.GetDesign(Path(document)).lockedBy == LocalConnector::kDefaultUser,
                      held.contains(document));
        }
    }

    /// The paths in the last command of that word.
    std::vector<std::string> LastSent(const std::string& command, const char* key)
    {
        // Needs at least one such command since the last clearing. With none the index is out of
        // range and at throws.
        const json request = json::parse(m_connector.Requests(command).at(m_connector.Count(command) - 1));
        std::vector<std::string> paths;
        for (const json& identifier : request.at(key)) {
            paths.push_back(identifier.at("Value"));
        }
        return paths;
    }

    Cloud::IReservationService& m_service = *m_factory.GetReservationService();
    DocumentPtr m_gear;
    DocumentPtr m_shaft;
    Documents m_both;
};

TEST_F(ConnectorReservationTest, ChecksOutAndInWithThePathsInBytewiseOrder)
{
    m_service.CheckOut(m_both, kManual, m_errors);
    EXPECT_THAT(m_errors, IsClean());
    ExpectHeld({m_gear, m_shaft});
    // Capitals sort before small letters by byte value, 'S' being 0x53 and 'g' 0x67, so the shaft
    // comes first although m_both starts with the gear.
    EXPECT_THAT(LastSent(kLock, "DesignIdentifiers"), ElementsAre(Path(m_shaft), Path(m_gear)));
    EXPECT_EQ(json::parse(m_connector.Requests(kLock).at(0))["TimeToLive"], -1);

    m_service.CheckIn(m_both, kManual, m_errors);
    EXPECT_THAT(m_errors, IsClean());
    ExpectHeld({});
    EXPECT_THAT(m_connector.ReceivedWords(), ElementsAre(kLock, kUnlock));
}

TEST_F(ConnectorReservationTest, TheSecondUserIsRefusedUntilTheFirstChecksIn)
{
    m_connector.SetLockHolder(Path(m_gear), "bob");
    // One refusal does not spoil the call: the shaft is checked out all the same, and the gear's
    // document learns who holds it.
    m_service.CheckOut(m_both, kAutomatic, m_errors);
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{Path(m_gear), kHostLockedByOtherUser}));
    EXPECT_EQ(DocumentIdentifier::From(m_gear).GetLockedBy(), "bob");
    EXPECT_THAT(m_service.GetAutomaticallyCheckedOutNames(), ElementsAre("Shaft.prt"));
    ExpectHeld({m_shaft});

    m_connector.SetLockHolder(Path(m_gear), "");
    m_service.CheckOut({m_gear}, kManual, m_errors);
    EXPECT_THAT(m_errors, IsClean());
    ExpectHeld({m_gear, m_shaft});
}

TEST_F(ConnectorReservationTest, AFailedCheckOutChangesNothing)
{
    // A failure without ids, one that names only the gear, and a reply that is no JSON. Even the
    // second must leave the shaft free, since the command as a whole failed.
    for (const std::string& reply : {ErrorReply(kFailed), ErrorReply(kFailed, {Path(m_gear)}), std::string("{")}) {
        m_connector.ScriptReply(kLock, reply);
        m_service.CheckOut(m_both, kManual, m_errors);
        EXPECT_THAT(m_errors, HasError()) << reply;
        ExpectHeld({});
    }
}

TEST_F(ConnectorReservationTest, AnAutomaticCheckInLeavesWhatTheUserCheckedOut)
{
    m_service.CheckOut({m_gear}, kManual, m_errors);
    // The gear is already the user's, so this adds only a notice below the severity of an error
    // and does not turn the manual check-out into an automatic one.
    m_service.CheckOut(m_both, kAutomatic, m_errors);
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{Path(m_gear), ErrorCode::ObjectLocked}));
    EXPECT_FALSE(m_errors.HasAnyErrors(Severity::Error));

    std::vector<SharedPtr<DataManagement::Model::Core::IReservationInformation>> information;
    m_service.GetReservationInformation(m_both, information);
    ASSERT_EQ(information.size(), 2U);
    EXPECT_TRUE(information[0]->IsCheckedOutByCurrentUser());
    EXPECT_FALSE(information[0]->IsAutomaticallyCheckedOut());
    EXPECT_TRUE(information[1]->IsAutomaticallyCheckedOut());

    // Forgets the check-out commands, so that the list below holds only what the check-ins send.
    m_connector.ClearReceived();
    m_service.CheckIn({m_gear}, kAutomatic, m_errors);
    m_service.CheckIn(m_both, kAutomatic, m_errors);
    EXPECT_THAT(m_errors.GetErrors(Path(m_gear)), ElementsAre(ErrorValue{.message = "Cannot check-in"}));
    // One command for two calls: the first names only the gear, which was checked out by hand, and
    // so has nothing to send.
    EXPECT_THAT(m_connector.ReceivedWords(), ElementsAre(kQueueUnlock));
    EXPECT_FALSE(m_service.IsAutomaticallyCheckedOut(m_shaft));
    ExpectHeld({m_gear});
}

TEST_F(ConnectorReservationTest, ADocumentThatARefusalNamesStaysCheckedOut)
{
    // A refusal may name the shaft by path, by path in other capitals, or by either URN, and each
    // must be recognised as the same document.
    for (const UString& id : {m_shaft->GetFilePath(), m_shaft->GetFilePath().to_lower(), m_shaft->GetRevisionUrn(),
                              m_shaft->GetDocumentUrn()}) {
        SCOPED_TRACE(id);
        // From the second round on the shaft is still held, and only the gear has to be taken
        // again.
        m_service.CheckOut(m_both, kManual, m_errors);
        m_connector.SetLockHolder(Path(m_gear), "");  // What the scripted reply stands for.
        m_connector.ScriptReply(kUnlock, ErrorReply(kFailed, {id.str()}));

        m_service.CheckIn(m_both, kManual, m_errors);
        EXPECT_THAT(m_errors, HasError());
        ExpectHeld({m_shaft});
    }
}

TEST_F(ConnectorReservationTest, ACheckInWhoseFailureNamesNoDocumentReleasesNone)
{
    // The first error names the gear but the second names nothing, so it could concern either
    // document. One such error is enough to keep both.
    const json secondWithoutIds{{"Errors", {{{"ErrorCode", 1}, {"Ids", {Path(m_gear)}}}, {{"ErrorCode", 1}}}}};
    // Once is enough for all rounds, because none of the replies releases anything.
    m_service.CheckOut(m_both, kManual, m_errors);

    for (const std::string& reply :
         {ErrorReply(kFailed), ErrorReply(kFailed, {"urn:unknown"}), secondWithoutIds.dump(), std::string("{")}) {
        SCOPED_TRACE(reply);
        m_connector.ScriptReply(kUnlock, reply);
        m_service.CheckIn(m_both, kManual, m_errors);
        EXPECT_THAT(m_errors, HasError());
        ExpectHeld({m_gear, m_shaft});
    }
}

TEST_F(ConnectorReservationTest, ALockLostToAnotherUserIsTheirsAfterTheCheckIn)
{
    m_service.CheckOut(m_both, kManual, m_errors);
    // The lock changes hands in the connector only. The host still counts the gear as the user's
    // until the check-in tells it otherwise.
    m_connector.SetLockHolder(Path(m_gear), "bob");

    m_service.CheckIn(m_both, kManual, m_errors);
    // Filed under the revision URN, whereas a refused check-out is filed under the path.
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{m_gear->GetRevisionUrn().str(), kHostLockedByOtherUser}));
    EXPECT_EQ(DocumentIdentifier::From(m_gear).GetLockedBy(), "bob");
    ExpectHeld({});
}

TEST_F(ConnectorReservationTest, CheckingInAllAutomaticCheckOutsEmptiesTheRecordWhateverHappens)
{
    m_service.CheckOut({m_gear}, kAutomatic, m_errors);
    m_service.CheckInAutomaticallyCheckedOut(m_errors);
    ExpectHeld({});

    m_service.CheckOut(m_both, kAutomatic, m_errors);
    m_connector.ScriptReply(kQueueUnlock, ErrorReply(kFailed));
    m_service.CheckInAutomaticallyCheckedOut(m_errors);
    EXPECT_THAT(m_errors, HasError());
    // The record is emptied although the unlock was refused, so from here on the two documents are
    // still held but no longer count as automatic check-outs.
    EXPECT_THAT(m_service.GetAutomaticallyCheckedOutNames(), IsEmpty());
    ExpectHeld({m_gear, m_shaft});
}

TEST_F(ConnectorReservationTest, AVersionLockIsSentOnceUntilItIsCleared)
{
    m_service.LockObjectsToCurrentVersion(m_both, m_errors);
    // The service remembers what it has locked and sends nothing for a repeated call.
    m_service.LockObjectsToCurrentVersion(m_both, m_errors);
    EXPECT_EQ(m_connector.Count(kLockVersion), 1U);

    m_service.ClearObjectsVersionLocks({m_gear}, m_errors);
    EXPECT_FALSE(m_connector.GetDesign(Path(m_gear)).isVersionLocked);
    EXPECT_TRUE(m_connector.GetDesign(Path(m_shaft)).isVersionLocked);

    // Clearing made the service forget the gear alone, so the shaft is not sent a second time.
    m_service.LockObjectsToCurrentVersion(m_both, m_errors);
    EXPECT_THAT(LastSent(kLockVersion, "ObjectsToLock"), ElementsAre(Path(m_gear)));
    EXPECT_THAT(m_errors, IsClean());
}

TEST_F(ConnectorReservationTest, ARefusedVersionLockIsSentAgain)
{
    // This refusal names no document, so neither counts as locked and the next call must send
    // both.
    m_connector.ScriptReply(kLockVersion, ErrorReply(kFailed));
    m_service.LockObjectsToCurrentVersion(m_both, m_errors);
    EXPECT_THAT(m_errors, HasError());

    // Here only the gear is named. The shaft then counts as locked, and the last call sends the
    // gear alone.
    m_connector.ScriptReply(kLockVersion, ErrorReply(kFailed, {Path(m_gear)}));
    m_service.LockObjectsToCurrentVersion(m_both, m_errors);
    EXPECT_THAT(LastSent(kLockVersion, "ObjectsToLock"), ElementsAre(Path(m_shaft), Path(m_gear)));

    m_service.LockObjectsToCurrentVersion(m_both, m_errors);
    EXPECT_THAT(LastSent(kLockVersion, "ObjectsToLock"), ElementsAre(Path(m_gear)));
    EXPECT_TRUE(m_connector.GetDesign(Path(m_gear)).isVersionLocked);
}

TEST_F(ConnectorReservationTest, AnotherUsersChangeShowsAfterARefresh)
{
    m_connector.ChangeDesign(Path(m_gear), {.content = "bob's gear"});

    std::vector<std::pair<DocumentPtr, bool>> status;
    // Without a refresh the service answers from what it already knows and misses the change.
    m_service.GetExternalChangeStatus({m_gear}, /*refresh=*/false, status, m_errors);
    m_service.GetExternalChangeStatus(m_both, /*refresh=*/true, status, m_errors);
    // Results are appended, so the gear shows up twice: unchanged from the first call, changed
    // from the second.
    EXPECT_THAT(status, ElementsAre(Pair(m_gear, false), Pair(m_gear, true), Pair(m_shaft, false)));
    EXPECT_THAT(m_errors, IsClean());
}

}  // namespace
}  // namespace Testing
