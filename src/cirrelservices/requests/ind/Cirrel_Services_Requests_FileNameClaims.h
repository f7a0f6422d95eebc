#pragma once

#include <map>
#include <utility>

#include "Cirrel_Services_HostTypes.h"

namespace Quor::Cirrel::Services::Requests {

/// Gives each file name on a design to one local file. A later save finds the stored file by its name alone, so two
/// files that shared it would overwrite each other. One thread uses it at a time.
class FileNameClaims {
public:
    /// Whether the file is the first of its kind with that leaf name, in any case. Another file of that name leaves an
    /// error under its path; the same file once more does not.
    bool Claim(const UString& kind, const UString& path, OperationError& errors);

private:
    std::map<std::pair<UString, UString>, UString> m_pathByKindAndName;
};

}  // namespace Quor::Cirrel::Services::Requests
