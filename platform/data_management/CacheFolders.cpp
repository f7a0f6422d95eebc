#include "platform/data_management/CacheFolders.h"

#include <cstddef>
#include <span>
#include <string>

#include "platform/system/Digest.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "platform/utilities/Utils.h"

namespace Quor::DataManagement::Model::Cloud {
namespace {

// No file can have this name: the files in a container's folder are in lower case.
constexpr const char* kAttachmentsFolder = "Attachments";
// No other id is encoded like this: an escape has two digits.
constexpr const char* kEmptyId = "%";

// The longest file name that common file systems take, in bytes.
constexpr std::size_t kMaxNameBytes = 255;
// Stands between the prefix and the digest of an id too long to be encoded whole. The encoding escapes it, so no
// other name holds it.
constexpr char kDigestMark = '~';
constexpr std::size_t kDigestDigits = 2 * System::Sha256Digest().size();
constexpr std::size_t kPrefixBytes = kMaxNameBytes - 1 - kDigestDigits;
constexpr std::size_t kEscapeBytes = 3;

bool NeedsNoEscape(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string Encode(const std::string& id)
{
    std::string name = id.empty() ? kEmptyId : "";
    for (const char c : id) {
        if (NeedsNoEscape(c)) {
            name += c;
        } else {
            name += System::Format("%%%02X", static_cast<unsigned char>(c)).str();
        }
    }
    return name;
}

std::string HexDigestOf(const std::string& id)
{
    std::string hex;
    for (const std::byte each : System::Sha256(std::as_bytes(std::span(id)))) {
        hex += System::Format("%02x", static_cast<unsigned>(each)).str();
    }
    return hex;
}

// The encoded id, as earlier versions named the folder, so that their caches stay valid. Where that is too long for a
// file name, as much of it, in whole escapes, as leaves room for the mark and the digest of the id: still readable,
// and still its own.
std::string NameFor(const std::string& id)
{
    const std::string encoded = Encode(id);
    if (encoded.size() <= kMaxNameBytes) return encoded;

    std::size_t length = kPrefixBytes;
    const std::size_t escape = encoded.rfind('%', length - 1);
    if (escape != std::string::npos && length - escape < kEscapeBytes) length = escape;
    return encoded.substr(0, length) + kDigestMark + HexDigestOf(id);
}

UString FolderFor(const UString& parent, const UString& id)
{
    return CFI_merge_filespec(parent, NameFor(id.str()));
}

}  // namespace

UString GetContainerCacheFolder(const ContextInfo& context)
{
    const UString space = FolderFor(Services::Cloud::Utils::GetCacheFolder(), context.GetCollaborationSpaceId());
    return FolderFor(space, context.GetContainerId());
}

UString GetAttachmentCacheFolder(const ContextInfo& context, const UString& uid)
{
    return FolderFor(CFI_merge_filespec(GetContainerCacheFolder(context), kAttachmentsFolder), uid);
}

}  // namespace Quor::DataManagement::Model::Cloud
