#include "backends/connector/Commands.h"
#include "backends/connector/Records.h"

namespace LocalConnector {
namespace {

Json LockInfo(const Identifier& identifier, const Design& design, ErrorCode code)
{
    return {{"DesignIdentifier", identifier.value},
            {"LockedBy", design.lockedBy},
            {"LockedAt", design.lockedAt},
            {"LockExpires", LockExpiry(design)},
            {"LockedByUrn", design.lockedBy.empty() ? "" : "urn:user:" + design.lockedBy},
            {"ErrorCode", code}};
}

/// Gives each lock to `holder`, or releases it, and returns the lock state of every design that exists. The error
/// record for another user's lock names the revision's URN.
Json PassLocks(Call& call, const std::string& holder)
{
    Json status = Json::array();
    for (const Identifier& identifier : ReadIdentifiers(call.input, "DesignIdentifiers")) {
        call.Try(identifier.value, [&] {
            Design& design = DesignOf(call.state.cloud, identifier);
            const ErrorCode code = call.Try(design.revisionUrn, [&] {
                RequireNoOtherLock(design, call.state.settings.user);
                SetLockHolder(design, holder);
            });
            status.push_back(LockInfo(identifier, design, code));
        });
    }
    return {{"Status", status}};
}

Json LockDesignRevisions(Call& call)
{
    call.input.Integer("TimeToLive");  // Locks do not expire here.
    return PassLocks(call, call.state.settings.user);
}

Json UnlockDesignRevisions(Call& call)
{
    return PassLocks(call, "");
}

/// No synchronisation is ever outstanding, so there is nothing for an unlock to queue behind.
Json QueueUnlockDesignRevisions(Call& call)
{
    Json reply = UnlockDesignRevisions(call);
    reply["QueuedUnlockRequests"] = Json::array();
    reply["TaskId"] = call.state.tasks.Start();
    return reply;
}

Json SetVersionLocks(Call& call, const std::string& key, bool locked)
{
    for (const Identifier& identifier : ReadIdentifiers(call.input, key)) {
        call.Try(identifier.value, [&] { DesignOf(call.state.cloud, identifier).isVersionLocked = locked; });
    }
    return {};
}

}  // namespace

std::vector<Command> LockCommands()
{
    return {
        {"LOCKDESIGNREVISIONS", LockDesignRevisions},
        {.word = "UNLOCKDESIGNREVISIONS", .answer = UnlockDesignRevisions, .version = 2},
        {"QUEUEUNLOCKDESIGNREVISIONS", QueueUnlockDesignRevisions},
        {"LOCKOBJECTSTOCURRENTVERSION", [](Call& call) { return SetVersionLocks(call, "ObjectsToLock", true); }},
        {"CLEAROBJECTSVERSIONLOCKS", [](Call& call) { return SetVersionLocks(call, "ObjectsToClearLocks", false); }},
    };
}

}  // namespace LocalConnector
