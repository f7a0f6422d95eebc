/*
 * Trims and compares paths purely as text, without looking at the disk. FindContainer applies
 * IsUnderFolder to the containers in turn and so shares its rules.
 */
#include "Cirrel_Services_PathUtils.h"

#include <algorithm>
#include <string>

#include "platform/system/Files.h"

namespace Quor::Cirrel::Services::PathUtils {
namespace {

bool IsDelimiter(char character)
{
    return character == '/' || character == '\\';
}

}  // namespace

UString WithoutFinalDelimiter(const UString& path)
{
    const UString delimiter = CFI_append_delimiter();
    if (path == delimiter || !path.ends_with(delimiter)) return path;
    return path.str().substr(0, path.size() - delimiter.size());
}

bool IsUnderFolder(const UString& path, const UString& folder)
{
    if (path.empty() || folder.empty()) return false;

    std::string root = folder.to_lower().str();
    if (IsDelimiter(root.back())) root.pop_back();

    // The added delimiter lets the folder itself match, and the test after the prefix rejects
    // names that merely begin alike. For the folder C:\work, both C:\work and C:\work\a pass,
    // while C:\workshop fails because an "s" stands at index 7.
    const std::string candidate = (path.to_lower() + CFI_append_delimiter()).str();
    return candidate.starts_with(root) && IsDelimiter(candidate[root.size()]);
}

ContainerPtr FindContainer(const Containers& containers, const UString& path)
{
    const auto found = std::ranges::find_if(containers, [&](const ContainerPtr& container) {
        return IsUnderFolder(path, container->GetPendraMonitoredLocation());
    });
    return found != containers.end() ? *found : nullptr;
}

}  // namespace Quor::Cirrel::Services::PathUtils
