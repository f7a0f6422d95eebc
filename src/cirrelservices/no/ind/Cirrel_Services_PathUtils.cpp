#include "Cirrel_Services_PathUtils.h"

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
    if (folder.empty()) return false;

    std::string root = folder.to_lower().str();
    if (IsDelimiter(root.back())) root.pop_back();

    const std::string candidate = (path.to_lower() + CFI_append_delimiter()).str();
    return candidate.starts_with(root) && IsDelimiter(candidate[root.size()]);
}

}  // namespace Quor::Cirrel::Services::PathUtils
