#include "Cirrel_Services_ProjListUpdateListener.h"

namespace Quor::Cirrel::Services {

ProjListUpdateListener::ProjListUpdateListener(std::atomic<bool>& projectsUpdated) : m_projectsUpdated(projectsUpdated)
{
    if (auto* appProxy = CommandIO::GetAppProxy()) appProxy->RegisterEventHandler(*this);
}

ProjListUpdateListener::~ProjListUpdateListener()
{
    if (auto* appProxy = CommandIO::GetAppProxy()) appProxy->UnregisterEventHandler(*this);
}

bool ProjListUpdateListener::OnSynchedProjectsUpdated(
    const Pendra::Events::PendraSynchedProjectsUpdatedEventData& /*data*/)
{
    m_projectsUpdated = true;
    return true;
}

}  // namespace Quor::Cirrel::Services
