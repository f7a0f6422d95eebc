/*
 * Holds the containers and designs and the indexes that lead from a URN to what it names. A file
 * or relation URN goes through m_holders to its design, and the item is then searched for inside
 * that design. m_parents is the reverse of the children lists and lets Reaches climb from a part
 * to the designs that use it. Methods that add or remove items update the lists and these indexes
 * together, and a failed lookup throws Refusal.
 */
#include "backends/cloud/state/Store.h"

#include <algorithm>

#include "backends/cloud/Refusal.h"
#include "backends/cloud/Text.h"

namespace LocalCloud {

namespace {

constexpr int kNumberBase = 100000;

/// Lists are in the order of creation, and so sorted by URN.
template <typename Item>
auto FindByUrn(std::vector<Item>& items, std::string Item::* key, const std::string& urn)
{
    // lower_bound gives the first item not below the URN, which may be a different one, hence the
    // comparison. New items must go at the end, or this binary search misses some.
    const auto found = std::ranges::lower_bound(items, urn, {}, key);
    return found != items.end() && (*found).*key == urn ? found : items.end();
}

}  // namespace

Container Store::AddContainer(const Container& container)
{
    Require(!m_shelvesById.contains(container.id), kAlreadyExists, "The container id is taken");
    m_spaces.insert(container.space);
    // The index keeps the address of the list element, which stays put while other containers come
    // and go.
    m_shelvesById[container.id] = &m_shelves.emplace_back(container);
    return container;
}

void Store::RemoveProject(const Shelf& project)
{
    // The project's own shelf passes this test, since its references are designs of other
    // containers. The check covers all shelves before anything is removed, so a refusal leaves the
    // store unchanged.
    for (const Shelf& other : m_shelves) {
        const auto livesInProject = [&](const auto& urn) {
            return GetDesign(urn).containerId == project.GetContainer().id;
        };
        Require(std::ranges::none_of(other.References(), livesInProject), kInUse,
                "Another container references a design of this project");
    }
    // The designs move to m_removed instead of being destroyed here, where dropping the last owner
    // of a Blob would delete its file.
    for (const std::string& urn : project.OwnDesigns()) {
        m_removed.push_back(std::move(m_designs.extract(urn).mapped()));
    }
    // The index entry goes first, because `project` refers to the list element that the next line
    // destroys.
    m_shelvesById.erase(project.GetContainer().id);
    m_shelves.remove_if([&](const Shelf& shelf) { return &shelf == &project; });
}

void Store::RequireSpace(const std::string& space) const
{
    if (!m_spaces.contains(space)) throw Refusal(kNotFound, "There is no collaboration space " + space);
}

Shelf& Store::GetShelf(const std::string& containerId)
{
    const auto found = m_shelvesById.find(containerId);
    if (found == m_shelvesById.end()) throw Refusal(kNotFound, "There is no container " + containerId);
    return *found->second;
}

Shelf& Store::GetHome(const std::string& space, const std::string& user)
{
    for (Shelf& shelf : m_shelves) {
        const Container& container = shelf.GetContainer();
        // A home is recognized by its container name, which equals the user's name, within the
        // given space.
        if (container.type == kHome && container.space == space && container.name == user) return shelf;
    }
    throw Refusal(kNotFound, user + " has no home in " + space);
}

std::vector<Container> Store::Projects() const
{
    std::vector<Container> projects;
    for (const Shelf& shelf : m_shelves) {
        if (shelf.GetContainer().type == kProject) projects.push_back(shelf.GetContainer());
    }
    return projects;
}

std::string Store::NextNumber()
{
    // With m_lastNumber at 4, the result is "100005" and the counter stays at 5.
    return std::to_string(kNumberBase + ++m_lastNumber);
}

// The name check and the folder lookup can throw, so they come before a number is used up or an
// index changes. The name of a referenced design counts as taken too. The master must already have
// its URN, as NewFile gives it.
Design& Store::AddDesign(Shelf& shelf, Design design)
{
    if (!shelf.Named(design.master.fileName).empty()) {
        throw Refusal(kAlreadyExists, "The container already has a file named " + design.master.fileName);
    }
    design.folderId = shelf.ResolveFolder(design.folderId);
    design.containerId = shelf.GetContainer().id;
    design.urn = NewUrn("revision");
    design.stamp = NewId();
    design.master.attachmentType = kMaster;
    if (!design.properties.contains("number")) design.properties["number"] = NextNumber();

    // Shelf::Add reads the URN, the container id and the file name, so all are set by now.
    shelf.Add(design);
    m_holders[design.master.urn] = design.urn;
    // The slot is looked up first, because the move on the next line may empty the URN that serves
    // as its key.
    Design& stored = m_designs[design.urn];
    return stored = std::move(design);
}

Design& Store::GetDesign(const std::string& urn)
{
    const auto found = m_designs.find(urn);
    if (found == m_designs.end()) throw Refusal(kDesignNotFound, "There is no design revision " + urn, urn);
    return found->second;
}

Design& Store::GetDesign(const Shelf& shelf, const std::string& urn)
{
    Design& design = GetDesign(urn);
    if (!Reaches(shelf, urn)) {
        throw Refusal(kDesignNotFound, design.master.fileName + " is neither in this container nor referenced by it",
                      urn);
    }
    return design;
}

// Climbs from the design through its parents until the shelf holds one of them. If the shelf holds
// A, A contains B and B contains C, the walk from C visits C, B and A and gives true. A design
// without parents is a dead end.
bool Store::Reaches(const Shelf& shelf, const std::string& urn) const
{
    std::vector<std::string> pending{urn};
    std::unordered_set<std::string> seen;
    while (!pending.empty()) {
        const std::string next = std::move(pending.back());
        pending.pop_back();
        if (shelf.Holds(next)) return true;
        const auto parents = m_parents.find(next);
        // A design already expanded is skipped, so shared parents cost no repeated work and a
        // cycle ends.
        if (parents == m_parents.end() || !seen.insert(next).second) continue;
        pending.insert(pending.end(), parents->second.begin(), parents->second.end());
    }
    return false;
}

std::vector<const Design*> Store::Search(const std::string& urnOrFileName) const
{
    if (m_designs.contains(urnOrFileName)) return {&m_designs.at(urnOrFileName)};
    std::vector<const Design*> found;
    for (const Shelf& shelf : m_shelves) {
        for (const std::string& urn : shelf.Named(urnOrFileName)) {
            const Design& design = m_designs.at(urn);
            // A design can also be listed as a reference on other shelves; counting it only on its
            // own shelf gives it once.
            if (design.containerId == shelf.GetContainer().id) found.push_back(&design);
        }
    }
    return found;
}

// The result points into a vector, so adding another attachment to the same design may invalidate
// it.
File& Store::AddAttachment(Design& design, File file)
{
    m_holders[file.urn] = design.urn;
    return design.attachments.emplace_back(std::move(file));
}

File& Store::AddRelatedFile(Design& design, File file)
{
    m_holders[file.urn] = design.urn;
    return design.relatedFiles.emplace_back(std::move(file));
}

// m_holders covers masters, attachments, related files and relations alike; `kind` only words the
// message and does not check which of them the URN names.
Design& Store::GetHolder(const std::string& urn, const char* kind)
{
    const auto found = m_holders.find(urn);
    if (found == m_holders.end()) throw Refusal(kNotFound, std::string("There is no ") + kind + ' ' + urn, urn);
    return GetDesign(found->second);
}

Design& Store::GetOwner(const std::string& fileUrn)
{
    return GetHolder(fileUrn, "document");
}

File& Store::GetFile(const std::string& fileUrn)
{
    Design& design = GetOwner(fileUrn);
    if (design.master.urn == fileUrn) return design.master;
    for (std::vector<File>* files : {&design.attachments, &design.relatedFiles}) {
        const auto found = std::ranges::find(*files, fileUrn, &File::urn);
        if (found != files->end()) return *found;
    }
    // Reached, for example, with the URN of a relation, which has a holder but is no file.
    throw Refusal(kNotFound, fileUrn + " is not a document", fileUrn);
}

Child Store::AddChild(Design& parent, const Design& child, Properties properties)
{
    // Reaches depends on this entry to find the child through its parent, so it has to change
    // along with the children list.
    m_parents[child.urn].insert(parent.urn);
    parent.children.push_back({NewUrn("occurrence"), child.urn, child.master.fileName, std::move(properties)});
    return parent.children.back();
}

void Store::RemoveChild(Design& parent, const std::string& relationUrn)
{
    const auto child = FindByUrn(parent.children, &Child::relationUrn, relationUrn);
    if (child == parent.children.end()) throw Refusal(kNotFound, "There is no occurrence " + relationUrn, relationUrn);
    // The child's URN is read here, before the erase below invalidates the iterator.
    m_parents.at(child->urn).extract(parent.urn);
    parent.children.erase(child);
}

Relation Store::AddRelation(Design& primary, const std::string& type, const Design& secondary)
{
    primary.relations.push_back({NewUrn("relation"), NewId(), type, secondary.urn, secondary.master.fileName});
    // The URN is taken from the stored relation, so the index and the list agree.
    m_holders[primary.relations.back().urn] = primary.urn;
    return primary.relations.back();
}

Design& Store::GetPrimary(const std::string& relationUrn)
{
    return GetHolder(relationUrn, "relation");
}

void Store::RemoveRelation(const std::string& relationUrn, const std::string& stamp)
{
    std::vector<Relation>& relations = GetPrimary(relationUrn).relations;
    const auto relation = FindByUrn(relations, &Relation::urn, relationUrn);
    // The URN of a file also has a holder, so GetPrimary accepts it and the search is what refuses
    // it.
    if (relation == relations.end()) throw Refusal(kNotFound, relationUrn + " is not a relation", relationUrn);
    // Checked before either erase, so a stale stamp leaves both the relation and its index entry
    // in place.
    RequireStamp(relationUrn, relation->stamp, stamp);
    m_holders.erase(relationUrn);
    relations.erase(relation);
}

}  // namespace LocalCloud
