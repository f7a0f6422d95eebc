#include "Cirrel_Services_ReservationService.h"

#include <unordered_map>

#include "Cirrel_Services_ConnectorLocks.h"
#include "Cirrel_Services_ExternalChangesService.h"
#include "Cirrel_Services_Requests_LockDesignRequestEntry.h"
#include "Cirrel_Services_Requests_UnlockDesignRequestEntry.h"
#include "connector_commands/data_management/VersionLockCommands.h"
#include "connector_commands/data_management/mcad/LockCommands.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/PartReservationInformation.h"
#include "platform/model/SessionManager.h"
#include "platform/system/EnvironmentVariable.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace CommandIO::DataManagement;
using namespace CommandIO::DataManagement::MCAD;
using namespace ConnectorLocks;
using Model::DocumentIdentifier;

/// The documents whose check-in failed, each with the lock that the back end reported for it, if it did.
using Refusals = std::unordered_map<DocumentPtr, LockInformation>;

constexpr auto kNoTimeLimit = PendraLockDesignRevisionsInput::kNoTimeLimit;

DocumentSet AutomaticCheckOutRecord;
DocumentSet VersionLockedObjects;
const System::EnvironmentVariable g_checkinCheckoutPolicyEnv("TOLM_BOREA_ENABLE_CHECKIN_CHECKOUT_POLICY");

bool IsRuledOutByPolicy(bool manual)
{
    return Utils::IsRunningInBoreaMode() && !manual && !g_checkinCheckoutPolicyEnv.IsEnabled();
}

void Trace(const char* operation, const Documents& documents)
{
    if (documents.empty() || !IsDebugFlagSet(DebugFlag::kReservation)) return;

    UString text = operation;
    for (const DocumentPtr& document : documents) {
        text += " " + document->GetDisplayName();
    }
    ERROR_lprintf("Cloud Integration: %s\n", text.utf8_str());
}

/// A document that is no longer the user's is no longer an automatic check-out either.
void SetLock(const DocumentPtr& document, const LockInformation& lock)
{
    DocumentIdentifier::From(document).SetLockInformation(lock);
    if (!document->IsCheckedOutByCurrentUser()) AutomaticCheckOutRecord.erase(document);
}

void RecordIfAutomatic(const DocumentPtr& document, bool manual)
{
    if (!manual && document->IsCheckedOutByCurrentUser()) AutomaticCheckOutRecord.insert(document);
}

void TakeConnectorLock(const DocumentPtr& document, const LockInformation& lock, bool manual, OperationError& errors)
{
    const bool wasCheckedOut = document->IsCheckedOutByCurrentUser();
    SetLock(document, lock);
    if (wasCheckedOut) {
        errors.AddError(document->GetStringIdentifier(),
                        {.code = ErrorCode::ObjectLocked, .severity = Severity::Information});
    } else {
        RecordIfAutomatic(document, manual);
    }
}

/// Moves the document's errors from the connector's key for it to the host's.
void MoveErrors(const DocumentPtr& document, OperationError& from, OperationError& to)
{
    std::vector<ErrorValue> values = from.TakeErrors(document->GetRevisionUrn());
    if (values.empty()) values = from.TakeErrors(document->GetFilePath());
    for (ErrorValue& value : values) {
        to.AddError(document->GetStringIdentifier(), std::move(value));
    }
}

/// Both check-outs return the documents whose lock information they set.
Documents CheckOutThroughConnector(const Documents& documents, bool manual, OperationError& errors)
{
    OperationError reported;
    const auto output =
        Connector::Send(PendraLockDesignRevisionsInput{.DesignIdentifiers = MakeDesignIdentifiers(documents),
                                                       .TimeToLive = kNoTimeLimit},
                        ErrorContext::CheckOut, reported);

    const auto locks = IndexByPath(output.Status);
    Documents changed;
    for (const DocumentPtr& document : documents) {
        if (const auto lock = locks.find(document->GetFilePath()); lock != locks.end()) {
            TakeConnectorLock(document, lock->second, manual, errors);
            changed.push_back(document);
        }
        MoveErrors(document, reported, errors);
    }
    errors.MergeIn(reported);
    return changed;
}

Documents CheckOutThroughRest(const Documents& documents, bool manual, OperationError& errors)
{
    Requests::LockDesignRequestEntry entry(documents, kNoTimeLimit);
    entry.Execute();
    errors.MergeIn(entry.GetOperationError());

    const bool refused = errors.HasAnyErrors(Severity::Error);
    const DocumentSet locked = entry.GetLockedDocuments();
    const UString user = Session::SessionManager::GetInstance()->GetUser();
    Documents changed;
    for (const DocumentPtr& document : documents) {
        if (locked.contains(document)) {
            SetLock(document, {.lockedBy = user.empty() ? Model::kUnnamedUser : user});
            RecordIfAutomatic(document, manual);
            changed.push_back(document);
        } else if (!refused) {
            errors.AddError(document->GetStringIdentifier(), {.message = "Already check-out"});
        }
    }
    return changed;
}

Documents SelectAutomaticCheckOuts(const Documents& documents, OperationError& errors)
{
    Documents selected;
    for (const DocumentPtr& document : documents) {
        if (AutomaticCheckOutRecord.contains(document)) {
            selected.push_back(document);
        } else {
            errors.AddError(document->GetStringIdentifier(), {.message = "Cannot check-in"});
        }
    }
    return selected;
}

template <class UnlockInput>
Refusals UnlockThroughConnector(const Documents& documents, OperationError& errors)
{
    if (documents.empty()) return {};
    const auto output = Connector::Send(UnlockInput{.DesignIdentifiers = MakeDesignIdentifiers(documents)},
                                        ErrorContext::CheckIn, errors);

    auto locks = IndexByPath(output.Status);
    Refusals refusals;
    for (const DocumentPtr& document : FindRefused(documents, output.Errors)) {
        refusals.emplace(document, locks[document->GetFilePath()]);
    }
    return refusals;
}

/// The lock of whoever has taken the document from the user; empty when the errors name nobody.
LockInformation FindLostLock(const DocumentPtr& document, const OperationError& unlockErrors)
{
    // Anyone else's lock is not noted: a check-out never asks for a document that has a lock holder.
    if (!document->IsCheckedOutByCurrentUser()) return {};

    for (const ErrorValue& value : unlockErrors.GetErrors(document->GetRevisionUrn())) {
        if (value.code == ErrorCode::ObjectLocked) return {.lockedBy = value.message};
    }
    return {};
}

Refusals UnlockThroughRest(const Documents& documents, OperationError& errors)
{
    Requests::UnlockDesignRequestEntry entry(documents);
    entry.Execute();
    errors.MergeIn(entry.GetOperationError());

    Refusals refusals;
    for (const DocumentPtr& document : entry.GetFailedDocuments()) {
        refusals.emplace(document, FindLostLock(document, entry.GetOperationError()));
    }
    return refusals;
}

Refusals Unlock(const Documents& documents, bool manual, OperationError& errors)
{
    if (Utils::IsRunningInBoreaMode()) return UnlockThroughRest(documents, errors);
    return manual ? UnlockThroughConnector<PendraUnLockDesignRevisionsInput>(documents, errors)
                  : UnlockThroughConnector<PendraQueueUnlockDesignRevisionsInput>(documents, errors);
}

}  // namespace

ReservationService* ReservationService::GetInstance()
{
    static ReservationService instance;
    return &instance;
}

void ReservationService::CheckOut(const Documents& documents, bool manual, OperationError& errors)
{
    errors.Clear();
    if (IsRuledOutByPolicy(manual)) return;

    const Documents changed = Utils::IsRunningInBoreaMode() ? CheckOutThroughRest(documents, manual, errors)
                                                            : CheckOutThroughConnector(documents, manual, errors);
    Trace("ReservationService::CheckOut -", changed);
}

void ReservationService::CheckIn(const Documents& documents, bool manual, OperationError& errors)
{
    errors.Clear();
    const Documents selected = manual ? documents : SelectAutomaticCheckOuts(documents, errors);
    if (IsRuledOutByPolicy(manual)) return;

    const Refusals refusals = Unlock(selected, manual, errors);
    Documents released;
    for (const DocumentPtr& document : selected) {
        const auto refusal = refusals.find(document);
        if (refusal == refusals.end()) {
            SetLock(document, {});
            released.push_back(document);
        } else if (!refusal->second.lockedBy.empty()) {
            SetLock(document, refusal->second);
        }
    }
    Trace("ReservationService::CheckIn -", released);
}

void ReservationService::CheckInAutomaticallyCheckedOut(OperationError& errors)
{
    CheckIn({AutomaticCheckOutRecord.begin(), AutomaticCheckOutRecord.end()}, /*manual=*/false, errors);
    AutomaticCheckOutRecord.clear();
}

void ReservationService::GetReservationInformation(
    const Documents& documents,
    std::vector<SharedPtr<DataManagement::Model::Core::IReservationInformation>>& information)
{
    for (const DocumentPtr& document : documents) {
        const auto reservation = MakeShared<Model::PartReservationInformation>(document);
        reservation->SetIsCheckedOutByCurrentUser(document->IsCheckedOutByCurrentUser());
        reservation->SetIsAutomaticallyCheckedout(IsAutomaticallyCheckedOut(document));
        information.emplace_back(reservation);
    }
}

std::unordered_set<UString> ReservationService::GetAutomaticallyCheckedOutNames()
{
    std::unordered_set<UString> names;
    for (const DocumentPtr& document : AutomaticCheckOutRecord) {
        names.insert(document->GetDisplayName());
    }
    return names;
}

void ReservationService::GetExternalChangeStatus(const Documents& documents, bool refresh,
                                                 std::vector<std::pair<DocumentPtr, bool>>& status,
                                                 OperationError& errors)
{
    errors.Clear();
    ExternalChangesService& changes = *ExternalChangesService::GetInstance();
    if (refresh) changes.RefreshExternalChanges({documents.begin(), documents.end()}, errors);

    for (const DocumentPtr& document : documents) {
        SharedPtr<ExternalChangesService::ExternalChangesInformation> information;
        bool changed = false;
        changes.GetExternalChanges(document, information, changed);
        status.emplace_back(document, changed);
    }
}

bool ReservationService::IsAutomaticallyCheckedOut(const DocumentPtr& document)
{
    return AutomaticCheckOutRecord.contains(document);
}

void ReservationService::LockObjectsToCurrentVersion(const Documents& documents, OperationError& errors)
{
    if (Utils::IsRunningInBoreaMode()) return;

    Documents added;
    for (const DocumentPtr& document : documents) {
        if (VersionLockedObjects.insert(document).second) added.push_back(document);
    }
    if (added.empty()) return;

    const auto output =
        Connector::Send(PendraLockObjectsToCurrentVersionInput{.ObjectsToLock = MakeDesignIdentifiers(added)},
                        ErrorContext::Load, errors);
    for (const DocumentPtr& document : FindRefused(added, output.Errors)) {
        VersionLockedObjects.erase(document);
    }
}

void ReservationService::ClearObjectsVersionLocks(const Documents& documents, OperationError& errors)
{
    if (Utils::IsRunningInBoreaMode()) return;

    Connector::Send(PendraClearObjectVersionLocksInput{.ObjectsToClearLocks = MakeDesignIdentifiers(documents)},
                    ErrorContext::Unload, errors);
    for (const DocumentPtr& document : documents) {
        VersionLockedObjects.erase(document);
    }
}

}  // namespace Quor::Cirrel::Services
