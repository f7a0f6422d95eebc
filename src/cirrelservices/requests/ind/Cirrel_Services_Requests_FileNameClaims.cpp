/*
 * Maps each kind and lower-cased leaf name to the first path that claimed them, and files an error
 * when a different path claims the same pair.
 */
#include "Cirrel_Services_Requests_FileNameClaims.h"

#include "platform/system/Files.h"

namespace Quor::Cirrel::Services::Requests {

bool FileNameClaims::Claim(const UString& kind, const UString& path, OperationError& errors)
{
    // `try_emplace` keeps an existing entry, so after `a/Part.prt`, a claim for `b/PART.prt` of
    // the same kind finds `a/Part.prt` as holder.
    const auto [claim, isFirst] = m_pathByKindAndName.try_emplace({kind, CFI_ask_os_leaf(path).to_lower()}, path);
    if (const UString& holder = claim->second; holder != path) {
        errors.AddError(path, {.code = ErrorCode::Internal,
                               .message = "The file was not stored: " + holder + " has the same name."});
    }
    return isFirst;
}

}  // namespace Quor::Cirrel::Services::Requests
