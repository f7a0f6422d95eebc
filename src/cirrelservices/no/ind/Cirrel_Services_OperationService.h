#pragma once

#include <unordered_map>
#include <vector>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/SessionServices.h"

namespace Quor::Cirrel::Services {

/// Numbers, revision ids, names and statuses. Calling thread only.
class OperationService final : public Cloud::IOperationService {
public:
    /// File name to the local paths of the files of that name.
    using LocalPathMap = std::unordered_map<UString, std::vector<UString>>;

    static OperationService* GetInstance();

    IdMap GetNextIdsForDirectory(const UString& directory, const UString& fileExtension, int count,
                                 OperationError& errors) override;
    IdMap GetNextIds(int count, OperationError& errors) override;
    std::unordered_map<UString, Validity> ValidatePropertyValues(const TextMap& values) override;
    bool CheckFileNameInUse(const UString& fileNameWithPath, FileNameStatus& status) override;
    UString GetNextRevisionId(const UString& filePath, OperationError& errors) override;
    UString GetInitialRevisionId(const UString& filePath, OperationError& errors) override;
    void ApplyStatus(const UString& status, const Documents& documents) override;

    /// Asks the connector where files of these names lie; `flag` travels with each name. What it found is returned even
    /// when it reports errors.
    static LocalPathMap GetLocalFilePaths(const std::vector<UString>& fileNames, bool flag, OperationError& errors);

private:
    OperationService() = default;
};

}  // namespace Quor::Cirrel::Services
