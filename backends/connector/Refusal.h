#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "backends/connector/Model.h"

namespace LocalConnector {

/// Why something cannot be done. A command turns it into an error record; a test that seeds nonsense gets it thrown.
class Refusal : public std::runtime_error {
public:
    /// `id` is the path or URN concerned; without one the command is refused as a whole.
    explicit Refusal(ErrorCode code, std::string id = {})
        : std::runtime_error("connector error " + std::to_string(static_cast<int>(code)) + " " + id),
          m_code(code),
          m_id(std::move(id))
    {}

    ErrorCode Code() const { return m_code; }
    const std::string& Id() const { return m_id; }

private:
    ErrorCode m_code;
    std::string m_id;
};

}  // namespace LocalConnector
