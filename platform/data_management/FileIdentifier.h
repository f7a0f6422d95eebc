#pragma once

#include <mutex>

#include "platform/system/Memory.h"
#include "platform/system/UString.h"

namespace Quor::DataManagement::Model::Cloud {

/// Places a document in the cloud. Any thread may call.
class ContextInfo : public INonTransferable {
public:
    /// The container type is "project", "home" or "folder".
    ContextInfo(UString collaborationSpaceId, UString containerId, UString containerType);
    ~ContextInfo() override;

    const UString& GetCollaborationSpaceId() const { return m_collaborationSpaceId; }
    const UString& GetContainerId() const { return m_containerId; }
    const UString& GetContainerType() const { return m_containerType; }

    /// The id of the container's folder in which the user works; empty when there is none.
    UString GetParentFolder() const;
    void SetParentFolder(UString folderId);

private:
    const UString m_collaborationSpaceId;
    const UString m_containerId;
    const UString m_containerType;
    mutable std::mutex m_mutex;
    UString m_parentFolder;
};

using ContextPtr = Memory::SharedPtr<ContextInfo>;

/// Names a file: by an absolute path, by a bare name in a container, or by its document's uid. A plain value.
class FileIdentifier {
public:
    explicit FileIdentifier(UString path);
    FileIdentifier(ContextPtr context, UString path);
    FileIdentifier(ContextPtr context, UString uid, UString path);

    /// Whether it has a path or a uid.
    bool IsValid() const { return !m_identifier.empty() || !m_uid.empty(); }

    /// The text it was made from.
    const UString& GetIdentifier() const { return m_identifier; }
    /// Empty when only a path is known.
    const UString& GetUid() const { return m_uid; }
    /// May be null.
    const ContextPtr& GetContextInfo() const { return m_context; }
    const UString& GetDownloadTicket() const { return m_downloadTicket; }

    /// The local file. An absolute path, and any text without a context, is left alone. A bare name lies, in lower
    /// case, in its container's cache folder. Any other text could lead out of that folder and gives the empty path.
    UString GetFilePath() const;

    void SetContextInfo(ContextPtr context) { m_context = std::move(context); }
    void SetDownloadTicket(UString ticket) { m_downloadTicket = std::move(ticket); }

private:
    ContextPtr m_context;
    UString m_uid;
    UString m_identifier;
    UString m_downloadTicket;
};

using FilePtr = Memory::SharedPtr<FileIdentifier>;

}  // namespace Quor::DataManagement::Model::Cloud
