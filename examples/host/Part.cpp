#include "examples/host/Part.h"

#include <atomic>
#include <utility>

#include "platform/system/Error.h"

namespace ExampleHost {
namespace {

using namespace Quor;
using DataManagement::IPartObject::PartApplicationInfo;
using DataManagement::IPartObject::PartApplicationInfoState;
using DataManagement::Model::Cloud::FileIdentifier;
using DataManagement::Model::Cloud::IDocumentIdentifier;

PartTag NextTag()
{
    static std::atomic<PartTag> last = null_tag;
    return ++last;
}

/// The module reads a part's identity from its attributes, and numbers a part anew when it finds no number there.
/// With `keepOwn` the document only fills the gaps: an update does not tell it the values that were stored.
void LoadIdentity(PartTag part, const IDocumentIdentifier& document, bool keepOwn)
{
    const auto load = [&](const UString& title, const UString& stored) {
        const auto own = Attr::GetUserAttribute(part, title);
        const UString text = keepOwn && own ? own->GetStringValue() : stored;
        if (!text.empty()) Attr::SetUserAttribute(part, title, Attr::Value(text, /*changedSinceLoad=*/false));
    };
    load("DESIGN_PART_NO", document.GetNumber());
    load("DESIGN_PART_REV", document.GetRevisionId());
    load("DESIGN_PART_NAME", document.GetName());
    load("DESIGN_PART_DESC", document.GetDescription());
}

}  // namespace

Part::Part(UString file) : path(std::move(file)), m_tag(NextTag()) {}

Part::Part(const DocumentPtr& opened) : Part(opened->GetFilePath())
{
    MarkSaved(opened);
}

void Part::AddChild(const UString& childPath, const UString& occurrenceName)
{
    children.push_back({.partSpec = childPath, .occurrenceProperties = {{"name", occurrenceName}}});
    applicationInfo[PartApplicationInfo::Assembly] = PartApplicationInfoState::Present;
}

void Part::AddRelation(RelationType type, const UString& secondaryPath)
{
    RelationInfo& relation = relations[type];
    relation.type = type;
    relation.targets.push_back({.partSpec = secondaryPath});
}

void Part::AddAssociatedFile(const UString& file)
{
    associatedFiles.push_back(
        {.fileName = CFI_ask_os_leaf(file), .originalFileName = file, .fileType = CFI_get_file_type(file)});
}

void Part::SetAttribute(const UString& title, const UString& value)
{
    Attr::SetUserAttribute(m_tag, title, Attr::Value(value));
    std::erase_if(modifiedAttributes,
                  [&](const Attribute& earlier) { return earlier.description.GetTitle() == title; });
    modifiedAttributes.push_back({Attr::Desc("", title, Attr::Type::String), {Attr::Value(value)}});
}

void Part::SaveAs(const UString& target)
{
    MoveTo(target, ISaveAsInfo::SAVE_AS_NATIVE);
}

void Part::Revise(const UString& target)
{
    MoveTo(target, ISaveAsInfo::SAVE_AS_REVISE);
}

void Part::MoveTo(const UString& target, ISaveAsInfo::SaveAsType type)
{
    m_sourcePath = std::exchange(path, target);
    m_saveAsType = type;
    saveKind = SaveKind::SaveAs;
}

void Part::MarkSaved(const DocumentPtr& saved)
{
    document = saved;
    context = saved->GetContextInfo();
    LoadIdentity(m_tag, *saved, /*keepOwn=*/!m_isNew && m_saveAsType == ISaveAsInfo::SAVE_AS_NONE);

    m_isNew = false;
    m_saveAsType = ISaveAsInfo::SAVE_AS_NONE;
    m_sourcePath.clear();
    saveKind = SaveKind::Save;
    dialog = {};
    modifiedAttributes.clear();
}

UString Part::GetPartName() const
{
    return CFI_ask_os_leaf(path);
}

UString Part::GetFilePath() const
{
    return m_saveAsType == ISaveAsInfo::SAVE_AS_NONE ? UString() : path;
}

FilePtr Part::GetFileIdentifier() const
{
    return Memory::MakeShared<FileIdentifier>(context, path);
}

int Part::GetPreviewImage(UString& image) const
{
    image = preview;
    return ErrorCode::None;
}

}  // namespace ExampleHost
