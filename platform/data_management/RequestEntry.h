#pragma once

#include "platform/system/Memory.h"

namespace Quor::DataManagement::Services::Requests {

/// One piece of work for a request queue; its owner may also run it directly. One thread uses it at a time.
class RequestEntry : public INonTransferable {
public:
    /// `serviceName` must outlive the entry.
    explicit RequestEntry(const char* serviceName) : m_serviceName(serviceName) {}

    virtual bool Execute() = 0;
    /// A queue calls this after `Execute`, on the same thread, also when that threw.
    virtual void OnFinished() {}

    const char* GetServiceName() const { return m_serviceName; }

    /// When false, a queue takes the entry over and deletes it once it has run. Set it before queuing.
    bool KeepAlive() const { return m_keepAlive; }
    void SetKeepAlive(bool keepAlive) { m_keepAlive = keepAlive; }

private:
    const char* m_serviceName;
    bool m_keepAlive = true;
};

}  // namespace Quor::DataManagement::Services::Requests
