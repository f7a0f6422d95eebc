#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "Cirrel_Services_HostTypes.h"
#include "Cirrel_Services_Requests_QueuedEntry.h"
#include "Cirrel_Services_Requests_ReportingRequestEntry.h"
#include "platform/data_management/ISaveInput.h"
#include "platform/json/Json.h"

namespace Quor::Cirrel::Services {

namespace Requests {
class CreateOrUpdateDesignRequestEntry;
}

using DataManagement::Services::Save::ISaveAsInfo;
using DataManagement::Services::Save::ISaveInput;
using DataManagement::Services::Save::Parts;
using DataManagement::Services::Save::SaveKind;

/// One part's state during one save: the values that the back ends get, derived from the host's save input, and the
/// requests that are queued for the part. Any thread may call, unless an operation says otherwise. A text is empty when
/// the part has no such value.
///
/// The save context owns the object, and the object owns its requests and waits for them before any of it is gone.
/// So a request entry refers to it by plain reference and must never hold a shared pointer to it: that would be a
/// cycle.
class DesignSaveObject final : public INonTransferable {
public:
    using QueuedRequest = Requests::QueuedEntry<Requests::ReportingRequestEntry>;

    struct ModifiedAttribute {
        UString title;
        UString value;  ///< The first of its values; empty when it has none.
    };

    /// `saveInput` must outlive the object.
    DesignSaveObject(ISaveInput& saveInput, bool forImport);
    ~DesignSaveObject() override;

    static UString GetMimeType() { return "application/octet-stream"; }
    static UString GetDesignTypeName() { return "Design"; }
    /// The largest upload that the module asks a ticket for.
    static constexpr std::int64_t GetFileSize() { return std::int64_t{1} << 31; }

    /// Calling thread only.
    ISaveInput& GetSaveInput() const;

    /// Keeps the part out of the later phases. Whoever marks it reports why. Calling thread only.
    void MarkFailed() { m_failed = true; }
    bool HasFailed() const { return m_failed; }

    /// The number and revision for a part that brings none of its own.
    void SetNumberAndRevision(UString number, UString revision);
    void SetUploadTicket(UString ticket);
    UString GetUploadTicket() const;

    bool IsNew() const;
    /// Null for a part that was never saved.
    DocumentPtr GetDocumentIdentifier() const;
    /// The context of the part's file, else the session's. Null when neither has one.
    ContextPtr GetContextInfo() const;
    /// The folder given for this save, else the one in which the user works.
    UString GetParentFolder() const;

    UString GetPartNumber() const;
    UString GetRevision() const;
    UString GetName() const;
    /// Nothing when the part has no description; the empty text when it has one that is empty.
    std::optional<UString> GetDescription() const;
    UString GetDatasetName() const;
    /// The document's category, such as "Assembly".
    UString GetObjectType() const;
    UString GetFileTypeName() const;
    /// The numbers of the part's application infos, joined by commas.
    UString GetPartInfoFlags() const;
    UString GetReleaseString() const;
    std::vector<ModifiedAttribute> GetModifiedAttributes() const;

    /// The part's file, and its leaf name.
    UString GetFilePath() const;
    UString GetFileName() const;
    /// The target of a save-as or a revise, and its leaf name.
    UString GetSaveAsFilePath() const;
    UString GetSaveAsFileName() const;

    /// The save description, from which the connector stores the part. Calling thread only.
    JSON::JsonValue ToJson() const;

private:
    bool IsNativeSaveAs() const;
    std::optional<UString> GetUserAttribute(const UString& title) const;
    /// Empty unless the attribute has changed since the part was loaded.
    UString GetChangedUserAttribute(const UString& title) const;
    /// What was given for this save, else the attribute. A native save-as does not inherit its source's attribute.
    UString GetOwnValue(const UString& given, const UString& title) const;
    /// The number or the revision, which only a native save-as can be given. `assigned` is the member to fall back on.
    UString GetIdentity(const UString& given, const UString& title, const UString& assigned) const;

    ISaveInput* const m_saveInput;
    const bool m_forImport;
    bool m_failed = false;

    mutable std::mutex m_mutex;  // Guards the three texts.
    UString m_number;
    UString m_revision;
    UString m_uploadTicket;

public:
    // What one phase has queued for a later one to wait for. Calling thread only. These come last, so that the requests
    // have ended before anything that they read is gone.
    Requests::QueuedEntry<Requests::CreateOrUpdateDesignRequestEntry> m_createOrUpdateRequest;
    QueuedRequest m_fileUploadRequest;
    std::vector<QueuedRequest> m_attachmentRequests;
    QueuedRequest m_structureRequest;
    QueuedRequest m_relationRequest;
};

using DesignSaveObjectPtr = SharedPtr<DesignSaveObject>;

}  // namespace Quor::Cirrel::Services
