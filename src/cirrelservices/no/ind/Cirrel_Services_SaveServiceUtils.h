#pragma once

#include <vector>

#include "Cirrel_Services_SaveContext.h"

// The steps that several kinds of save have in common. They leave out the parts that have failed, and they add to an
// error list without clearing it. Calling thread only.

namespace Quor::Cirrel::Services::SaveServiceUtils {

/// Why a part goes no further, where no back end has said so.
namespace Failure {
inline constexpr const char* kNotInSave = "The part is not in the save.";
inline constexpr const char* kNoDocument = "The part was not saved: it has no document.";
inline constexpr const char* kNoUploadTicket = "The part's file was not saved: there is no ticket to upload it.";
}  // namespace Failure

/// Files an error under the part's file path, and keeps the part out of the later phases.
void FailPart(SaveContext& context, const ISaveInput& part, const char* failure, OperationError& errors);

/// The design save objects of the parts that have one and have not failed, in the parts' order.
std::vector<DesignSaveObjectPtr> GetRemainingDesigns(const SaveContext& context, const Parts& parts);

/// Gives a new number and revision id to each part that has no number. When there are none to be had, the parts stay
/// without one and nothing is reported.
void AssignNewItemNumbers(SaveContext& context, const Parts& parts);

/// Waits for the creation or update of the design, if one was queued, and gives the part its document. Returns whether
/// the part goes on. When it fails here, `errors` says why.
bool FinishCreateOrUpdate(SaveContext& context, DesignSaveObject& design, OperationError& errors);

/// Queues what brings each design's children and relations in line with its part. Only in REST mode.
void QueueStructureAndRelationRequests(SaveContext& context, const Parts& parts, OperationError& errors);

/// Attaches each part's preview, and waits for that. It is best effort, and files no more than information. Only in
/// REST mode.
void UploadPreviews(SaveContext& context, const Parts& parts, OperationError& errors);

// These wait for what is queued for the design, and return its errors.
OperationError WaitForFiles(DesignSaveObject& design);
OperationError WaitForStructureAndRelations(DesignSaveObject& design);

}  // namespace Quor::Cirrel::Services::SaveServiceUtils
