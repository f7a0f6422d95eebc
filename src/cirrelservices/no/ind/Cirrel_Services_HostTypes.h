#pragma once

#include "platform/data_management/CloudModel.h"
#include "platform/data_management/OperationError.h"
#include "platform/system/Error.h"
#include "platform/system/Log.h"
#include "platform/system/Memory.h"
#include "platform/system/UString.h"
#include "platform/utilities/Utils.h"

// The host's vocabulary, under the short names by which the whole module knows it.

namespace Quor::Cirrel::Services {

using namespace DataManagement::Model::Cloud;

namespace Cloud = DataManagement::Services::Cloud;
namespace Utils = Cloud::Utils;

using DataManagement::ErrorValue;
using DataManagement::OperationError;
using DataManagement::Severity;
using Memory::MakeShared;
using Memory::SharedPtr;
using System::IsDebugFlagSet;

/// The revision id of a new design.
inline constexpr const char* kInitialRevisionId = "A";

/// The host's debug flags that turn on the module's traces.
namespace DebugFlag {
inline constexpr const char* kService = "PDM_CloudService";
inline constexpr const char* kFileUpload = "PDM_CloudFileUploadService";
inline constexpr const char* kSave = "PDM_CloudSave";
inline constexpr const char* kLogin = "Cloud_debug";
inline constexpr const char* kReservation = "CIRREL_SERVICES_CICO";
}  // namespace DebugFlag

/// The titles of the host's design-part attributes.
namespace AttributeTitle {
inline constexpr const char* kNumber = "DESIGN_PART_NO";
inline constexpr const char* kRevision = "DESIGN_PART_REV";
inline constexpr const char* kName = "DESIGN_PART_NAME";
inline constexpr const char* kDescription = "DESIGN_PART_DESC";
inline constexpr const char* kCategory = "DESIGN_PART_CATEGORY";
inline constexpr const char* kProject = "DESIGN_PART_PROJECT";
inline constexpr const char* kDatasetName = "DESIGN_DATASET_NAME";
}  // namespace AttributeTitle

}  // namespace Quor::Cirrel::Services
