#pragma once

#include "platform/system/Memory.h"

namespace Quor::DataManagement::Services::Cloud {

class IBasicPartService;
class ICoreService;
class IDebugService;
class IExternalChangesService;
class IOperationService;
class IRelationService;
class IReservationService;
class ISaveService;
class ISearchService;
class ISessionService;

/// What a cloud module hands to the host. The module owns the factory and the services until it is unloaded.
/// Before that, the host releases the load and save contexts, file identifiers and external-change records that the
/// services gave it. It may keep documents, containers, relations, reservations and downloads.
class IServiceFactory : public INonTransferable {
public:
    virtual IBasicPartService* GetBasicPartService() = 0;
    virtual ICoreService* GetCoreService() = 0;
    virtual IDebugService* GetDebugService() = 0;
    virtual IExternalChangesService* GetExternalChangesService() = 0;
    virtual IOperationService* GetOperationService() = 0;
    virtual IRelationService* GetRelationService() = 0;
    virtual IReservationService* GetReservationService() = 0;
    virtual ISaveService* GetSaveService() = 0;
    virtual ISearchService* GetSearchService() = 0;
    virtual ISessionService* GetSessionService() = 0;
};

/// The one function that a cloud module exports. It writes the version of the interfaces that it implements.
using InitModuleFunction = IServiceFactory*(int* version);
inline constexpr const char* kInitModuleName = "CLOUD_SERVICES_init_module";
inline constexpr int kInterfaceVersion = 2000;

/// The host's own way to the services of the loaded module. Calling thread only.
namespace ServiceFactory {

/// A host sets the module's factory before it calls any service, and null before it unloads the module.
void SetFactory(IServiceFactory* factory);

IBasicPartService* GetBasicPartService();
ISessionService* GetSessionService();

}  // namespace ServiceFactory
}  // namespace Quor::DataManagement::Services::Cloud
