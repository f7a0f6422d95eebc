#pragma once

#include <string>
#include <vector>

#include "backends/connector/Cloud.h"
#include "backends/connector/Wire.h"

// The records that several commands share.

namespace LocalConnector {

enum class IdentifierType { Path = 0, DocumentId = 1, Urn = 2 };

/// How a command names a design or a document.
struct Identifier {
    std::string value;
    IdentifierType type = IdentifierType::Path;
};

IdentifierType ReadIdentifierType(const Reader& record, const std::string& key = "IdentifierType");
/// Reads the text under `valueKey`, and "IdentifierType".
Identifier ReadIdentifier(const Reader& record, const std::string& valueKey = "Value");
std::vector<Identifier> ReadIdentifiers(const Reader& record, const std::string& key);
/// Throws a `Refusal` when there is no such design.
Design& DesignOf(Cloud& cloud, const Identifier& identifier);

/// A lock holds until it is given back: the end of time for a locked design, else empty.
std::string LockExpiry(const Design& design);
/// "TavoPart", or the type of a simulation file.
std::string DatasetType(const Design& design);
Properties RevisionProperties(const Design& design);
Properties DocumentProperties(const Design& design);

Json PropertyRecords(const Properties& properties);
/// The file information of `path`; it has no ids when the cloud holds no design there.
Json FileInformation(Cloud& cloud, const std::string& path);

}  // namespace LocalConnector
