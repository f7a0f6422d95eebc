#include "examples/host/Module.h"

#include <stdexcept>
#include <string>

#include <dlfcn.h>

#include "platform/data_management/RequestQueue.h"
#include "platform/model/SessionManager.h"
#include "platform/utilities/Attributes.h"

namespace ExampleHost {
namespace {

namespace Cloud = Quor::DataManagement::Services::Cloud;

[[noreturn]] void Refuse(const std::filesystem::path& library, const std::string& reason)
{
    throw std::runtime_error("cannot load the module " + library.string() + ": " + reason);
}

void EndSession(Cloud::ISessionService& service)
{
    auto& session = *Quor::Cirrel::Session::SessionManager::GetInstance();
    if (session.GetSessionId().empty() && !session.GetClientConfiguration()) return;

    service.Logout();
    session.ClearSessionInfo();
}

}  // namespace

Module::Module(const std::filesystem::path& library)
    : m_library(dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL), dlclose)
{
    if (!m_library) Refuse(library, dlerror());

    auto* const init = reinterpret_cast<Cloud::InitModuleFunction*>(dlsym(m_library.get(), Cloud::kInitModuleName));
    if (init == nullptr) Refuse(library, std::string("it does not export ") + Cloud::kInitModuleName);

    int version = 0;
    m_factory = init(&version);
    if (version != Cloud::kInterfaceVersion) {
        Refuse(library, "it implements version " + std::to_string(version) + " of the interfaces, not " +
                            std::to_string(Cloud::kInterfaceVersion));
    }
    Cloud::ServiceFactory::SetFactory(m_factory);
}

Module::~Module()
{
    // The queue comes first: its entries are the module's code, and they need the session.
    Quor::DataManagement::Services::MultiThreadedRequestQueue::GetInstance()->Drain();
    EndSession(*m_factory->GetSessionService());
    Quor::UNDO_forget();
    Cloud::ServiceFactory::SetFactory(nullptr);
}

}  // namespace ExampleHost
