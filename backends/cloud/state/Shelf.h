#pragma once

#include <unordered_map>
#include <unordered_set>

#include "backends/cloud/Model.h"

namespace LocalCloud {

/// What one container holds: its folders, and the URNs of its own and its referenced designs. Throws Refusal.
class Shelf {
public:
    explicit Shelf(Container container) : m_container(std::move(container)) {}

    const Container& GetContainer() const { return m_container; }

    /// A name that the parent already has gives the existing folder.
    Folder AddFolder(const std::string& name, const std::string& parentId);
    /// The id of an existing folder; empty for the top, which is named by no id or by the container's.
    std::string ResolveFolder(const std::string& id) const;
    std::vector<Folder> Folders() const;

    /// A design of another container becomes a reference. Adding one again changes nothing.
    void Add(const Design& design);
    bool Holds(const std::string& urn) const { return m_urns.contains(urn); }
    /// The URNs of the designs whose master has this name, ignoring case.
    std::vector<std::string> Named(const std::string& fileName) const;
    const std::vector<std::string>& OwnDesigns() const { return m_ownDesigns; }
    const std::vector<std::string>& References() const { return m_references; }

private:
    Container m_container;
    std::map<std::string, Folder> m_folders;
    std::unordered_map<std::string, std::string> m_folderIdsByPath;
    std::vector<std::string> m_ownDesigns;
    std::vector<std::string> m_references;
    std::unordered_set<std::string> m_urns;
    std::unordered_map<std::string, std::vector<std::string>> m_urnsByFoldedName;
};

}  // namespace LocalCloud
