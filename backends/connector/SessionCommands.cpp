#include "backends/connector/Commands.h"

namespace LocalConnector {
namespace {

Json GetSessionInfo(Call& call)
{
    const Settings& settings = call.state.settings;
    const std::string& root = call.state.containers.Root();
    return {{"AuthenticatedUserName", settings.user},
            {"PendraLogPath", root + "/connector.log"},
            {"CloudGatewayLogPath", root + "/gateway.log"},
            {"UserEmail", settings.user + "@example.invalid"},
            {"IsLoggedIn", !settings.loginRequired},
            {"UserId", settings.user},
            {"Version", "1.0"},
            {"Capabilities", Json::array()}};
}

Json GetConnectionStatus(Call& call)
{
    if (!call.state.settings.connected) throw Refusal(ErrorCode::Offline);
    return {};
}

Json Login(Call& call)
{
    Settings& settings = call.state.settings;
    if (!settings.loginRequired) throw Refusal(ErrorCode::AlreadyLoggedIn);
    settings.loginRequired = !settings.signsInAtOnce;
    return {};
}

Json GetLoadedPluginInfos(Call& call)
{
    Json plugins = Json::array();
    for (const auto& [name, version] : call.state.settings.plugins) {
        plugins.push_back({{"PluginName", name}, {"PluginVersion", version}});
    }
    return {{"PluginInfos", plugins}};
}

Json NamingRules(const std::string& name, const std::string& pattern)
{
    if (pattern.empty()) return Json::array();
    return Json::array({{{"IncrementBy", 1}, {"Name", name}, {"Pattern", pattern}}});
}

Json GetNamingRuleForType(Call& call)
{
    const std::string type = call.input.Text("ComponentType");
    if (type != "Design") throw Refusal(ErrorCode::NotFound, type);
    return {{"ComponentRevisionNamingRule", NamingRules("revid", call.state.settings.revisionPattern)},
            {"ComponentNamingRule", NamingRules("number", call.state.settings.numberPattern)}};
}

Json GetFileExtensionsForDatasetType(Call& call)
{
    const std::string type = call.input.Text("DatasetType");
    RequireValid(call.input.Text("DomainName") == "mechanicalcaddomain");
    RequireValid(call.input.Text("CollaborationSpaceId") == kCollaborationSpaceId);

    const auto& extensions = call.state.settings.fileExtensions;
    if (!extensions.contains(type)) throw Refusal(ErrorCode::NotFound, type);
    return {{"FileExtensions", extensions.at(type)}};
}

Json GetLastSynchronizationTime(Call& call)
{
    // This time alone has a blank for the T, and no fraction.
    std::string time = call.state.lastSynchronization;
    time[time.find('T')] = ' ';
    return {{"LastSynchronizationTime", time.substr(0, time.find('.')) + 'Z'}};
}

Json GetTaskStatus(Call& call)
{
    const std::string id = call.input.Text("TaskId");
    const auto [isComplete, failure] = call.state.tasks.ReadStatus(id);
    if (failure) call.errors.push_back(ErrorRecord(failure->Code(), {failure->Id()}));
    return {{"TaskId", id}, {"IsComplete", isComplete}, {"AdditionalInformation", failure ? failure->what() : ""}};
}

}  // namespace

std::vector<Command> SessionCommands()
{
    return {
        {.word = "GETSESSIONINFO", .answer = GetSessionInfo, .version = std::nullopt, .needsSignIn = false},
        {.word = "GETCONNECTIONSTATUS", .answer = GetConnectionStatus, .version = std::nullopt},
        {.word = "PENDRALOGIN", .answer = Login, .needsSignIn = false},
        {.word = "GETLOADEDPLUGININFOS", .answer = GetLoadedPluginInfos, .needsSignIn = false},
        {"GETNAMINGRULEFORTYPE", GetNamingRuleForType},
        {"GETFILEEXTENSIONSFORDATASETTYPE", GetFileExtensionsForDatasetType},
        {"GETLASTSYNCHRONIZATIONTIME", GetLastSynchronizationTime},
        {"GETTASKSTATUS", GetTaskStatus},
    };
}

}  // namespace LocalConnector
