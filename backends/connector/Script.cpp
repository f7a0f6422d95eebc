/*
 * Builds literal error replies and keeps the scripts that answer in place of commands. A
 * `ScriptId` is an index into the entries, so entries must not be removed or reordered.
 */
#include "backends/connector/Script.h"

#include <utility>

#include "backends/connector/Wire.h"

namespace LocalConnector {

std::string ErrorReply(int code, const std::vector<std::string>& ids)
{
    return ErrorReply(static_cast<ErrorCode>(code), ids);
}

std::string ErrorReply(ErrorCode code, const std::vector<std::string>& ids)
{
    return ToText({{"Errors", Json::array({ErrorRecord(code, ids)})}});
}

ScriptId Scripts::Add(Script script)
{
    m_entries.push_back({std::move(script)});
    return ScriptId{m_entries.size() - 1};
}

std::optional<std::string> Scripts::ReplyTo(const std::string& command)
{
    std::optional<std::string> reply;
    // The loop goes on after a reply is found, so that later scripts still count the command. With
    // skips of 0 and 1, the first command fires the first script and uses up the second's skip;
    // the next command fires the second.
    for (auto& [script, fired] : m_entries) {
        if (!script.command.empty() && script.command != command) continue;
        if (script.skip > 0) {
            --script.skip;
        } else if (!reply && fired < script.times) {
            ++fired;
            reply = script.reply;
        }
    }
    return reply;
}

int Scripts::TimesFired(ScriptId id) const
{
    return m_entries.at(static_cast<std::size_t>(id)).fired;
}

void Scripts::EndAll()
{
    for (Entry& entry : m_entries) {
        entry.script.times = 0;
    }
}

}  // namespace LocalConnector
