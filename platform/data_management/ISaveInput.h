#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/data_management/CloudModel.h"
#include "platform/system/Files.h"
#include "platform/utilities/Attributes.h"

namespace Quor::DataManagement {

namespace IPartObject {
/// What a part can be. A host may report other numbers too.
enum class PartApplicationInfo : std::uint32_t {
    Assembly = 7,
    Drawing = 19,
    PartFamilyMember = 22,
    PartFamilyTemplate = 23,
};
enum class PartApplicationInfoState { Present = 0, Absent = 1 };
using PartApplicationInfoMap = std::map<PartApplicationInfo, PartApplicationInfoState>;
}  // namespace IPartObject

namespace Utils {
/// The numbers of what is present, in ascending order.
std::vector<std::uint32_t> GetPartInfoFlags(const IPartObject::PartApplicationInfoMap& infos);
/// The release of the running host.
UString GetCurrentReleaseString();
}  // namespace Utils

namespace Services::Save {

/// The kind of a whole save, and of one part's share in it.
enum class SaveKind : std::uint32_t {
    Attachments = 0,  ///< The associated files go as attachments, none as a related file.
    Save = 1,
    SaveAs = 2,  ///< A save-as or a revise.
};

struct ISaveAsInfo {
    enum SaveAsType { SAVE_AS_NONE = 0, SAVE_AS_REVISE = 1, SAVE_AS_NATIVE = 5 };
};

/// The host's description of one part being saved. The host keeps it alive and unchanged until it has deleted the save
/// context. Its const operations are called from request workers too.
class ISaveInput : public INonTransferable {
public:
    struct AssociatedFile {
        UString fileName;
        UString originalFileName;  ///< The local path.
        FileType fileType = FileType::Unknown;
    };

    struct RelationTarget {
        UString partSpec;     ///< The secondary's file specification, or its revision urn when a back end listed it.
        UString relationUrn;  ///< Only when a back end listed it.
        std::vector<UString> consistencyStamps;
    };

    struct RelationInfo {
        Model::PlmRelationType::Relation type = Model::PlmRelationType::Relation::Unknown;
        bool isPrimary = true;  ///< The part is the primary of these relations.
        std::vector<RelationTarget> targets;
    };
    using RelationInfos = std::map<Model::PlmRelationType::Relation, RelationInfo>;

    struct ChildPartInfo {
        UString partSpec;
        Model::Cloud::DocumentPtr document;  ///< May be null.
        Model::Cloud::TextMap occurrenceProperties;
    };

    struct Attribute {
        Attr::Desc description;
        std::vector<Attr::Value> values;
    };

    virtual SaveKind GetSaveKind() const = 0;
    virtual ISaveAsInfo::SaveAsType GetSaveAsType() const = 0;
    /// Whether the part had never been saved to the cloud when this save began.
    virtual bool IsNew() const = 0;
    virtual bool IsExcludedFromPublish() const = 0;

    virtual PartTag GetPartTag() const = 0;
    virtual UString GetPartName() const = 0;
    /// The part's file specification: its full local path.
    virtual UString GetFileName() const = 0;
    virtual bool NameIncludesExtension() const = 0;
    /// The source and the target of a save-as or a revise; empty otherwise.
    virtual UString GetSourceFilePath() const = 0;
    virtual UString GetFilePath() const = 0;

    /// What the user gave for this save; each is empty when nothing was given.
    virtual UString GetNewNumber() const = 0;
    virtual UString GetNewRevision() const = 0;
    virtual UString GetNewName() const = 0;
    virtual UString GetNewDescription() const = 0;
    virtual UString GetParentFolder() const = 0;

    /// May be null.
    virtual Model::Cloud::FilePtr GetFileIdentifier() const = 0;
    /// Null for a part that was never saved.
    virtual Model::Cloud::DocumentPtr GetDocumentIdentifier() const = 0;

    /// The attributes that were modified.
    virtual std::vector<Attribute> GetAttributes() const = 0;
    virtual IPartObject::PartApplicationInfoMap GetPartApplicationInfo() const = 0;
    /// The release that wrote the part.
    virtual UString GetReleaseString() const = 0;
    virtual std::vector<ChildPartInfo> GetChildPartInfos() const = 0;
    virtual RelationInfos GetRelationInfos() const = 0;
    virtual std::vector<AssociatedFile> GetAssociatedFiles() const = 0;
    virtual UString GetAssociatedFilePath(const AssociatedFile& file) const = 0;
    /// Gives the preview as Base64 text, which stays empty when there is none. Returns 0, or an error code.
    virtual int GetPreviewImage(UString& preview) const = 0;

    virtual void SetDocumentIdentifier(const Model::Cloud::DocumentPtr& document) = 0;
    virtual void SetDateModified(const date_s& date) = 0;
};

/// The parts of one save. None is null.
using Parts = std::vector<ISaveInput*>;

}  // namespace Services::Save
}  // namespace Quor::DataManagement
