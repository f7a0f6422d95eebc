/*
 * Keeps the folders and design URNs of one container, with indexes by folder path and by
 * case-folded file name. Add fills the URN set, one of the two lists and the name index together,
 * and Holds and Named rely on that.
 */
#include "backends/cloud/state/Shelf.h"

#include "backends/cloud/Refusal.h"
#include "backends/cloud/Text.h"

namespace LocalCloud {

Folder Shelf::AddFolder(const std::string& name, const std::string& parentId)
{
    const std::string parent = ResolveFolder(parentId);
    const std::string path = parent.empty() ? name : m_folders.at(parent).path + '/' + name;
    // "Gears" in a folder with the path "Parts" looks up "Parts/Gears"; a known path keeps its id
    // and the new one is discarded.
    const std::string& id = m_folderIdsByPath.try_emplace(path, NewId()).first->second;
    return m_folders.try_emplace(id, Folder{id, name, parent, path}).first->second;
}

std::string Shelf::ResolveFolder(const std::string& id) const
{
    if (id.empty() || id == m_container.id) return {};
    if (!m_folders.contains(id)) throw Refusal(kNotFound, "The container has no folder " + id);
    return id;
}

std::vector<Folder> Shelf::Folders() const
{
    std::vector<Folder> folders;
    for (const auto& [id, folder] : m_folders) {
        folders.push_back(folder);
    }
    return folders;
}

void Shelf::Add(const Design& design)
{
    if (!m_urns.insert(design.urn).second) return;
    (design.containerId == m_container.id ? m_ownDesigns : m_references).push_back(design.urn);
    // References are indexed too, so Named finds both kinds.
    m_urnsByFoldedName[FoldCase(design.master.fileName)].push_back(design.urn);
}

std::vector<std::string> Shelf::Named(const std::string& fileName) const
{
    const auto found = m_urnsByFoldedName.find(FoldCase(fileName));
    return found == m_urnsByFoldedName.end() ? std::vector<std::string>() : found->second;
}

}  // namespace LocalCloud
