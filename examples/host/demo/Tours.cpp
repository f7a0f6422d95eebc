#include "examples/host/demo/Tours.h"

#include <exception>
#include <functional>
#include <iomanip>
#include <iostream>
#include <stdexcept>

#include "examples/host/Module.h"
#include "examples/host/demo/Workbench.h"
#include "platform/model/SessionManager.h"
#include "platform/system/Log.h"
#include "platform/utilities/Utils.h"

namespace ExampleHost::Demo {
namespace {

using namespace Quor::DataManagement::Services::Cloud;

void Step(const char* name, const std::function<std::string()>& step)
{
    constexpr int kColumnWidth = 11;
    const std::string backEnd = Utils::IsRunningInBoreaMode() ? "REST" : "connector";
    Quor::ERROR_lprintf("\n== %s: %s\n", backEnd.c_str(), name);
    try {
        const std::string outcome = step();
        std::cout << std::left << std::setw(kColumnWidth) << backEnd << std::setw(kColumnWidth) << name << outcome
                  << '\n'
                  << std::flush;
    } catch (const std::exception& failure) {
        throw std::runtime_error(backEnd + " step \"" + name + "\" failed: " + failure.what());
    }
}

void ReopenAndCompare(Workbench& bench)
{
    Step("close", [&] { return bench.Close(); });
    Step("open", [&] { return bench.Open(); });
    Step("compare", [&] { return bench.Compare(); });
}

void WorkOnCart(Workbench& bench)
{
    Step("save", [&] { return bench.Save(); });
    ReopenAndCompare(bench);
    Step("check out", [&] { return bench.CheckOutWheel(); });
    Step("change", [&] { return bench.ChangeAndSaveWheel(); });
    Step("check in", [&] { return bench.CheckInWheel(); });
    ReopenAndCompare(bench);
}

void ChooseBackEnd(ISessionService::ConnectionType type)
{
    using enum Utils::Mode;
    Utils::SetMode(Borea, type == ISessionService::BOREA);
    for (const Utils::Mode mode : {Cloud, FileCollaboration, ConnectedWithCloudGateway}) {
        Utils::SetMode(mode, type == ISessionService::PENDRA);
    }
}

std::string SignInToConnector(ISessionService& session, Workplace& workplace)
{
    OperationError errors;
    session.Initialize({.connectionType = ISessionService::PENDRA}, errors);
    Require(errors);

    const Containers writable = session.GetAccessibleContainers();
    if (writable.empty()) throw std::runtime_error("the user may write to no container");
    const ContainerPtr& container = writable.back();
    workplace = {container->GetPendraMonitoredLocation().str(), container->GetContextInfo()};
    return ("as " + session.GetUser() + ", to work in " + container->GetContainerName()).str();
}

std::string SignInToRest(IServiceFactory& factory, const RestAccount& account, const Cart& cart)
{
    OperationError errors;
    factory.GetSessionService()->Initialize(account.client, errors);
    Quor::Cirrel::Session::SessionManager::GetInstance()->SetUser(account.user);

    // Starting a REST session sends nothing. This look-up shows whether the address, the keys and the container hold.
    ResolutionMap found;
    factory.GetCoreService()->ResolveDocumentIdentifiers({Quor::Memory::MakeShared<FileIdentifier>(cart.top)}, found,
                                                         errors);
    Require(errors);
    return ("at " + account.client.host).str();
}

}  // namespace

void TourConnector(const std::filesystem::path& library, const std::filesystem::path& cloudRoot, const Cart& cart)
{
    ChooseBackEnd(ISessionService::PENDRA);
    Utils::SetCloudRootDir(cloudRoot.string());
    const Module module(library);

    Workplace workplace;
    Step("sign in", [&] { return SignInToConnector(*module.Services().GetSessionService(), workplace); });

    Workbench bench(module.Services(), workplace, cart);
    WorkOnCart(bench);
    Step("search", [&] { return bench.SearchForWheel(); });
}

void TourRest(const std::filesystem::path& library, const RestAccount& account, const std::filesystem::path& folder,
              const Cart& cart)
{
    ChooseBackEnd(ISessionService::BOREA);
    std::filesystem::create_directories(folder);
    Utils::SetCacheFolder((folder / "cache").string());
    const Module module(library);

    Step("sign in", [&] { return SignInToRest(module.Services(), account, cart); });

    Workbench bench(module.Services(), {folder, module.Services().GetSessionService()->GetContextInfo()}, cart);
    WorkOnCart(bench);
}

}  // namespace ExampleHost::Demo
