#include "examples/host/demo/BackEnds.h"

#include <cstdlib>
#include <iostream>
#include <random>
#include <stdexcept>

#include "backends/cloud/Cloud.h"
#include "backends/connector/Connector.h"
#include "examples/host/demo/Tours.h"
#include "platform/system/EnvironmentVariable.h"
#include "platform/system/Log.h"

namespace ExampleHost::Demo {
namespace {

using Quor::UString;
using Quor::DataManagement::Services::Cloud::ISessionService;
using Quor::System::EnvironmentVariable;

constexpr const char* kProjectName = "Carts";
constexpr std::size_t kSmallFrameBytes = std::size_t{64} * 1024;
/// Above 5 MiB, a REST upload goes in parts.
constexpr std::size_t kLargeFrameBytes = std::size_t{12} * 1024 * 1024;

void TourLocalConnector(const std::filesystem::path& library, const std::filesystem::path& folder)
{
    LocalConnector::Connector connector(folder);
    connector.AddProject(kProjectName);
    connector.Configure([](LocalConnector::Settings& settings) { settings.loginRequired = true; });
    TourConnector(library, connector.Root(), Cart("", kSmallFrameBytes));
}

/// Checks what a REST host cannot see for itself.
void Inspect(const LocalCloud::Cloud& cloud, const Cart& cart)
{
    const std::vector<LocalCloud::File> attached = cloud.GetDesign(cart.top).attachments;
    if (attached.size() != 1 || attached.front().Content() != cart.files.at(cart.attachment)) {
        throw std::runtime_error("the local cloud does not hold " + cart.attachment + " as it was saved");
    }
    const std::size_t pieces = cloud.Count("multipartUploadWithTicket");
    if (pieces == 0) throw std::runtime_error("the local cloud saw no multipart upload");

    std::cout << "\nThe local cloud holds " << cart.attachment
              << " as saved, and took the frame as a multipart upload of " << pieces << " pieces.\n";
}

void TourLocalCloud(const std::filesystem::path& library, const std::filesystem::path& folder)
{
    LocalCloud::Cloud cloud({.dataFolder = folder / "cloud"});
    const LocalCloud::User user = cloud.AddUser("alice");
    const LocalCloud::Container project = cloud.AddProject("space", kProjectName);
    const ISessionService::InitInfo client{.connectionType = ISessionService::BOREA,
                                           .accessKey = user.accessKey,
                                           .secretKey = user.secretKey,
                                           .host = cloud.Url(),
                                           .collaborationSpaceId = project.space,
                                           .containerType = project.type,
                                           .containerId = project.id};
    const Cart cart("", kLargeFrameBytes);
    TourRest(library, {client, user.name}, folder / "work", cart);
    Inspect(cloud, cart);
}

UString RequireVariable(const char* name)
{
    UString value = EnvironmentVariable(name).GetValue();
    if (value.empty()) throw std::runtime_error(std::string("--host needs the environment variable ") + name);
    return value;
}

RestAccount ReadAccount(const std::string& host)
{
    const UString containerType = EnvironmentVariable("CIRREL_DEMO_CONTAINER_TYPE").GetValue();
    return {.client = {.connectionType = ISessionService::BOREA,
                       .accessKey = RequireVariable("CIRREL_DEMO_ACCESS_KEY"),
                       .secretKey = RequireVariable("CIRREL_DEMO_SECRET_KEY"),
                       .certificateFile = EnvironmentVariable("CIRREL_DEMO_CERTIFICATE_FILE").GetValue(),
                       .host = host,
                       .collaborationSpaceId = RequireVariable("CIRREL_DEMO_SPACE"),
                       .containerType = containerType.empty() ? "project" : containerType,
                       .containerId = RequireVariable("CIRREL_DEMO_CONTAINER")},
            .user = EnvironmentVariable("CIRREL_DEMO_USER").GetValue().str()};
}

}  // namespace

void TourLocalBackEnds(const std::filesystem::path& library, const std::filesystem::path& folder)
{
    // A proxy could not reach this process's own port. No other thread runs yet that could read the environment.
    setenv("no_proxy", "*", /*replace=*/1);

    TourLocalConnector(library, folder / "connector");
    TourLocalCloud(library, folder);
}

void TourHost(const std::filesystem::path& library, const std::filesystem::path& folder, const std::string& host)
{
    const UString suffix = Quor::System::Format("-%08x", std::random_device{}());
    TourRest(library, ReadAccount(host), folder, Cart(suffix.str(), kLargeFrameBytes));
}

}  // namespace ExampleHost::Demo
