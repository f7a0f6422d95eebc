#include "platform/model/DocumentIdentifier.h"

#include <utility>

#include "platform/model/DocumentState.h"
#include "platform/model/SessionManager.h"
#include "platform/system/Files.h"

namespace Quor::Cirrel::Model {

DocumentIdentifier::DocumentIdentifier(FileIdentifier file, UString revisionUrn)
    : m_state(std::make_unique<State>(std::move(file), std::move(revisionUrn)))
{}

DocumentIdentifier::~DocumentIdentifier() = default;

DocumentIdentifier& DocumentIdentifier::From(const DocumentPtr& document)
{
    return dynamic_cast<DocumentIdentifier&>(*document);
}

ContextPtr DocumentIdentifier::GetContextInfo() const
{
    return GetFileIdentifier().GetContextInfo();
}

bool DocumentIdentifier::IsValid() const
{
    return !GetRevisionUrn().empty() && !GetDocumentUrn().empty();
}

FileIdentifier DocumentIdentifier::GetFileIdentifier() const
{
    return m_state->Read(&State::file);
}

UString DocumentIdentifier::GetFilePath() const
{
    return GetFileIdentifier().GetFilePath();
}

UString DocumentIdentifier::GetDisplayName() const
{
    return CFI_ask_os_leaf(GetFileIdentifier().GetIdentifier());
}

UString DocumentIdentifier::GetStringIdentifier() const
{
    return GetFilePath();
}

UString DocumentIdentifier::GetRevisionUrn() const
{
    return m_state->revisionUrn;
}

UString DocumentIdentifier::GetDocumentUrn() const
{
    return GetDocumentId();
}

UString DocumentIdentifier::GetNumber() const
{
    return m_state->Read(&State::number);
}

UString DocumentIdentifier::GetRevisionId() const
{
    return m_state->Read(&State::revisionId);
}

UString DocumentIdentifier::GetName() const
{
    return m_state->Read(&State::name);
}

UString DocumentIdentifier::GetDescription() const
{
    return m_state->Read(&State::description);
}

std::vector<UString> DocumentIdentifier::GetStatuses() const
{
    return m_state->Read(&State::statuses);
}

date_s DocumentIdentifier::GetDateModified() const
{
    return m_state->Read(&State::dateModified);
}

std::int64_t DocumentIdentifier::GetFileSize() const
{
    return m_state->Read(&State::fileSize);
}

bool DocumentIdentifier::IsCheckedOutByCurrentUser() const
{
    const UString user = Session::SessionManager::GetInstance()->GetUser();
    return GetLockedBy().equal_i(user.empty() ? kUnnamedUser : user);
}

UString DocumentIdentifier::GetDocumentId() const
{
    return GetFileIdentifier().GetUid();
}

bool DocumentIdentifier::IsMaster() const
{
    return GetAttachmentType().equal_i(kMasterAttachmentType);
}

UString DocumentIdentifier::GetAttachmentType() const
{
    return m_state->Read(&State::attachmentType);
}

UString DocumentIdentifier::GetTypeName() const
{
    return m_state->Read(&State::typeName);
}

UString DocumentIdentifier::GetDatasetName() const
{
    return m_state->Read(&State::datasetName);
}

UString DocumentIdentifier::GetOwner() const
{
    return m_state->Read(&State::owner);
}

UString DocumentIdentifier::GetCategory() const
{
    return m_state->Read(&State::category);
}

UString DocumentIdentifier::GetRevisionConsistencyStamp() const
{
    return m_state->Read(&State::revisionStamp);
}

UString DocumentIdentifier::GetDocumentConsistencyStamp() const
{
    return m_state->Read(&State::documentStamp);
}

UString DocumentIdentifier::GetFileCheckSum() const
{
    return m_state->Read(&State::checksum);
}

UString DocumentIdentifier::GetDownloadTicket() const
{
    return GetFileIdentifier().GetDownloadTicket();
}

UString DocumentIdentifier::GetLockedBy() const
{
    return m_state->Read(&State::lockInformation).lockedBy;
}

void DocumentIdentifier::SetNumber(UString number)
{
    m_state->Write(&State::number, std::move(number));
}

void DocumentIdentifier::SetRevisionId(UString revisionId)
{
    m_state->Write(&State::revisionId, std::move(revisionId));
}

void DocumentIdentifier::SetName(UString name)
{
    m_state->Write(&State::name, std::move(name));
}

void DocumentIdentifier::SetDescription(UString description)
{
    m_state->Write(&State::description, std::move(description));
}

void DocumentIdentifier::SetAttachmentType(UString attachmentType)
{
    m_state->Write(&State::attachmentType, std::move(attachmentType));
}

void DocumentIdentifier::SetTypeName(UString typeName)
{
    m_state->Write(&State::typeName, std::move(typeName));
}

void DocumentIdentifier::SetDatasetName(UString datasetName)
{
    m_state->Write(&State::datasetName, std::move(datasetName));
}

void DocumentIdentifier::SetOwner(UString owner)
{
    m_state->Write(&State::owner, std::move(owner));
}

void DocumentIdentifier::SetCategory(UString category)
{
    m_state->Write(&State::category, std::move(category));
}

void DocumentIdentifier::SetRevisionConsistencyStamp(UString stamp)
{
    m_state->Write(&State::revisionStamp, std::move(stamp));
}

void DocumentIdentifier::SetDocumentConsistencyStamp(UString stamp)
{
    m_state->Write(&State::documentStamp, std::move(stamp));
}

void DocumentIdentifier::SetFileSize(std::int64_t size)
{
    m_state->Write(&State::fileSize, size);
}

void DocumentIdentifier::SetLockInformation(LockInformation lock)
{
    m_state->Write(&State::lockInformation, std::move(lock));
}

void DocumentIdentifier::SetStatuses(std::vector<UString> statuses)
{
    m_state->Write(&State::statuses, std::move(statuses));
}

void DocumentIdentifier::SetDownloadTicket(UString ticket)
{
    const std::lock_guard lock(m_state->mutex);
    m_state->file.SetDownloadTicket(std::move(ticket));
}

void DocumentIdentifier::SetFile(FileIdentifier file)
{
    const std::lock_guard lock(m_state->mutex);
    if (file.GetDownloadTicket().empty()) file.SetDownloadTicket(m_state->file.GetDownloadTicket());
    m_state->file = std::move(file);
}

void DocumentIdentifier::OnDocumentClose()
{
    const std::lock_guard lock(m_state->mutex);
    m_state->revisionStamp.clear();
    m_state->documentStamp.clear();
    m_state->dateModified = null_date;
    m_state->fileSize = State::kUnknownSize;
    m_state->checksum.clear();
    m_state->file.SetDownloadTicket({});
    m_state->lockInformation = {};
    m_state->properties.clear();
    m_state->childrenLoaded = false;
    m_state->components.clear();
    m_state->childrenByName.clear();
}

}  // namespace Quor::Cirrel::Model
