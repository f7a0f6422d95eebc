#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/connector/Cloud.h"

namespace LocalConnector {

/// What the host says about a part that it has saved. A text that it left out is empty.
struct SaveDescription {
    /// The design as the host knew it when the user began.
    struct Base {
        std::string revisionUrn;
        std::string revisionStamp;
        std::string documentUrn;
        std::string documentStamp;
    };

    std::string path;
    std::optional<Base> base;
    std::string number;
    std::string revision;
    std::string name;
    std::string description;
    std::string category;
    Properties documentProperties;
    Properties adhocProperties;
    std::vector<Child> children;
    std::vector<Relation> relations;
    std::string preview;
    std::vector<Attachment> attachments;
};

/// Reads the description and the associated files that it names. `cloud` gives the paths of the parts that it names
/// by URN. Throws a `Refusal` when the text is malformed or a file is missing.
SaveDescription ReadSaveDescription(const std::string& text, Cloud& cloud);

}  // namespace LocalConnector
