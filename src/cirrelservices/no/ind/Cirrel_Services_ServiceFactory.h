#pragma once

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/IServiceFactory.h"

namespace Quor::Cirrel::Services {

/// Hands out the module's services. Each is made at its first request and lives until the module is unloaded.
class ServiceFactory final : public Cloud::IServiceFactory {
public:
    static ServiceFactory* GetInstance();

    Cloud::IBasicPartService* GetBasicPartService() override;
    Cloud::ICoreService* GetCoreService() override;
    Cloud::IDebugService* GetDebugService() override;
    Cloud::IExternalChangesService* GetExternalChangesService() override;
    Cloud::IOperationService* GetOperationService() override;
    Cloud::IRelationService* GetRelationService() override;
    Cloud::IReservationService* GetReservationService() override;
    Cloud::ISaveService* GetSaveService() override;
    Cloud::ISearchService* GetSearchService() override;
    Cloud::ISessionService* GetSessionService() override;

private:
    ServiceFactory() = default;
};

}  // namespace Quor::Cirrel::Services

/// The module's only export. `version` may be null.
extern "C" Quor::DataManagement::Services::Cloud::InitModuleFunction CLOUD_SERVICES_init_module;
