#pragma once

#include <vector>

#include "platform/data_management/ISaveInput.h"

namespace ExampleHost {

using Quor::UString;
using Quor::DataManagement::IPartObject::PartApplicationInfoMap;
using Quor::DataManagement::Model::Cloud::ContextPtr;
using Quor::DataManagement::Model::Cloud::DocumentPtr;
using Quor::DataManagement::Model::Cloud::FilePtr;
using Quor::DataManagement::Services::Save::ISaveAsInfo;
using Quor::DataManagement::Services::Save::ISaveInput;
using Quor::DataManagement::Services::Save::SaveKind;
using RelationType = Quor::DataManagement::Model::PlmRelationType::Relation;

/// A part that is open in the host, as the save service wants to see it. The host writes the part's file itself, before
/// the save. Request workers read the part, so change it only between saves.
///
///     Part wheel("/home/wheel.prt");
///     Part cart("/home/cart.prt");
///     cart.AddChild(wheel.path, "front wheel");
///     const OperationError errors = SaveParts(service, {&wheel, &cart});
class Part : public ISaveInput {
public:
    /// What the user may enter for a new design or revision. The module derives whatever is left empty. The identity of
    /// a saved part changes through `SetAttribute`.
    struct Dialog {
        UString number;    ///< Only for a save-as.
        UString revision;  ///< Only for a save-as or a revise.
        UString name;
        UString description;
        UString parentFolder;
    };

    /// A part that was never saved.
    explicit Part(UString file);
    /// A part that was opened from the cloud. `opened` must not be null.
    explicit Part(const DocumentPtr& opened);

    /// Adds one occurrence of a child, which makes the part an assembly. The name tells occurrences apart.
    void AddChild(const UString& childPath, const UString& occurrenceName);
    /// The part is the primary of the relation.
    void AddRelation(RelationType type, const UString& secondaryPath);
    /// The file's extension gives its type.
    void AddAssociatedFile(const UString& file);
    void SetAttribute(const UString& title, const UString& value);

    /// Makes the next save one to `target`: as a new design, or as this design's next revision. That save must be of
    /// the kind `SaveKind::SaveAs`.
    void SaveAs(const UString& target);
    void Revise(const UString& target);

    /// Ends a save that left no error: from now on the part is as if opened from `saved`, which must not be null.
    /// A REST save has put that into `document`; after a first save through the connector, ask the core service.
    ///
    /// It also ends a failed REST save that gave the part a new `document`: that design exists, with or without its
    /// file, so the next attempt must be a plain save of it.
    void MarkSaved(const DocumentPtr& saved);

    SaveKind GetSaveKind() const override { return saveKind; }
    ISaveAsInfo::SaveAsType GetSaveAsType() const override { return m_saveAsType; }
    bool IsNew() const override { return m_isNew; }
    bool IsExcludedFromPublish() const override { return excludedFromPublish; }

    Quor::PartTag GetPartTag() const override { return m_tag; }
    UString GetPartName() const override;
    UString GetFileName() const override { return path; }
    bool NameIncludesExtension() const override { return true; }
    UString GetSourceFilePath() const override { return m_sourcePath; }
    UString GetFilePath() const override;

    UString GetNewNumber() const override { return dialog.number; }
    UString GetNewRevision() const override { return dialog.revision; }
    UString GetNewName() const override { return dialog.name; }
    UString GetNewDescription() const override { return dialog.description; }
    UString GetParentFolder() const override { return dialog.parentFolder; }

    FilePtr GetFileIdentifier() const override;
    DocumentPtr GetDocumentIdentifier() const override { return document; }

    std::vector<Attribute> GetAttributes() const override { return modifiedAttributes; }
    PartApplicationInfoMap GetPartApplicationInfo() const override { return applicationInfo; }
    UString GetReleaseString() const override { return release; }
    std::vector<ChildPartInfo> GetChildPartInfos() const override { return children; }
    RelationInfos GetRelationInfos() const override { return relations; }
    std::vector<AssociatedFile> GetAssociatedFiles() const override { return associatedFiles; }
    UString GetAssociatedFilePath(const AssociatedFile& file) const override { return file.originalFileName; }
    int GetPreviewImage(UString& image) const override;

    void SetDocumentIdentifier(const DocumentPtr& saved) override { document = saved; }
    void SetDateModified(const Quor::date_s& date) override { dateModified = date; }

    UString path;
    ContextPtr context;  ///< The part's container. Set it for a new part; only a REST save falls back on the session's.
    SaveKind saveKind = SaveKind::Save;
    Dialog dialog;

    // All that the part has now, not what has changed: a save removes the children and relations that are not listed.
    std::vector<ChildPartInfo> children;
    RelationInfos relations;
    std::vector<AssociatedFile> associatedFiles;

    std::vector<Attribute> modifiedAttributes;
    PartApplicationInfoMap applicationInfo;
    UString release;  ///< The release that wrote the file, which an import keeps.
    UString preview;  ///< As Base64 text, for an import.
    bool excludedFromPublish = false;

    // The module sets these during a save.
    DocumentPtr document;
    Quor::date_s dateModified{};

private:
    void MoveTo(const UString& target, ISaveAsInfo::SaveAsType type);

    const Quor::PartTag m_tag;
    bool m_isNew = true;  // Not `document.isNull()`: it must hold through the commit, when the document is there.
    ISaveAsInfo::SaveAsType m_saveAsType = ISaveAsInfo::SAVE_AS_NONE;
    UString m_sourcePath;
};

}  // namespace ExampleHost
