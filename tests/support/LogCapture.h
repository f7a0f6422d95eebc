#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/system/Log.h"
#include "platform/system/Memory.h"

namespace Testing {

/// Collects the host's log while it lives; one at a time. Any thread may call.
class LogCapture : public Quor::INonTransferable {
public:
    LogCapture()
    {
        Quor::System::SetLogSink([this](std::string_view message) {
            const std::lock_guard lock(m_mutex);
            m_text += message;
        });
    }
    ~LogCapture() override { Quor::System::SetLogSink(nullptr); }

    /// The messages so far, with nothing put between them.
    std::string Text() const
    {
        const std::lock_guard lock(m_mutex);
        return m_text;
    }

    void Clear()
    {
        const std::lock_guard lock(m_mutex);
        m_text.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

}  // namespace Testing
