#include "platform/data_management/IServiceFactory.h"

namespace Quor::DataManagement::Services::Cloud::ServiceFactory {
namespace {

IServiceFactory* g_factory = nullptr;

}  // namespace

void SetFactory(IServiceFactory* factory)
{
    g_factory = factory;
}

IBasicPartService* GetBasicPartService()
{
    return g_factory != nullptr ? g_factory->GetBasicPartService() : nullptr;
}

ISessionService* GetSessionService()
{
    return g_factory != nullptr ? g_factory->GetSessionService() : nullptr;
}

}  // namespace Quor::DataManagement::Services::Cloud::ServiceFactory
