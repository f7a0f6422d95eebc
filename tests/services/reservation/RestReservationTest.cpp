/*
 * Drives the REST reservation service against a simulated cloud and checks that the host's view of
 * a lock and the cloud's lock holder change together. The fixture supplies two designs and
 * switches the check-out policy on. A test sets locks or scripts a reply on m_cloud, calls the
 * service, then reads the outcome from m_errors, from ExpectHeld and from the list of
 * automatically checked out names. Most tests build on the locks left by their own earlier calls,
 * so the order of calls within a test matters.
 */
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/SessionManager.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/module/RestTest.h"

namespace Testing {
namespace {

using Cirrel::Model::DocumentIdentifier;
using Cirrel::Session::SessionManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr bool kManual = true;
constexpr bool kAutomatic = false;
constexpr auto kPolicy = "TOLM_BOREA_ENABLE_CHECKIN_CHECKOUT_POLICY";
constexpr auto kLock = "lockDesignRevisions";
constexpr auto kUnlock = "unlockDesignRevisions";

std::string Urn(const DocumentPtr& document)
{
    return document->GetRevisionUrn().str();
}

// Wraps one code and one data object in the list form that the cloud's replies use:
// "OBJECT_LOCKED" with {"message": "no"} becomes [{"errorCode": "OBJECT_LOCKED", "errorData":
// [{"message": "no"}]}].
Json Records(const char* name, const Json& data)
{
    return Json::array({{{"errorCode", name}, {"errorData", Json::array({data})}}});
}

class RestReservationTest : public RestTest {
protected:
    /// Both the host and the cloud count exactly these documents as the user's.
    void ExpectHeld(const DocumentSet& held)
    {
        // Walks both documents rather than just the held ones, so ExpectHeld({}) proves that
        // neither is locked for the user. A lock held by somebody else counts as not held.
        for (const DocumentPtr& document : m_both) {
            SCOPED_TRACE(document->GetDisplayName());
            EXPECT_EQ(document->IsCheckedOutByCurrentUser(), held.contains(document));
            EXPECT_EQ(m_cloud.GetDesign(Urn(document)).lockedBy == m_user.name, held.contains(document));
        }
    }

    // Members are initialised in this order: the policy is set before the service is obtained, and
    // m_both copies the two documents declared above it.
    ScopedEnvironment m_policy{kPolicy, "1"};
    Cloud::IReservationService& m_service = *m_factory.GetReservationService();
    const DocumentPtr m_shaft = Know(m_cloud.AddDesign(m_project, {.fileName = "shaft.prt"}));
    const DocumentPtr m_gear = Know(m_cloud.AddDesign(m_project, {.fileName = "gear.prt"}));
    const Documents m_both{m_shaft, m_gear};
};

TEST_F(RestReservationTest, ChecksOutAndInWithAndWithoutAUserName)
{
    System::SetDebugFlag(DebugFlag::kReservation);
    for (const auto& [user, holder] : {std::pair("", "me"), std::pair("alice", "alice")}) {
        SessionManager::GetInstance()->SetUser(user);
        // An entry left from before the call must be gone afterwards, which shows that the service
        // empties the container it is given.
        m_errors.AddError("earlier", {});
        m_service.CheckOut(m_both, kManual, m_errors);
        EXPECT_THAT(m_errors, IsClean());
        ExpectHeld({m_shaft, m_gear});
        EXPECT_EQ(DocumentIdentifier::From(m_gear).GetLockedBy(), holder);
        // Manual check-outs stay out of the automatic list.
        EXPECT_THAT(m_service.GetAutomaticallyCheckedOutNames(), IsEmpty());

        m_errors.AddError("earlier", {});
        m_service.CheckIn(m_both, kManual, m_errors);
        EXPECT_THAT(m_errors, IsClean());
        ExpectHeld({});
    }

    const Json urns{Urn(m_shaft), Urn(m_gear)};
    EXPECT_EQ(m_cloud.Requests(kLock).at(0).json, (Json{{"urns", urns}, {"timeToLive", -1}}));
    EXPECT_EQ(m_cloud.Requests(kUnlock).at(0).json, (Json{{"urns", urns}}));
    EXPECT_THAT(m_log.Text(), HasSubstr("Cloud Integration: ReservationService::CheckOut - shaft.prt gear.prt\n"
                                        "Cloud Integration: ReservationService::CheckIn - shaft.prt gear.prt\n"));
}

TEST_F(RestReservationTest, TheSecondUserIsRefusedUntilTheFirstChecksIn)
{
    // One foreign lock makes the cloud refuse the whole request, so the shaft stays free too
    // although nobody held it.
    m_cloud.SetLock(Urn(m_gear), "bob");
    m_service.CheckOut(m_both, kManual, m_errors);
    ASSERT_THAT(List(m_errors), ElementsAre(Filed{Urn(m_gear), ErrorCode::ObjectLocked}));
    EXPECT_EQ(m_errors.GetErrors(Urn(m_gear)).front().message.str(),
              m_cloud.Requests(kLock).at(0).reply["errors"][0]["errorData"][0]["message"].get<std::string>());
    ExpectHeld({});

    m_service.CheckIn({m_gear}, kManual, m_errors);
    EXPECT_THAT(m_errors, HasError());
    EXPECT_EQ(m_cloud.GetDesign(Urn(m_gear)).lockedBy, "bob");

    m_cloud.SetLock(Urn(m_gear), "");
    m_service.CheckOut(m_both, kManual, m_errors);
    EXPECT_THAT(m_errors, IsClean());
    ExpectHeld({m_shaft, m_gear});
}

TEST_F(RestReservationTest, LocksGrantedBesideARefusalCountAsTheUsers)
{
    // The scripted reply stands in for the cloud's own handling and locks nothing, so the lock
    // that it claims to grant is set by hand. Otherwise the cloud half of ExpectHeld would fail
    // for the shaft.
    m_cloud.SetLock(Urn(m_shaft), "alice");
    const Json refused{{"errors", Records("OBJECT_LOCKED", {{"urns", {Urn(m_gear)}}})}};
    // Results follow the order of the request: entry 0 grants the shaft, entry 1 refuses the gear,
    // all under status 200.
    m_cloud.Script({}, Fault::WithJson(200, {{"results", {{{"data", Json::object()}}, refused}}}));

    m_service.CheckOut(m_both, kAutomatic, m_errors);
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{Urn(m_gear), ErrorCode::ObjectLocked}));
    ExpectHeld({m_shaft});
    EXPECT_THAT(m_service.GetAutomaticallyCheckedOutNames(), ElementsAre("shaft.prt"));
}

TEST_F(RestReservationTest, AFailedCheckOutChangesNothing)
{
    // None of these replies names a design, not even the last, whose record has a message but no
    // URN. The error is therefore filed under the request, and both documents stay free for the
    // next turn.
    for (const Fault& fault : {Fault::Status(500), Fault::WithJson(403, Json::object()),
                               Fault::WithJson(200, {{"errors", Records("OBJECT_LOCKED", {{"message", "no"}})}})}) {
        m_cloud.Script({}, fault);
        m_service.CheckOut(m_both, kAutomatic, m_errors);
        EXPECT_THAT(m_errors.GetErrorStringIdentifiers(Severity::Error), ElementsAre("LockDesignRequestEntry"));
        ExpectHeld({});
    }
}

TEST_F(RestReservationTest, ADocumentWithALockHolderIsNotAskedFor)
{
    m_service.CheckOut({m_gear}, kManual, m_errors);
    // The gear is already held, so it gets a message and is left out of the second request, which
    // carries the shaft alone. As the gear was taken manually, the automatic list gains just the
    // shaft.
    m_service.CheckOut(m_both, kAutomatic, m_errors);
    EXPECT_THAT(m_errors.GetErrors(m_gear->GetStringIdentifier()),
                ElementsAre(ErrorValue{.message = "Already check-out"}));
    EXPECT_EQ(m_cloud.Requests(kLock).at(1).json["urns"], Json::array({Urn(m_shaft)}));
    EXPECT_THAT(m_service.GetAutomaticallyCheckedOutNames(), ElementsAre("shaft.prt"));

    // With both held there is nothing left to ask for: two messages, and the lock count stays at
    // 2.
    m_service.CheckOut(m_both, kManual, m_errors);
    EXPECT_EQ(List(m_errors).size(), 2U);
    EXPECT_EQ(m_cloud.Count(kLock), 2U);
    ExpectHeld({m_shaft, m_gear});
}

TEST_F(RestReservationTest, ACheckInWhoseFailureNamesNoDocumentReleasesNone)
{
    const Json records = Records("OBJECT_LOCKED", {{"lockedBy", "bob"}});
    const Json unusable = Json::array({{{"errorCode", "INTERNAL_ERROR"}}});
    // Checked out automatically so that the loop can also see whether a failed check-in drops
    // names from the automatic list.
    m_service.CheckOut(m_both, kAutomatic, m_errors);

    // Two designs are sent, so valid indices are 0 and 1. A record without an index, or with 2 or
    // -1, cannot be tied to a design, and the last reply has a code without any error data. In
    // each case both locks are kept, which is also what the next turn starts from.
    for (const Fault& fault : {
             Fault::Status(500),
             Fault::Reset(),
             Fault::WithJson(403, Json::object()),
             Fault::WithJson(200, {{"errors", records}}),
             Fault::WithJson(200, {{"errors", records}, {"errorIndices", {2}}}),
             Fault::WithJson(200, {{"errors", records}, {"errorIndices", {-1}}}),
             Fault::WithJson(200, {{"results", {Json::object(), {{"errors", unusable}}}}}),
         }) {
        SCOPED_TRACE(fault.reply.text);
        // The fault lasts until Release, so a repeated unlock request would meet it as well.
        const auto script = m_cloud.Script({.times = kAlways}, fault);
        m_service.CheckIn(m_both, kAutomatic, m_errors);
        script.Release();

        EXPECT_THAT(m_errors.GetErrorStringIdentifiers(Severity::Error), ElementsAre("UnlockDesignRequestEntry"));
        ExpectHeld({m_shaft, m_gear});
        EXPECT_EQ(m_service.GetAutomaticallyCheckedOutNames().size(), 2U);
    }
}

TEST_F(RestReservationTest, AFailureStatusReleasesNoneEvenWhenItNamesOneDocument)
{
    m_service.CheckOut(m_both, kManual, m_errors);
    // Index 1 is the gear, so the error is filed there. The shaft is not named, but the failure
    // status means that it must not be taken as released either.
    m_cloud.Script({}, Fault::WithJson(500, {{"errors", Records("INTERNAL_ERROR", {{"lockedBy", "alice"}})},
                                             {"errorIndices", {1}}}));

    m_service.CheckIn(m_both, kManual, m_errors);
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{Urn(m_gear), ErrorCode::Internal}));
    ExpectHeld({m_shaft, m_gear});
}

TEST_F(RestReservationTest, ALockLostToAnotherUserIsTheirsAfterTheCheckIn)
{
    m_service.CheckOut(m_both, kAutomatic, m_errors);
    // The gear changes hands behind the host's back. The check-in then releases the shaft, reports
    // the new holder as the message of the gear's error, records bob as its holder and drops both
    // names from the automatic list.
    m_cloud.SetLock(Urn(m_gear), "bob");

    m_service.CheckIn(m_both, kAutomatic, m_errors);
    EXPECT_THAT(m_errors.GetErrors(Urn(m_gear)),
                ElementsAre(ErrorValue{.code = ErrorCode::ObjectLocked, .message = "bob"}));
    EXPECT_EQ(DocumentIdentifier::From(m_gear).GetLockedBy(), "bob");
    EXPECT_THAT(m_service.GetAutomaticallyCheckedOutNames(), IsEmpty());
    ExpectHeld({});
}

TEST_F(RestReservationTest, WithThePolicyOffOnlyManualRequestsChangeALock)
{
    m_service.CheckOut({m_shaft}, kAutomatic, m_errors);
    m_cloud.ClearRequests();
    // The service was obtained while the policy was on, so this takes effect only if the variable
    // is read again at each call.
    const ScopedEnvironment off(kPolicy, std::nullopt);

    // An automatic request under a disabled policy is no error: it returns without sending
    // anything, and the lock taken earlier stays.
    m_service.CheckOut({m_gear}, kAutomatic, m_errors);
    m_service.CheckIn({m_shaft}, kAutomatic, m_errors);
    EXPECT_THAT(m_errors, IsClean());
    EXPECT_EQ(m_cloud.Count(), 0U);
    ExpectHeld({m_shaft});

    m_service.CheckOut({m_gear}, kManual, m_errors);
    m_service.CheckIn({m_shaft}, kManual, m_errors);
    ExpectHeld({m_gear});
}

TEST_F(RestReservationTest, EmptyListsAndVersionLocksSendNothing)
{
    m_service.CheckOut({}, kManual, m_errors);
    EXPECT_THAT(m_errors, IsClean());
    // Nothing was checked out automatically, so there is nothing to send here either.
    m_service.CheckInAutomaticallyCheckedOut(m_errors);
    m_service.LockObjectsToCurrentVersion(m_both, m_errors);
    m_service.ClearObjectsVersionLocks(m_both, m_errors);

    EXPECT_THAT(m_errors, IsClean());
    EXPECT_EQ(m_cloud.Count(), 0U);
    // The empty check-out leaves no error for the caller, but the log records the broken
    // precondition.
    EXPECT_THAT(m_log.Text(), HasSubstr("Never condition true: m_documentIdentifiers.empty()"));
}

}  // namespace
}  // namespace Testing
