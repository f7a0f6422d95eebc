/*
 * Turns a request's head and body into a reply. Receive reads and parses the request, the traffic
 * part admits it and names the fault it meets, Run checks it and calls the endpoint's handler, and
 * ToReply writes the answer out. A check that fails throws a Refusal, which Run turns into a JSON
 * error. Reset and Answer faults return before the checks, while the others handled here change
 * the input or the finished reply.
 */
#include "backends/cloud/Dispatch.h"

#include "backends/cloud/Digest.h"
#include "backends/cloud/Routes.h"
#include "backends/cloud/Shape.h"

namespace LocalCloud {

namespace {

// The closing space belongs to it, because the access key starts right behind.
constexpr std::string_view kScheme = "VARNEL-HMAC-SHA256 ";
// 16 * 1,048,576 = 16,777,216 bytes; a body of exactly this size is still read.
constexpr std::int64_t kMaxJsonBytes = std::int64_t{16} << 20;

/// One request on its way through the checks.
struct Arrival {
    Route route;
    std::shared_ptr<Request> request;
    std::string text;  ///< The body, unless it is streamed or too large.
};

Arrival Receive(const RequestHead& head, Body& body)
{
    Arrival arrival{FindRoute(head.target), std::make_shared<Request>(Request{head})};
    const bool streamed = arrival.route.endpoint && arrival.route.endpoint->strategy == Strategy::Streamed;
    // A larger body is left unread, and CheckAndRun later refuses it because bytes remain. A path
    // without an endpoint counts as not streamed, so its body is read too.
    if (!streamed && body.Remaining() <= kMaxJsonBytes) {
        body.Read([&](std::string_view piece) { arrival.text += piece; });
    }

    // With exceptions turned off, text that is empty or malformed gives a discarded value, and the
    // request keeps its default `json`. Judging that is left to the shape check.
    Json json = Json::parse(streamed ? head.jsonParameter : arrival.text, nullptr, false);
    if (!json.is_discarded()) arrival.request->json = std::move(json);
    arrival.request->endpoint = arrival.route.name;
    return arrival;
}

// Returns a copy, so the signature is computed without holding the lock.
User FindUser(State& state, const std::string& accessKey)
{
    const std::scoped_lock lock(state.mutex);
    Require(state.usersByAccessKey.contains(accessKey), kUnauthorized, "The access key is unknown");
    return state.usersByAccessKey.at(accessKey);
}

/// The result is the name of the user who signed the request, as docs/signing.md describes.
std::string Authenticate(State& state, const Arrival& arrival)
{
    const Request& request = *arrival.request;
    const Strategy strategy = arrival.route.endpoint->strategy;
    // The enum's numeric value is part of the protocol: it must match a header and is the first
    // line of the signed text. Renumbering Strategy would break clients.
    const std::string number = std::to_string(static_cast<int>(strategy));
    const std::string authorization = request.Header("Authorization");
    // Base64 has no colon, so the last one ends the access key: "a:b:sig" splits into "a:b" and
    // "sig".
    const std::size_t colon = authorization.rfind(':');
    // The scheme has no colon of its own, so once both conditions hold, the colon lies at or
    // behind the scheme's end and the length computed below cannot wrap around.
    Require(authorization.starts_with(kScheme) && colon != std::string::npos, kUnauthorized,
            "The request is not signed");
    Require(request.Header("X-Varnel-Signature-Strategy") == number, kUnauthorized,
            "The signature strategy is not this endpoint's");

    const User user = FindUser(state, authorization.substr(kScheme.size(), colon - kScheme.size()));
    // Clients must build the same text byte for byte. For strategies other than JsonBody the last
    // field is empty, but the newline before it stays.
    const std::string signedText = number + '\n' + request.method + '\n' + request.target + '\n' +
                                   request.Header("Content-Type") + '\n' + request.Header("Date") + '\n' +
                                   (strategy == Strategy::JsonBody ? Sha256(arrival.text) : "");
    Require(authorization.substr(colon + 1) == HmacSha256(user.secretKey, signedText), kUnauthorized,
            "The signature is wrong");
    return user.name;
}

// Runs after the signature check, so an unsigned request is refused as such even if its form is
// wrong too.
void RequireForm(const Arrival& arrival)
{
    const Request& request = *arrival.request;
    const Endpoint& endpoint = *arrival.route.endpoint;
    Require(!endpoint.needsDate || !request.Header("Date").empty(), kInvalidRequest, "The Date header is missing");
    Require(endpoint.strategy != Strategy::NoBody || arrival.text.empty(), kInvalidRequest,
            "This endpoint takes no body");
    Require(endpoint.strategy != Strategy::JsonBody || request.Header("Content-Type") == kJsonContentType,
            kInvalidRequest, "The content type must be application/json");
    if (arrival.route.shape) RequireShape(request.json, *arrival.route.shape, request.endpoint);
}

// The order of the checks decides which error a request with several faults gets: path, method,
// size, signature, then form. The first one also guards the later uses of `endpoint`.
Answer CheckAndRun(State& state, const Arrival& arrival, const Json& input, Body& body)
{
    const Endpoint* const endpoint = arrival.route.endpoint;
    Require(endpoint != nullptr, kNotFound, "No endpoint has this path");
    Require(arrival.request->method == endpoint->method, kWrongMethod, "The endpoint does not take this method");
    const bool streamed = endpoint->strategy == Strategy::Streamed;
    Require(streamed || body.Remaining() == 0, kTooLarge, "The body is too large");
    // Authenticate locks the state's mutex for a moment in FindUser, so it has to come before the
    // lock below.
    const Call call{state, *arrival.request, body, arrival.route.parameters, Authenticate(state, arrival)};
    RequireForm(arrival);

    std::unique_lock lock(state.mutex, std::defer_lock);
    // A streamed endpoint's handler starts without the lock, so a long transfer does not block
    // other requests; it must take the mutex itself for shared state.
    if (!streamed) lock.lock();
    return endpoint->handler(call, input);
}

Answer Refuse(const Refusal& refusal)
{
    return {{{"errors", Json::array({ErrorRecord(refusal)})}}, refusal.reason.status};
}

Answer Run(State& state, const Arrival& arrival, const Json& input, Body& body)
{
    try {
        return CheckAndRun(state, arrival, input, body);
    } catch (const Refusal& refusal) {
        return Refuse(refusal);
    } catch (const std::exception& error) {
        // Turns other standard exceptions into an internal error with their message, so the client
        // still gets an answer.
        return Refuse({kInternalError, error.what()});
    }
}

/// The input with every page starting at the first item. The recorded request keeps what the client sent.
Json FromFirstPage(Json input)
{
    for (const char* key : {"SearchOptions", "searchOptions"}) {
        // Changes a "skip" that is there and adds none. Input that is not an object contains no
        // key and comes back as it was.
        if (input.contains(key) && input[key].is_object() && input[key].contains("skip")) input[key]["skip"] = 0;
    }
    return input;
}

Reply ToReply(const Answer& answer)
{
    // A file takes precedence over JSON, and an answer with neither goes out without a body.
    if (answer.file) return {.status = answer.status, .contentType = kBinaryContentType, .file = answer.file};
    if (answer.json.is_null()) return {.status = answer.status};
    // Messages quote path segments, which need not be UTF-8.
    return {answer.status, kJsonContentType, answer.json.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace

Reply Dispatch(State& state, Traffic& traffic, const RequestHead& head, Body& body)
{
    // Comes before Admit, because faults are selected by the endpoint name that Receive fills in.
    const Arrival arrival = Receive(head, body);
    const std::optional<Fault> fault = traffic.Admit(arrival.request);
    if (fault && fault->kind == Fault::Kind::Reset) return {.delivery = Reply::Delivery::Reset};
    if (fault && fault->kind == Fault::Kind::Answer) {
        traffic.Conclude(*arrival.request, fault->reply.status, {});
        return fault->reply;
    }

    const Json& json = arrival.request->json;
    const bool ignoresPaging = fault && fault->kind == Fault::Kind::IgnorePaging;
    // The signature is checked against the text as received and the shape against the recorded
    // JSON, so this altered copy reaches the handler without upsetting either.
    const Json firstPage = ignoresPaging ? FromFirstPage(json) : Json();
    Answer answer = Run(state, arrival, ignoresPaging ? firstPage : json, body);
    Reply reply = ToReply(answer);
    if (fault && fault->kind == Fault::Kind::EditJson && !answer.file && !answer.json.is_null()) {
        // Edits a copy, because the unedited answer is still needed for the record below.
        Answer edited = answer;
        fault->edit(edited.json);
        reply = ToReply(edited);
    }
    if (fault && fault->kind == Fault::Kind::ShortBody) reply.delivery = Reply::Delivery::HalfBody;
    if (fault && fault->kind == Fault::Kind::Body && reply.file) reply.change = fault->reply.change;
    // Has to come last, as it moves the JSON out of `answer`; the reply already holds its own
    // text.
    traffic.Conclude(*arrival.request, answer.status, std::move(answer.json));
    return reply;
}

}  // namespace LocalCloud
