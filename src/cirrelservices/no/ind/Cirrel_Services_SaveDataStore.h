#pragma once

#include <unordered_set>

#include "Cirrel_Services_DesignSaveObject.h"

namespace Quor::Cirrel::Services {

/// Where save descriptions wait until the connector has synchronised their parts: in its data objects or, when the
/// environment says so, in side files next to the parts. One object serves one save. Calling thread only.
class SaveDataStore {
public:
    /// See `PendraSaveServiceImpl::HasPendingSaveData`.
    static bool IsPending(const UString& fileSpec, bool discard, OperationError& errors);

    /// Stores the part's description, in place of any earlier one. On failure there is an error under the part's path.
    [[nodiscard]] OperationError DumpSaveData(const DesignSaveObject& design);

private:
    bool WriteSideFile(const UString& fileSpec, const UString& text);

    std::unordered_set<UString> m_writtenSideFiles;
};

}  // namespace Quor::Cirrel::Services
