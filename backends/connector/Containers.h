#pragma once

#include <map>
#include <string>

#include "backends/connector/Model.h"

namespace LocalConnector {

/// The home container and the projects, each with its monitored folder below one root. Not thread-safe. What cannot
/// be done or found throws a `Refusal`.
class Containers {
public:
    /// Makes the home folder.
    explicit Containers(const std::string& root);

    const std::string& Root() const { return m_root; }
    std::string HomeFolder() const;
    const std::map<std::string, Container>& ByFolder() const { return m_byFolder; }

    /// Makes the project named after `folder`, which is taken from the root unless it is absolute.
    const Container& AddProject(const std::string& folder);
    /// The files stay on disk.
    void RemoveProject(const Container& project);

    /// The container with this id, name or folder.
    Container& Named(const std::string& text);
    /// The container that monitors `path`, or null.
    const Container* FindHolding(const std::string& path) const;
    const Container& Holding(const std::string& path) const;
    /// Throws unless the user may write at `path`.
    void RequireWritable(const std::string& path) const;

private:
    const Container& Add(const std::string& id, const std::string& folder);

    std::string m_root;
    std::map<std::string, Container> m_byFolder;
    int m_projectCount = 0;
};

}  // namespace LocalConnector
