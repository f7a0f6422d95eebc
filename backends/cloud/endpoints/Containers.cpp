/*
 * Serves projects, folders, references to designs and the polling of tasks. Deleting a project is
 * answered like a task although the work is done at once: CompleteTask stores the output, and
 * GetTaskStatus finds it by service and id. The two reference endpoints differ only in their
 * target shelf and share AddReferences.
 */
#include "backends/cloud/Text.h"
#include "backends/cloud/endpoints/Endpoint.h"

namespace LocalCloud {

namespace {

Answer CreateProject(const Call& call, const Json& input)
{
    const std::string& space = call.parameters.at("space");
    // Comes before the container is added, so a space refused here gains no project.
    call.state.store.RequireSpace(space);
    const Container project =
        call.state.store.AddContainer({space, kProject, NewId(), input.at("name"), input.at("description")});
    return {{{"name", project.name},
             {"projectId", project.id},
             {"projectUrn", "urn:cirrel:project:" + project.id},
             {"description", project.description}}};
}

Answer DeleteProject(const Call& call, const Json&)
{
    const Shelf& shelf = call.GetShelf();
    // GetShelf only ensures that the container is of the type given in the path, which need not be
    // a project.
    Require(shelf.GetContainer().type == kProject, kNotFound, "The container is not a project");
    call.state.store.RemoveProject(shelf);
    // The client then polls "/meldpost/task/getTaskStatus/<id>"; under another service the id is
    // not found.
    return call.CompleteTask("meldpost", Json::object());
}

Answer GetTaskStatus(const Call& call, const Json&)
{
    const std::string& id = call.parameters.at("task");
    const auto task = call.state.taskOutputs.find({call.parameters.at("service"), id});
    Require(task != call.state.taskOutputs.end(), kNotFound, "The service has no such task");
    // The status can be constant because a task is stored only once its output exists. The entry
    // stays, so asking again gives the same answer.
    return {{{"taskId", id}, {"status", "Completed"}, {"output", task->second}}};
}

Answer CreateFolder(const Call& call, const Json& input)
{
    const Folder folder = call.GetShelf().AddFolder(input.at("name"), input.at("parentFolderId"));
    return {{{"folderId", folder.id}, {"name", folder.name}}};
}

constexpr auto kReferenceShape = R"({"targetParentFolderId?": "name", "urns": ["name"], "sourceProjectId?": "name"})";

Answer AddReferences(const Call& call, const Json& input, Shelf& target)
{
    Store& store = call.state.store;
    // This and the choice of the source shelf stand outside the loop, so a refusal there fails the
    // whole request rather than a single item.
    target.ResolveFolder(input.value("targetParentFolderId", ""));
    // Designs come from the named project or, when none is named, from the user's own home in this
    // space.
    const Shelf& source = input.contains("sourceProjectId") ? store.GetShelf(input.at("sourceProjectId"))
                                                            : store.GetHome(call.parameters.at("space"), call.user);
    return call.ForEach(input.at("urns"), [&](const Json& urn) -> Json {
        target.Add(store.GetDesign(source, urn));
        // Each success echoes its urn, so the client can tell which reference a result is for.
        return {{"urn", urn}};
    });
}

Answer AddReferenceToHome(const Call& call, const Json& input)
{
    // This path has no "container", so the target is found by space and user, and ForEach skips
    // its container check.
    return AddReferences(call, input, call.state.store.GetHome(call.parameters.at("space"), call.user));
}

Answer AddReferenceToProject(const Call& call, const Json& input)
{
    // Here the container comes from the path, and GetShelf checks its space and type first.
    return AddReferences(call, input, call.GetShelf());
}

}  // namespace

std::vector<Endpoint> ContainerEndpoints()
{
    // The endpoints without a shape take no JSON, and their handlers ignore that argument.
    return {
        {"/project/{space}/createProject", CreateProject, R"({"name": "name", "description": "string"})"},
        {"/{type}/{space}/{container}/deleteProject", DeleteProject, nullptr, Strategy::NoBody, "DELETE"},
        {"/{service}/task/getTaskStatus/{task}", GetTaskStatus, nullptr, Strategy::NoBody, "GET"},
        {"/{type}/{space}/{container}/createFolder", CreateFolder,
         R"({"name": "name", "description": "string", "parentFolderId": "string"})"},
        {"/home/{space}/addReferenceToHome", AddReferenceToHome, kReferenceShape},
        {"/{type}/{space}/{container}/addReferenceToProject", AddReferenceToProject, kReferenceShape},
    };
}

}  // namespace LocalCloud
