#include "Cirrel_Services_ServiceFactory.h"

#include "Cirrel_Services_BasicPartService.h"
#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_DebugService.h"
#include "Cirrel_Services_ExternalChangesService.h"
#include "Cirrel_Services_OperationService.h"
#include "Cirrel_Services_RelationService.h"
#include "Cirrel_Services_ReservationService.h"
#include "Cirrel_Services_SaveService.h"
#include "Cirrel_Services_SearchService.h"
#include "Cirrel_Services_SessionService.h"
#include "platform/system/L10N.h"

namespace Quor::Cirrel::Services {
namespace {

const System::L10N::LibraryRegistrant g_l10nLibraryRegistrant("libcirrelservices");

}  // namespace

ServiceFactory* ServiceFactory::GetInstance()
{
    static ServiceFactory instance;
    return &instance;
}

Cloud::IBasicPartService* ServiceFactory::GetBasicPartService()
{
    return BasicPartService::GetInstance();
}

Cloud::ICoreService* ServiceFactory::GetCoreService()
{
    return CoreService::GetInstance();
}

Cloud::IDebugService* ServiceFactory::GetDebugService()
{
    return DebugService::GetInstance();
}

Cloud::IExternalChangesService* ServiceFactory::GetExternalChangesService()
{
    return ExternalChangesService::GetInstance();
}

Cloud::IOperationService* ServiceFactory::GetOperationService()
{
    return OperationService::GetInstance();
}

Cloud::IRelationService* ServiceFactory::GetRelationService()
{
    return RelationService::GetInstance();
}

Cloud::IReservationService* ServiceFactory::GetReservationService()
{
    return ReservationService::GetInstance();
}

Cloud::ISaveService* ServiceFactory::GetSaveService()
{
    return SaveService::GetInstance();
}

Cloud::ISearchService* ServiceFactory::GetSearchService()
{
    return SearchService::GetInstance();
}

Cloud::ISessionService* ServiceFactory::GetSessionService()
{
    return SessionService::GetInstance();
}

}  // namespace Quor::Cirrel::Services

Quor::DataManagement::Services::Cloud::IServiceFactory* CLOUD_SERVICES_init_module(int* version)
{
    using namespace Quor::Cirrel::Services;

    if (version != nullptr) *version = Cloud::kInterfaceVersion;
    return ServiceFactory::GetInstance();
}
