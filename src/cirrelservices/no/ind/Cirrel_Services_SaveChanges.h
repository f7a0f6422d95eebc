#pragma once

#include <unordered_set>

#include "Cirrel_Services_DesignSaveObject.h"
#include "platform/model/ChildComponent.h"

// How a part's children and relations differ from those of its design. Calling thread only.
//
// A child or secondary whose file has no document is left out, and what is stored under its file name stays. When it
// has none because it failed in this save, that is an error of the part too, and nothing of that kind is removed: the
// file may be what replaces it.

namespace Quor::Cirrel::Services::SaveServiceUtils {

/// The paths of the parts that have failed in this save.
using FailedFiles = std::unordered_set<UString>;

struct ChildComponentChanges {
    Model::ChildComponentSet added;
    Model::ChildComponentSet removed;
};

struct RelationChanges {
    ISaveInput::RelationInfos toCreate;
    ISaveInput::RelationInfos toDelete;
};

/// Compares with the children that the part's document knows.
ChildComponentChanges CollectChildComponentChanges(const ISaveInput& part, const FailedFiles& failedFiles,
                                                   OperationError& errors);

/// Compares with the relations that the back end lists, which blocks. When it cannot list them, there are errors and
/// no changes.
RelationChanges CollectRelationChanges(const ISaveInput& part, const FailedFiles& failedFiles, OperationError& errors);

}  // namespace Quor::Cirrel::Services::SaveServiceUtils
