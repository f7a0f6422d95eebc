#include "backends/connector/Containers.h"

#include <filesystem>

#include "backends/connector/Disk.h"
#include "backends/connector/Refusal.h"

namespace LocalConnector {

namespace fs = std::filesystem;

Containers::Containers(const std::string& root) : m_root(NormalPath(fs::absolute(root)))
{
    Add(kHomeId, HomeFolder());
}

std::string Containers::HomeFolder() const
{
    return fs::path(m_root) / kHomeName;
}

const Container& Containers::AddProject(const std::string& folder)
{
    const fs::path path = NormalPath(fs::path(m_root) / folder);
    if (FindHolding(path) != nullptr) throw Refusal(ErrorCode::AlreadyExists, folder);
    if (path.parent_path() != m_root) throw Refusal(ErrorCode::NotMonitored, folder);
    return Add("project-" + std::to_string(++m_projectCount), path);
}

void Containers::RemoveProject(const Container& project)
{
    if (project.IsHome()) throw Refusal(ErrorCode::AccessDenied, project.name);
    m_byFolder.erase(m_byFolder.find(project.folder));
}

Container& Containers::Named(const std::string& text)
{
    for (auto& [folder, container] : m_byFolder) {
        if (text == container.id || text == container.name || NormalPath(text) == folder) return container;
    }
    throw Refusal(ErrorCode::NotFound, text);
}

const Container* Containers::FindHolding(const std::string& path) const
{
    // Every container's folder lies directly in the root.
    const std::string normal = NormalPath(path);
    const auto found = m_byFolder.find(normal.substr(0, normal.find('/', m_root.size() + 1)));
    return found != m_byFolder.end() ? &found->second : nullptr;
}

const Container& Containers::Holding(const std::string& path) const
{
    const Container* container = FindHolding(path);
    if (container == nullptr) throw Refusal(ErrorCode::NotMonitored, path);
    return *container;
}

void Containers::RequireWritable(const std::string& path) const
{
    if (Holding(path).permission != Permission::Write) throw Refusal(ErrorCode::AccessDenied, path);
}

const Container& Containers::Add(const std::string& id, const std::string& folder)
{
    MakeFolder(folder);
    return m_byFolder[folder] = {.id = id, .name = FileNameOf(folder), .folder = folder};
}

}  // namespace LocalConnector
