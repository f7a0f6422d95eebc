/*
 * Turns one request into the text of its reply. Answer wraps the request in a Call, AcceptEnvelope
 * finds the command and checks the envelope, the command's function builds the answer, and
 * MakeReply adds the errors that Call::Try collected. A Refusal that escapes from any of these
 * steps replaces the whole reply, including errors collected so far.
 */
#include "backends/connector/Commands.h"

#include <unordered_map>
#include <utility>

#include "backends/connector/Script.h"

namespace LocalConnector {
namespace {

std::unordered_map<std::string, Command> IndexCommands()
{
    std::unordered_map<std::string, Command> commands;
    for (const auto family : {SessionCommands, ContainerCommands, DesignCommands, StructureCommands, DocumentCommands,
                              LockCommands, SaveCommands, SearchCommands}) {
        for (const Command& command : family()) {
            // If two families name the same word, emplace keeps the earlier one.
            commands.emplace(command.word, command);
        }
    }
    return commands;
}

const Command& AcceptEnvelope(const State& state, const Reader& input)
{
    // Built once, on the first request.
    static const auto commands = IndexCommands();
    const auto found = commands.find(input.Text("Command"));
    if (found == commands.end()) throw Refusal(ErrorCode::UnknownCommand);
    const Command& command = found->second;

    // The order of the checks decides which error is reported when several apply: session, then
    // version, then sign-in.
    if (!state.sessionIds.contains(input.Text("SessionId"))) throw Refusal(ErrorCode::InvalidSession);
    // A command without a version demands that the key be absent, not merely ignored.
    const bool isRightVersion = command.version ? input.Integer("Version") == *command.version : !input.Has("Version");
    if (!isRightVersion) throw Refusal(ErrorCode::WrongVersion);
    if (command.needsSignIn && state.settings.loginRequired) throw Refusal(ErrorCode::NotSignedIn);
    return command;
}

/// Adding a member to `answer` itself would copy all the others deeply, and a listing may be very large.
Json MakeReply(Json answer, Json errors)
{
    Json::object_t reply;
    reply.reserve(answer.size() + 1);
    for (const auto& member : answer.items()) {
        reply.emplace(member.key(), std::move(member.value()));
    }
    reply["Errors"] = std::move(errors);
    return reply;
}

}  // namespace

std::string CommandWord(const Json& request)
{
    const auto word = request.find("Command");
    // A word that is not a string counts as none, where get alone would throw.
    return word != request.end() && word->is_string() ? word->get<std::string>() : std::string();
}

std::string Answer(State& state, const Json& request)
{
    try {
        Call call{state, Reader(request)};
        Json answer = AcceptEnvelope(state, call.input).answer(call);
        return ToText(MakeReply(std::move(answer), std::move(call.errors)));
    } catch (const Refusal& refusal) {
        return refusal.Id().empty() ? ErrorReply(refusal.Code()) : ErrorReply(refusal.Code(), {refusal.Id()});
    }
}

}  // namespace LocalConnector
