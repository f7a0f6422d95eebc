#include "Cirrel_Services_SaveContext.h"

namespace Quor::Cirrel::Services {

bool SaveContext::IsImportSave() const
{
    return Utils::IsImportOperationInProgress();
}

bool SaveContext::ShouldUploadFilesDuringImport() const
{
    return IsImportSave() && Utils::m_uploadFilesDuringImport;
}

UString SaveContext::GetPartFileSpec(const ISaveInput& part) const
{
    const UString fileSpec = part.GetFileName();
    return part.NameIncludesExtension() ? CFI_remove_extension(fileSpec) : fileSpec;
}

void SaveContext::GetOrCreateDesignSaveObjects(const Parts& parts)
{
    const bool forImport = IsImportSave();
    for (ISaveInput* part : parts) {
        const PartTag partTag = part->GetPartTag();
        if (!GetDesignSaveObject(partTag)) AddDesignSaveObject(partTag, MakeShared<DesignSaveObject>(*part, forImport));
    }
}

DesignSaveObjectPtr SaveContext::GetDesignSaveObject(PartTag partTag) const
{
    const auto found = m_designSaveObjects.find(partTag);
    return found != m_designSaveObjects.end() ? found->second : nullptr;
}

std::vector<DesignSaveObjectPtr> SaveContext::GetDesignSaveObjects() const
{
    std::vector<DesignSaveObjectPtr> designs;
    designs.reserve(m_designSaveObjects.size());
    for (const auto& [partTag, design] : m_designSaveObjects) {
        designs.push_back(design);
    }
    return designs;
}

void SaveContext::AddDesignSaveObject(PartTag partTag, const DesignSaveObjectPtr& designSaveObject)
{
    if (!QUOR_ALWAYS(partTag != null_tag && !designSaveObject.isNull())) return;

    const auto itbl = m_designSaveObjects.emplace(partTag, designSaveObject);
    QUOR_CHECK(itbl.second);
}

}  // namespace Quor::Cirrel::Services
