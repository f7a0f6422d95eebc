#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/data_management/CloudModel.h"
#include "platform/model/ChildComponent.h"

namespace Quor::Cirrel::Session {
class DocumentManager;
}

namespace Quor::Cirrel::Model {

inline constexpr const char* kMasterAttachmentType = "Master";
/// The lock holder that stands for the current user while the session has no user name.
inline constexpr const char* kUnnamedUser = "me";

/// The host's cloud document. Any thread may call. It does not keep its children alive: the document manager does.
class DocumentIdentifier final : public IDocumentIdentifier {
public:
    /// The file's uid is the document urn. Documents that others should find come from the document manager.
    explicit DocumentIdentifier(FileIdentifier file, UString revisionUrn = {});
    ~DocumentIdentifier() override;

    /// Every document is of this class. `document` must not be null.
    static DocumentIdentifier& From(const DocumentPtr& document);

    ContextPtr GetContextInfo() const override;
    bool IsValid() const override;
    FileIdentifier GetFileIdentifier() const override;
    UString GetFilePath() const override;
    UString GetDisplayName() const override;
    UString GetStringIdentifier() const override;
    UString GetRevisionUrn() const override;
    UString GetDocumentUrn() const override;
    UString GetNumber() const override;
    UString GetRevisionId() const override;
    UString GetName() const override;
    UString GetDescription() const override;
    std::vector<UString> GetStatuses() const override;
    date_s GetDateModified() const override;
    std::int64_t GetFileSize() const override;
    bool IsCheckedOutByCurrentUser() const override;
    DocumentPtr FindChild(const UString& name) const override;

    /// The file's uid.
    UString GetDocumentId() const;
    /// Whether the attachment type is "Master", in any case. It is until another is set.
    bool IsMaster() const;
    UString GetAttachmentType() const;
    UString GetTypeName() const;
    UString GetDatasetName() const;
    UString GetOwner() const;
    UString GetCategory() const;
    UString GetRevisionConsistencyStamp() const;
    UString GetDocumentConsistencyStamp() const;
    UString GetFileCheckSum() const;
    UString GetDownloadTicket() const;
    /// Empty when nobody holds the lock.
    UString GetLockedBy() const;
    /// All that `SetProperties` has stored for the object type.
    PropertyMap GetProperties(ObjectType type) const;

    void SetNumber(UString number);
    void SetRevisionId(UString revisionId);
    void SetName(UString name);
    void SetDescription(UString description);
    void SetAttachmentType(UString attachmentType);
    void SetTypeName(UString typeName);
    void SetDatasetName(UString datasetName);
    void SetOwner(UString owner);
    void SetCategory(UString category);
    void SetRevisionConsistencyStamp(UString stamp);
    void SetDocumentConsistencyStamp(UString stamp);
    /// A back end's placeholder for a missing checksum gives the empty text.
    void SetFileCheckSum(UString checksum);
    void SetFileSize(std::int64_t size);
    void SetDownloadTicket(UString ticket);
    /// Takes "2026-12-26T16:00:00", with anything behind it, as UTC. Any other text gives the null date.
    void SetDateModified(const UString& text);
    void SetLockInformation(LockInformation lock);
    void SetStatuses(std::vector<UString> statuses);
    /// Merges the properties in. Those that are present feed the stamps, lock, checksum, date, number, revision id,
    /// name, description, category and owner. The revision's description goes before the document's.
    void SetProperties(ObjectType type, const PropertyMap& properties);

    /// Whether `SetChildComponents` or `SetChildren` was called since the document was last closed.
    bool AreChildrenLoaded() const;
    ChildComponents GetChildren() const;
    void SetChildComponents(ChildComponents components);
    /// Like `SetChildComponents` with the present components and then these, at the cost of these alone.
    void AppendChildComponents(const ChildComponents& components);
    /// Removes the components that have the relation urns of these.
    void RemoveChildren(const ChildComponents& components);
    /// Replaces the documents that `FindChild` knows.
    void SetChildren(const DocumentSet& children);
    void AddChild(const DocumentPtr& child);

    /// Drops what a refresh would not overwrite: stamps, date, size, checksum, ticket, lock, properties and children.
    void OnDocumentClose();

private:
    friend class Session::DocumentManager;
    struct State;

    /// Keeps the download ticket unless the file brings one.
    void SetFile(FileIdentifier file);

    std::unique_ptr<State> m_state;
};

}  // namespace Quor::Cirrel::Model
