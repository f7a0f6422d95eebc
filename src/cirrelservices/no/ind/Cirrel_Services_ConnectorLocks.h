#pragma once

#include <unordered_map>
#include <vector>

#include "Cirrel_Services_Connector.h"
#include "connector_commands/data_types/DesignStates.h"

// How the connector's lock commands name documents, in both directions.

namespace Quor::Cirrel::Services::ConnectorLocks {

/// The documents by their paths, in bytewise order.
std::vector<DataTypes::PendraDesignIdentifier> MakeDesignIdentifiers(const Documents& documents);

/// The first lock entry for each path, exactly as that was sent.
std::unordered_map<UString, LockInformation> IndexByPath(const std::vector<DataTypes::PendraLockInfo>& status);

/// Those of the documents that a record names by path or urn. A record that names none of them may concern any, so it
/// refuses them all.
Documents FindRefused(const Documents& documents, ErrorMappingUtils::ErrorRecords records);

}  // namespace Quor::Cirrel::Services::ConnectorLocks
