#include "bench/Host.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "backends/connector/Connector.h"
#include "bench/PartFiles.h"
#include "examples/host/Module.h"
#include "examples/host/Save.h"
#include "examples/host/demo/Workbench.h"
#include "platform/data_management/SessionServices.h"
#include "platform/system/Log.h"
#include "platform/utilities/StagedFile.h"
#include "platform/utilities/Utils.h"
#include "tests/support/Isolation.h"

namespace Bench {
namespace {

namespace fs = std::filesystem;
using namespace ExampleHost;
using namespace Quor::DataManagement::Services::Cloud;
using Demo::Require;
using Demo::Workplace;

void SignIn(ISessionService& session, const ISessionService::InitInfo& info)
{
    OperationError errors;
    session.Initialize(info, errors);
    Require(errors);
}

std::deque<Part> MakeParts(const Workplace& workplace)
{
    std::deque<Part> parts;
    for (const fs::directory_entry& file : fs::directory_iterator(kPartsFolder)) {
        Part& part = parts.emplace_back((workplace.folder / file.path().filename()).string());
        part.context = workplace.container;
        for (const std::string& child : Demo::ReadOccurrences(part.path)) {
            part.AddChild((workplace.folder / child).string(), child);
        }
    }
    return parts;
}

Cost SaveAndClose(IServiceFactory& factory, const Workplace& workplace)
{
    std::deque<Part> parts = MakeParts(workplace);
    Parts inputs;
    for (Part& part : parts) {
        inputs.push_back(&part);
    }
    const Cost cost = Measure([&] { Require(SaveParts(*factory.GetSaveService(), inputs)); });

    for (const Part& part : parts) {
        if (part.document != nullptr) factory.GetCoreService()->OnDocumentClosed(part.document);
    }
    return cost;
}

Cost Open(IServiceFactory& factory, const Workplace& workplace)
{
    const FileIdentifier top(workplace.container, (workplace.folder / kTopName).string());
    Assembly assembly;
    const Cost cost = Measure([&] { assembly = OpenAssembly(factory, top, /*loadAll=*/true, Demo::ReadChildNames); });

    Require(assembly.errors);
    Expect(std::ssize(assembly.parts) == std::distance(fs::directory_iterator(kPartsFolder), {}),
           "not every part was opened");
    return cost;
}

HostReport Work(IServiceFactory& factory, const Workplace& workplace, const std::string& work)
{
    return {.save = work == kOpen ? Cost() : SaveAndClose(factory, workplace),
            .open = work == kSave ? Cost() : Open(factory, workplace),
            .peakMib = PeakResidentMib()};
}

/// A process takes the path of its first staged file for good.
void StageUnderNames()
{
    const std::string failure = Testing::RunWithoutProc([] {
        Quor::System::CFI::StagedFile first;
        Expect(first.Create(fs::absolute("first/a.prt").string()), "cannot stage a file without /proc");
        Expect(!first.GetPath().empty(), "a file staged without /proc has no name");
    });
    Expect(failure.empty(), failure);
}

HostReport WorkOverRest(const HostJob& job)
{
    // Without it, a save stores an assembly's file but not its structure.
    setenv("TOLM_CLOUD_PUBLISH_PARENT_CHILD", "1", /*replace=*/1);
    Utils::SetMode(Utils::Mode::Borea, true);
    Utils::SetCacheFolder(fs::absolute(kCacheFolder).string());

    const Module module(job.library);
    ISessionService& session = *module.Services().GetSessionService();
    SignIn(session, {.connectionType = ISessionService::BOREA,
                     .accessKey = kAccessKey,
                     .secretKey = kSecretKey,
                     .host = job.backEnd,
                     .collaborationSpaceId = kSpace,
                     .containerType = "project",
                     .containerId = kProject});
    return Work(module.Services(), {fs::absolute(kPartsFolder), session.GetContextInfo()}, job.work);
}

void ExpectStored(const LocalConnector::Connector& connector)
{
    Checksums stored;
    for (const LocalConnector::Design& design : connector.Designs()) {
        stored[fs::path(design.path).filename()] = design.checksum;
        Expect(design.children.size() == Demo::ReadOccurrences(design.path).size(), design.path + " lacks children");
    }
    Expect(stored == ReadChecksums(kPartsFolder), "the connector does not hold the parts as they were saved");
}

HostReport WorkThroughConnector(const HostJob& job)
{
    LocalConnector::Connector connector(fs::absolute(kConnector));
    connector.SetRecording(false);
    const fs::path project = connector.AddProject(kProject);
    fs::copy(kPartsFolder, project);

    using enum Utils::Mode;
    for (const Utils::Mode mode : {Cloud, FileCollaboration, ConnectedWithCloudGateway}) {
        Utils::SetMode(mode, true);
    }
    Utils::SetCloudRootDir(connector.Root());

    const Module module(job.library);
    ISessionService& session = *module.Services().GetSessionService();
    SignIn(session, {.connectionType = ISessionService::PENDRA});
    const ContextPtr container = session.GetAccessibleContainers().back()->GetContextInfo();
    const HostReport report = Work(module.Services(), {project, container}, job.work);
    ExpectStored(connector);
    return report;
}

}  // namespace

HostReport RunHost(const HostJob& job)
{
    std::vector<std::string> command = {fs::read_symlink("/proc/self/exe"), kHostOption, job.library, job.backEnd,
                                        job.work};
    if (job.namedStaging) command.emplace_back(kNamedStagingOption);
    std::istringstream line(Run(command));
    HostReport report;
    line >> report.save.wall >> report.save.cpu >> report.open.wall >> report.open.cpu >> report.peakMib;
    Expect(!line.fail(), "the host reported nothing");
    return report;
}

void ActAsHost(const HostJob& job)
{
    const auto log = std::make_shared<std::ofstream>("host.log");
    Quor::System::SetLogSink([log](std::string_view message) { *log << message << std::flush; });
    if (job.namedStaging) StageUnderNames();

    const auto [save, open, peakMib] = job.backEnd == kConnector ? WorkThroughConnector(job) : WorkOverRest(job);
    std::cout << save.wall << ' ' << save.cpu << ' ' << open.wall << ' ' << open.cpu << ' ' << peakMib << '\n';
}

}  // namespace Bench
