#pragma once

#include <list>
#include <set>

#include "backends/cloud/state/Edits.h"
#include "backends/cloud/state/Shelf.h"

namespace LocalCloud {

inline constexpr auto kFirstRevision = "A";

/// The containers and designs, with their indexes. What is missing or taken throws Refusal and changes nothing.
/// Not thread-safe. References to shelves and designs stay valid until their project is removed.
class Store {
public:
    Container AddContainer(const Container& container);
    /// Refused while another container references one of its designs.
    void RemoveProject(const Shelf& project);
    void RequireSpace(const std::string& space) const;
    Shelf& GetShelf(const std::string& containerId);
    Shelf& GetHome(const std::string& space, const std::string& user);
    std::vector<Container> Projects() const;

    std::string NextNumber();
    /// Gives the design its URN, its stamp and, if it has none, a number.
    Design& AddDesign(Shelf& shelf, Design design);
    Design& GetDesign(const std::string& urn);
    /// A design is reached through a container that holds it, references it, or reaches one of its parents.
    Design& GetDesign(const Shelf& shelf, const std::string& urn);
    /// The designs with this URN or this master file name, in all containers.
    std::vector<const Design*> Search(const std::string& urnOrFileName) const;

    File& AddAttachment(Design& design, File file);
    File& AddRelatedFile(Design& design, File file);
    Design& GetOwner(const std::string& fileUrn);
    File& GetFile(const std::string& fileUrn);

    Child AddChild(Design& parent, const Design& child, Properties properties);
    void RemoveChild(Design& parent, const std::string& relationUrn);

    Relation AddRelation(Design& primary, const std::string& type, const Design& secondary);
    Design& GetPrimary(const std::string& relationUrn);
    void RemoveRelation(const std::string& relationUrn, const std::string& stamp);

private:
    bool Reaches(const Shelf& shelf, const std::string& urn) const;
    Design& GetHolder(const std::string& urn, const char* kind);

    std::set<std::string> m_spaces;
    std::list<Shelf> m_shelves;
    std::unordered_map<std::string, Shelf*> m_shelvesById;
    std::unordered_map<std::string, Design> m_designs;
    std::vector<Design> m_removed;  ///< Kept, so that no content is deleted under the state's lock.
    std::unordered_map<std::string, std::string> m_holders;  ///< URN of a file or relation -> URN of its design.
    std::unordered_map<std::string, std::multiset<std::string>> m_parents;  ///< One entry per occurrence.
    int m_lastNumber = 0;
};

}  // namespace LocalCloud
