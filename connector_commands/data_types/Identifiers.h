#pragma once

#include <cstdint>
#include <vector>

#include "connector_commands/core/Record.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes {

/// What the text that names a design or document holds.
enum class IdentifierType : std::int32_t {
    FilePath = 0,
    DocumentId = 1,
    /// The host's identifier of a design that another container is to reference.
    ReferencedDesign = 2,
};

struct PendraDesignIdentifier {
    XelString Value;
    DataTypes::IdentifierType IdentifierType = DataTypes::IdentifierType::FilePath;

    static void Fields(auto& self, auto& field)
    {
        field("Value", self.Value);
        field("IdentifierType", self.IdentifierType);
    }
};

/// The cloud identity of a file: its design (the component), the design's revision and its document.
struct PendraFileInformationObject {
    std::vector<XelString> FilePaths;
    XelString ComponentId;
    XelString ComponentRevisionId;
    XelString DocumentId;
    XelString ComponentUrn;
    XelString ComponentRevisionUrn;
    XelString DocumentUrn;

    static void Fields(auto& self, auto& field)
    {
        field("FilePaths", self.FilePaths);
        field("ComponentId", self.ComponentId);
        field("ComponentRevisionId", self.ComponentRevisionId);
        field("DocumentId", self.DocumentId);
        field("ComponentUrn", self.ComponentUrn);
        field("ComponentRevisionUrn", self.ComponentRevisionUrn);
        field("DocumentUrn", self.DocumentUrn);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes
