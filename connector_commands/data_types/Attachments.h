#pragma once

#include <cstdint>
#include <vector>

#include "connector_commands/core/Record.h"
#include "connector_commands/data_types/Properties.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes {

/// A document that is attached to a design revision.
struct PendraAssociatedDocumentInfo {
    XelString DocumentId;
    std::vector<PendraProperty> Properties;
    std::int32_t Status = 0;
    /// "Master" for the design's own file.
    XelString AttachmentType;
    XelString DatasetType;

    static void Fields(auto& self, auto& field)
    {
        field("DocumentId", self.DocumentId);
        field("Properties", self.Properties);
        field("Status", self.Status);
        field("AttachmentType", self.AttachmentType);
        field("DatasetType", self.DatasetType);
    }
};

/// A local file that is to be attached.
struct PendraAttachDocumentInfo {
    XelString FilePath;
    XelString AttachmentType;

    static void Fields(auto& self, auto& field)
    {
        field("FilePath", self.FilePath);
        field("AttachmentType", self.AttachmentType);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes
