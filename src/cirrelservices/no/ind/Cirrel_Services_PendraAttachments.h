#pragma once

#include "Cirrel_Services_DesignSaveObject.h"

// How a part's associated files reach the connector. A file that cannot is reported under its own path, and the others
// go on. Calling thread only.

namespace Quor::Cirrel::Services::PendraAttachments {

/// Attaches the files to the part's document. A part that has none yet gets only those that its description carries.
void Attach(const ISaveInput& part, OperationError& errors);

/// Reports the files that the part's description would carry if they existed.
void ReportMissing(const ISaveInput& part, OperationError& errors);

}  // namespace Quor::Cirrel::Services::PendraAttachments
