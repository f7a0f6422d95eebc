#pragma once

#include <atomic>

#include "Cirrel_Services_Connector.h"
#include "connector_commands/events/SynchedProjectsUpdatedEvent.h"

namespace Quor::Cirrel::Services {

/// Hears, for as long as it lives, when the connector's set of projects changes. Make and destroy it on the calling
/// thread.
class ProjListUpdateListener final : public Pendra::Events::BasePendraSynchedProjectsUpdatedEventHandler,
                                     public INonTransferable {
public:
    /// Every event sets `projectsUpdated`, from the connector's thread. The flag must outlive the listener.
    explicit ProjListUpdateListener(std::atomic<bool>& projectsUpdated);
    /// Waits for an event that is being delivered.
    ~ProjListUpdateListener() override;

    bool OnSynchedProjectsUpdated(const Pendra::Events::PendraSynchedProjectsUpdatedEventData& data) override;

private:
    std::atomic<bool>& m_projectsUpdated;
};

}  // namespace Quor::Cirrel::Services
