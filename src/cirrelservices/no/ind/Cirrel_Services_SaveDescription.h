#pragma once

#include "Cirrel_Services_DesignSaveObject.h"

// The save description is the JSON document from which the connector stores a part; `DesignSaveObject::ToJson` makes
// it.

namespace Quor::Cirrel::Services::SaveDescription {

/// Whether a description names an associated file of this type, provided that the file exists.
bool CarriesFileType(FileType type);

}  // namespace Quor::Cirrel::Services::SaveDescription
