#include "backends/cloud/endpoints/Views.h"

namespace LocalCloud {

namespace {

Answer SetLocks(const Call& call, const Json& urns, const std::string& holder)
{
    return call.ForEach(urns, [&](const Json& urn) -> Json {
        Design& design = call.GetWritableDesign(urn);
        SetLockHolder(design, holder);
        return {{"revision", RevisionView(design, {})}};
    });
}

Answer LockDesignRevisions(const Call& call, const Json& input)
{
    const Json& urns = input.at("urns");
    Answer refused;
    for (std::size_t i = 0; i < urns.size(); ++i) {
        try {
            call.GetWritableDesign(urns[i]);
        } catch (const Refusal& refusal) {
            refused.status = refusal.reason.status;
            refused.json["errors"].push_back(ErrorRecord(refusal));
            refused.json["errorIndices"].push_back(i);
        }
    }
    return refused.status == kOk ? SetLocks(call, urns, call.user) : refused;
}

Answer UnlockDesignRevisions(const Call& call, const Json& input)
{
    return SetLocks(call, input.at("urns"), {});
}

}  // namespace

std::vector<Endpoint> LockEndpoints()
{
    return {
        {"/design/{type}/{space}/{container}/lockDesignRevisions", LockDesignRevisions,
         R"({"urns": ["name"], "timeToLive": "integer"})"},
        {"/design/{type}/{space}/{container}/unlockDesignRevisions", UnlockDesignRevisions, R"({"urns": ["name"]})"},
    };
}

}  // namespace LocalCloud
