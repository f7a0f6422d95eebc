#pragma once

#include <filesystem>
#include <memory>

#include "platform/data_management/IServiceFactory.h"

namespace ExampleHost {

/// The cloud module, loaded for as long as this object lives. One at a time, and on the host's calling thread only.
/// Release the objects that the module has made first (see `IServiceFactory`). A connector must outlive this object.
class Module {
public:
    using Factory = Quor::DataManagement::Services::Cloud::IServiceFactory;

    /// Loads the library and registers its factory with the host. Throws `std::runtime_error` when the file cannot be
    /// loaded, is no cloud module or implements another version of the interfaces.
    explicit Module(const std::filesystem::path& library);
    /// Waits for the queued requests, ends the session if there is one, and unloads the library.
    ~Module();

    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    Factory& Services() const { return *m_factory; }

private:
    std::unique_ptr<void, int (*)(void*)> m_library;
    Factory* m_factory = nullptr;
};

}  // namespace ExampleHost
