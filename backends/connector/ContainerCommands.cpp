#include <algorithm>

#include "backends/connector/Commands.h"
#include "backends/connector/Records.h"

namespace LocalConnector {
namespace {

constexpr int kProjectType = 0;
constexpr int kHomeType = 2;

std::string UrnOf(const Container& container)
{
    return "urn:container:" + container.id;
}

Json GetAvailableContainers(Call& call)
{
    const std::string name = call.input.Text("Name");
    const std::vector<int> types = call.input.Integers("ContainerType");
    call.input.Boolean("ReturnUnsynched");  // Every container is synchronised.

    Json records = Json::array();
    for (const auto& [folder, container] : call.state.containers.ByFolder()) {
        const int type = container.IsHome() ? kHomeType : kProjectType;
        if (std::ranges::count(types, type) == 0 || (!name.empty() && name != container.name)) continue;
        records.push_back({{"LocalFilePath", folder},
                           {"ContainerType", type},
                           {"ContainerName", container.name},
                           {"ContainerId", container.id},
                           {"ContainerUrn", UrnOf(container)},
                           {"ContainerOwnershipType", 0},
                           {"CollaborationSpace", {{"CollaborationSpaceId", kCollaborationSpaceId}}}});
    }
    return {{"ContainerInformation", records}};
}

Json CreateAndSyncProject(Call& call)
{
    call.state.containers.AddProject(call.input.Text("InputPath"));
    call.state.events.Post();
    return {{"Result", true}};
}

Json DeleteAndUnSyncProject(Call& call)
{
    State& state = call.state;
    const Container project = state.containers.Named(call.input.Text("Project"));
    state.containers.RemoveProject(project);
    std::erase_if(state.references, [&](const Reference& reference) {
        return reference.containerId == project.id || state.containers.FindHolding(reference.path) == nullptr;
    });
    for (Design* design : state.cloud.All()) {
        if (design->containerId == project.id) state.cloud.Remove(*design);
    }
    state.events.Post();
    return {{"TaskId", state.tasks.Start()}};
}

Json IsPathMonitored(Call& call)
{
    Json pairs = Json::array();
    for (const std::string& path : call.input.Texts("Paths")) {
        pairs.push_back({{"Key", path}, {"Value", call.state.containers.FindHolding(path) != nullptr}});
    }
    return {{"PathToIsMonitored", pairs}};
}

Json GetAccessPermissions(Call& call)
{
    Json records = Json::array();
    for (const std::string& path : call.input.Texts("Paths")) {
        call.Try(path, [&] {
            const Permission permission = call.state.containers.Holding(path).permission;
            records.push_back({{"Path", path}, {"AccessPermission", permission}, {"MoreInfo", ""}});
        });
    }
    return {{"AccessPermissionsInfo", records}};
}

Json ContextInformation(const Container& container)
{
    return {{"CollaborationSpaceId", kCollaborationSpaceId},
            {"ContainerType", container.IsHome() ? "HOME" : "PROJECT"},
            {"ContainerId", container.id},
            {"ContainerURN", UrnOf(container)}};
}

Json GetFileContextInfo(Call& call)
{
    Json records = Json::array();
    for (const std::string& path : call.input.Texts("Files")) {
        call.Try(path, [&] {
            const Container& container = call.state.containers.Holding(path);
            records.push_back({{"FileInformation", Json::array({FileInformation(call.state.cloud, path)})},
                               {"ContextInformation", ContextInformation(container)}});
        });
    }
    return {{"FileContextInformation", records}};
}

Json AddContainerReference(Call& call)
{
    State& state = call.state;
    const std::string sourceId = call.input.Text("SourceContainerId");
    const std::string destinationId = call.input.Text("DestinationContainerId");
    const std::string folder = call.input.Text("DestinationFolderPath");
    const std::vector<std::string> values = call.input.Texts("InputIdentifiers");
    const IdentifierType type = ReadIdentifierType(call.input, "IdentifiersType");
    const Container& destination = state.containers.Named(destinationId);

    for (const std::string& value : values) {
        call.Try(value, [&] {
            const Design& design = DesignOf(state.cloud, {value, type});
            if (design.containerId != sourceId) throw Refusal(ErrorCode::NotFound);
            state.containers.RequireWritable(destination.folder);
            state.references.insert({design.path, destination.id, folder});
        });
    }
    return {};
}

}  // namespace

std::vector<Command> ContainerCommands()
{
    return {
        {"GETAVAILABLECONTAINERS", GetAvailableContainers}, {"CREATEANDSYNCPROJECT", CreateAndSyncProject},
        {"DELETEANDUNSYNCPROJECT", DeleteAndUnSyncProject}, {"ISPATHMONITORED", IsPathMonitored},
        {"GETACCESSPERMISSIONS", GetAccessPermissions},     {"GETFILECONTEXTINFO", GetFileContextInfo},
        {"ADDCONTAINERREFERENCE", AddContainerReference},
    };
}

}  // namespace LocalConnector
