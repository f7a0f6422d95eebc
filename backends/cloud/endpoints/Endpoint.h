#pragma once

#include "backends/cloud/Refusal.h"
#include "backends/cloud/state/State.h"

namespace LocalCloud {

inline constexpr int kOk = 200;
inline constexpr int kAccepted = 202;
inline constexpr int kNoContent = 204;

struct Answer {
    Json json;
    int status = kOk;
    std::shared_ptr<const Blob> file;
};

/// A request whose method, signature and shape are in order. Its look-ups throw Refusal.
struct Call {
    State& state;
    const Request& request;
    Body& body;
    const Properties& parameters;
    std::string user;

    /// The container that the path names.
    Shelf& GetShelf() const;
    /// A design that the path's container reaches.
    Design& GetDesign(const std::string& urn) const;
    /// The same, and not locked by another user.
    Design& GetWritableDesign(const std::string& urn) const;
    /// One result for each item: the "data" that `handle` gives, or the "errors" of the Refusal that it throws.
    Answer ForEach(const Json& items, const std::function<Json(const Json&)>& handle) const;
    /// Files a task that is already complete, and answers with its id.
    Answer CompleteTask(const char* service, Json output) const;
};

/// The signature strategy, which also says how the body travels.
enum class Strategy { NoBody = 1, JsonBody = 2, Streamed = 3 };

struct Endpoint {
    const char* path;  ///< "{name}" stands for any one segment; the last other segment names the endpoint.
    /// Runs under the state's lock, unless the body is streamed. Refusal fails the whole request.
    Answer (*handler)(const Call& call, const Json& input);
    const char* shape = nullptr;  ///< Of the JSON body or query; see RequireShape.
    Strategy strategy = Strategy::JsonBody;
    const char* method = "POST";
    bool needsDate = true;
};

Json ErrorRecord(const Refusal& refusal);
/// The answer of an endpoint that has one result.
Answer OneResult(Json data);
/// The member of an object, without a copy; null when it is absent.
const Json& Optional(const Json& object, const char* key);
bool Lists(const Json& array, const std::string& text);

std::vector<Endpoint> AttachmentEndpoints();
std::vector<Endpoint> ContainerEndpoints();
std::vector<Endpoint> DesignEndpoints();
std::vector<Endpoint> LockEndpoints();
std::vector<Endpoint> LookupEndpoints();
std::vector<Endpoint> StructureEndpoints();
std::vector<Endpoint> TransferEndpoints();

}  // namespace LocalCloud
