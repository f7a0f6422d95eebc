#include "Cirrel_Services_DesignSaveObject.h"

#include <array>
#include <string>
#include <utility>

#include "Cirrel_Services_Requests_CreateOrUpdateDesignRequestEntry.h"
#include "platform/model/SessionManager.h"
#include "platform/system/Threading.h"

namespace Quor::Cirrel::Services {
namespace {

using DataManagement::IPartObject::PartApplicationInfo;
using DataManagement::IPartObject::PartApplicationInfoState;

/// The first that applies to a part is its category.
constexpr std::array<std::pair<PartApplicationInfo, const char*>, 4> kCategories = {{
    {PartApplicationInfo::Drawing, "Drawing"},
    {PartApplicationInfo::Assembly, "Assembly"},
    {PartApplicationInfo::PartFamilyTemplate, "Part Family Template"},
    {PartApplicationInfo::PartFamilyMember, "Part Family Member"},
}};

bool IsMesh(FileType type)
{
    return type == FileType::CaeMesh || type == FileType::CaeAssemblyMesh;
}

}  // namespace

DesignSaveObject::DesignSaveObject(ISaveInput& saveInput, bool forImport)
    : m_saveInput(&saveInput), m_forImport(forImport)
{}

DesignSaveObject::~DesignSaveObject() = default;

ISaveInput& DesignSaveObject::GetSaveInput() const
{
    System::Threading::Thread::EnforceLogicalMainThread();
    return *m_saveInput;
}

void DesignSaveObject::SetNumberAndRevision(UString number, UString revision)
{
    QUOR_CHECK(m_forImport);
    const std::scoped_lock lock(m_mutex);
    m_number = std::move(number);
    m_revision = std::move(revision);
}

void DesignSaveObject::SetUploadTicket(UString ticket)
{
    const std::scoped_lock lock(m_mutex);
    m_uploadTicket = std::move(ticket);
}

UString DesignSaveObject::GetUploadTicket() const
{
    const std::scoped_lock lock(m_mutex);
    return m_uploadTicket;
}

bool DesignSaveObject::IsNew() const
{
    return m_saveInput->IsNew();
}

DocumentPtr DesignSaveObject::GetDocumentIdentifier() const
{
    return m_saveInput->GetDocumentIdentifier();
}

ContextPtr DesignSaveObject::GetContextInfo() const
{
    const FilePtr file = m_saveInput->GetFileIdentifier();
    if (file && file->GetContextInfo()) return file->GetContextInfo();
    return Session::SessionManager::GetInstance()->GetContextInfo();
}

UString DesignSaveObject::GetParentFolder() const
{
    if (UString folder = m_saveInput->GetParentFolder(); !folder.empty()) return folder;
    const ContextPtr context = GetContextInfo();
    return context ? context->GetParentFolder() : UString();
}

UString DesignSaveObject::GetPartNumber() const
{
    return GetIdentity(m_saveInput->GetNewNumber(), AttributeTitle::kNumber, m_number);
}

UString DesignSaveObject::GetRevision() const
{
    UString revision = GetIdentity(m_saveInput->GetNewRevision(), AttributeTitle::kRevision, m_revision);
    if (!revision.empty() || !Utils::IsRunningInBoreaMode()) return revision;

    if (!QUOR_ALWAYS(m_saveInput->IsNew() || m_saveInput->GetSaveAsType() == ISaveAsInfo::SAVE_AS_NATIVE)) return {};
    return kInitialRevisionId;
}

UString DesignSaveObject::GetName() const
{
    if (UString name = GetOwnValue(m_saveInput->GetNewName(), AttributeTitle::kName); !name.empty()) return name;

    const UString fileName = GetFileName();
    return QUOR_ALWAYS(!fileName.empty()) ? CFI_remove_extension(fileName) : UString();
}

std::optional<UString> DesignSaveObject::GetDescription() const
{
    if (UString description = m_saveInput->GetNewDescription(); !description.empty()) return description;
    return GetUserAttribute(AttributeTitle::kDescription);
}

UString DesignSaveObject::GetDatasetName() const
{
    const auto name = GetUserAttribute(AttributeTitle::kDatasetName);
    return name ? *name : GetName();
}

UString DesignSaveObject::GetObjectType() const
{
    const FileType type = CFI_get_file_type(GetFilePath());
    if (type == FileType::CaeSolution) return "CAE Solution";
    if (IsMesh(type)) return "CAE Mesh";

    const auto infos = m_saveInput->GetPartApplicationInfo();
    for (const auto& [info, category] : kCategories) {
        const auto found = infos.find(info);
        if (found != infos.end() && found->second == PartApplicationInfoState::Present) return category;
    }
    return type == CFI_PRT_TYPE ? "Part" : "";
}

UString DesignSaveObject::GetFileTypeName() const
{
    const FileType type = CFI_get_file_type(GetFilePath());
    if (type == FileType::CaeSolution) return "CAESolution";
    if (IsMesh(type)) return "CAEMesh";

    QUOR_CHECK(type == CFI_PRT_TYPE);
    return "TavoPart";
}

UString DesignSaveObject::GetPartInfoFlags() const
{
    UString flags;
    for (const std::uint32_t flag : DataManagement::Utils::GetPartInfoFlags(m_saveInput->GetPartApplicationInfo())) {
        if (!flags.empty()) flags += ",";
        flags += std::to_string(flag);
    }
    return flags;
}

UString DesignSaveObject::GetReleaseString() const
{
    return m_forImport ? m_saveInput->GetReleaseString() : DataManagement::Utils::GetCurrentReleaseString();
}

std::vector<DesignSaveObject::ModifiedAttribute> DesignSaveObject::GetModifiedAttributes() const
{
    std::vector<ModifiedAttribute> attributes;
    for (const auto& [description, values] : m_saveInput->GetAttributes()) {
        attributes.push_back({description.GetTitle(), values.empty() ? UString() : values.front().GetStringValue()});
    }
    return attributes;
}

UString DesignSaveObject::GetFilePath() const
{
    return m_saveInput->GetFileName();
}

UString DesignSaveObject::GetFileName() const
{
    return CFI_ask_os_leaf(GetFilePath());
}

UString DesignSaveObject::GetSaveAsFilePath() const
{
    return m_saveInput->GetFilePath();
}

UString DesignSaveObject::GetSaveAsFileName() const
{
    return CFI_ask_os_leaf(GetSaveAsFilePath());
}

bool DesignSaveObject::IsNativeSaveAs() const
{
    return m_saveInput->GetSaveAsType() == ISaveAsInfo::SAVE_AS_NATIVE;
}

std::optional<UString> DesignSaveObject::GetUserAttribute(const UString& title) const
{
    const auto value = Attr::GetUserAttribute(m_saveInput->GetPartTag(), title);
    return value ? std::optional(value->GetStringValue()) : std::nullopt;
}

UString DesignSaveObject::GetChangedUserAttribute(const UString& title) const
{
    const auto value = Attr::GetUserAttribute(m_saveInput->GetPartTag(), title);
    return value && value->HasChangedSinceLoad() ? value->GetStringValue() : UString();
}

UString DesignSaveObject::GetOwnValue(const UString& given, const UString& title) const
{
    if (!given.empty()) return given;
    return IsNativeSaveAs() ? GetChangedUserAttribute(title) : GetUserAttribute(title).value_or("");
}

UString DesignSaveObject::GetIdentity(const UString& given, const UString& title, const UString& assigned) const
{
    if (UString own = GetOwnValue(IsNativeSaveAs() ? given : UString(), title); !own.empty()) return own;

    const std::scoped_lock lock(m_mutex);
    return assigned;
}

}  // namespace Quor::Cirrel::Services
