/*
 * Saves one part in two phases. First the description is taken and parsed, its path compared, the
 * part file read and the target design found or created; each of these steps may refuse. Then
 * properties, links, content and stamp are written to the design. New checks belong in the first
 * phase, because a refusal in the second would leave the design half updated.
 */
#include "backends/connector/SavePart.h"

#include <filesystem>
#include <utility>

#include "backends/connector/Disk.h"
#include "backends/connector/Refusal.h"
#include "backends/connector/SaveDescription.h"

namespace LocalConnector {
namespace {

// Taking the description also removes it, whichever place it comes from. The data object is tried
// first; otherwise the side file is read, such as "a.json" for "a.prt".
std::string TakeDescription(State& state, const std::string& path)
{
    if (auto dataObject = state.dataObjects.extract({path})) return std::move(dataObject.mapped());

    const std::string sideFile = std::filesystem::path(path).replace_extension(".json");
    std::string text = ReadFile(sideFile);
    RemoveFile(sideFile);
    return text;
}

// With a base, both URNs must match before the stamps count, and both stamps must be among
// `validStamps`. Without one there are no stamps to compare, so the flag for a current local file
// decides.
void RequireCurrentBase(const Design& design, const std::optional<SaveDescription::Base>& base)
{
    if (!base) {
        if (!design.isLocalFileCurrent) throw Refusal(ErrorCode::StaleStamp);
        return;
    }
    if (base->revisionUrn != design.revisionUrn || base->documentUrn != design.documentUrn) {
        throw Refusal(ErrorCode::NotFound);
    }
    if (!design.validStamps.contains(base->revisionStamp) || !design.validStamps.contains(base->documentStamp)) {
        throw Refusal(ErrorCode::StaleStamp);
    }
}

/// The last step that can refuse.
Design& DesignToUpdate(State& state, const SaveDescription& saved)
{
    state.containers.RequireWritable(saved.path);
    // Only a description without a base may create a design; one with a base refers to a design
    // that must exist already.
    if (!saved.base && state.cloud.Find(saved.path) == nullptr) {
        return state.cloud.Create(saved.path, state.containers.Holding(saved.path), state.settings.user);
    }
    Design& design = state.cloud.At(saved.path);
    RequireNoOtherLock(design, state.settings.user);
    RequireCurrentBase(design, saved.base);
    return design;
}

void StoreProperties(Design& design, const SaveDescription& saved)
{
    AssignIfGiven(design.number, saved.number);
    AssignIfGiven(design.revision, saved.revision);
    AssignIfGiven(design.name, saved.name);
    AssignIfGiven(design.description, saved.description);
    AssignIfGiven(design.category, saved.category);
    AssignIfGiven(design.preview, saved.preview);
    design.documentProperties = saved.documentProperties;
    // Ad hoc properties are merged: with A and B stored, a save that names only B leaves A alone.
    // The document properties above are replaced as a whole.
    for (const auto& [name, value] : saved.adhocProperties) {
        design.adhocProperties[name] = value;
    }
}

/// Children and relations are kept by path, so their targets may be saved before or after.
void StoreLinks(Cloud& cloud, Design& design, const SaveDescription& saved)
{
    design.children.clear();
    for (const Child& child : saved.children) {
        cloud.AddChild(design, child);
    }
    cloud.ClearRelations(design);
    for (const Relation& relation : saved.relations) {
        cloud.AddRelation(design, relation);
    }
    for (const Attachment& attachment : saved.attachments) {
        cloud.Attach(design, attachment);
    }
}

}  // namespace

void SavePart(State& state, const std::string& path)
{
    const SaveDescription saved = ReadSaveDescription(TakeDescription(state, path), state.cloud);
    if (NormalPath(saved.path) != NormalPath(path)) throw Refusal(ErrorCode::InvalidInput);
    std::string content = ReadFile(path);
    Design& design = DesignToUpdate(state, saved);

    StoreProperties(design, saved);
    StoreLinks(state.cloud, design, saved);
    state.cloud.SetContent(design, std::move(content), state.settings.user);
    state.cloud.RenewRevisionStamp(design);
    design.awaitsFirstSave = false;
    design.isLocalFileCurrent = true;
}

}  // namespace LocalConnector
