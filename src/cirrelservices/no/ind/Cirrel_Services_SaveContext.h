#pragma once

#include <unordered_map>
#include <vector>

#include "Cirrel_Services_DesignSaveObject.h"
#include "platform/data_management/ISaveService.h"

namespace Quor::Cirrel::Services {

/// Owns the design save objects of one save. Deleting it, at any point, waits for their requests and frees everything,
/// so nobody keeps one of its pointers beyond a phase. Calling thread only.
class SaveContext final : public Cloud::ISaveContext {
public:
    explicit SaveContext(SaveKind saveKind) : m_saveKind(saveKind) {}

    bool IsImportSave() const override;
    bool ShouldUploadFilesDuringImport() const override;
    UString GetPartFileSpec(const ISaveInput& part) const override;

    SaveKind GetSaveKind() const { return m_saveKind; }

    /// Gives an object to each part that has none yet. A part with the null tag cannot have one.
    void GetOrCreateDesignSaveObjects(const Parts& parts);
    /// Null for a part that has none.
    DesignSaveObjectPtr GetDesignSaveObject(PartTag partTag) const;
    /// In no particular order.
    std::vector<DesignSaveObjectPtr> GetDesignSaveObjects() const;

private:
    void AddDesignSaveObject(PartTag partTag, const DesignSaveObjectPtr& designSaveObject);

    std::unordered_map<PartTag, DesignSaveObjectPtr> m_designSaveObjects;
    const SaveKind m_saveKind;
};

}  // namespace Quor::Cirrel::Services
