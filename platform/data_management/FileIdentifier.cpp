/*
 * Holds a container's changeable parent folder and turns file identifiers into local paths. A path
 * is worked out anew on each call from the identifier and its context, and nothing here touches
 * the disk directly.
 */
#include "platform/data_management/FileIdentifier.h"

#include <utility>

#include "platform/data_management/CacheFolders.h"
#include "platform/system/Files.h"

namespace Quor::DataManagement::Model::Cloud {

ContextInfo::ContextInfo(UString collaborationSpaceId, UString containerId, UString containerType)
    : m_collaborationSpaceId(std::move(collaborationSpaceId)),
      m_containerId(std::move(containerId)),
      m_containerType(std::move(containerType))
{}

ContextInfo::~ContextInfo() = default;

UString ContextInfo::GetParentFolder() const
{
    // The copy is made under the lock, so no caller keeps a reference to text that another thread
    // replaces.
    const std::lock_guard lock(m_mutex);
    return m_parentFolder;
}

void ContextInfo::SetParentFolder(UString folderId)
{
    const std::lock_guard lock(m_mutex);
    m_parentFolder = std::move(folderId);
}

FileIdentifier::FileIdentifier(UString path) : m_identifier(std::move(path)) {}

FileIdentifier::FileIdentifier(ContextPtr context, UString path)
    : m_context(std::move(context)), m_identifier(std::move(path))
{}

FileIdentifier::FileIdentifier(ContextPtr context, UString uid, UString path)
    : m_context(std::move(context)), m_uid(std::move(uid)), m_identifier(std::move(path))
{}

UString FileIdentifier::GetFilePath() const
{
    if (m_context.isNull() || m_identifier.starts_with("/")) return m_identifier;
    if (!CFI_is_plain_name(m_identifier)) return {};
    // With a context, Wheel.PRT and wheel.prt give the same path, wheel.prt in the container's
    // folder.
    return CFI_merge_filespec(GetContainerCacheFolder(*m_context), m_identifier.to_lower());
}

}  // namespace Quor::DataManagement::Model::Cloud
