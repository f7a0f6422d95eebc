#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/connector/Model.h"

namespace LocalConnector {

/// The present time in UTC, as in 2026-12-26T16:00:00.123Z.
std::string Now();

/// Saves, seeds and changes leave a value as it is by giving the empty text.
void AssignIfGiven(std::string& value, const std::string& given);
/// Gives the design's lock to `user`; an empty name releases it.
void SetLockHolder(Design& design, const std::string& user);
/// Throws a `Refusal` when somebody other than `user` holds the design's lock.
void RequireNoOtherLock(const Design& design, const std::string& user);

/// The designs and their indexes. A reference to a design holds until that design is removed. Not thread-safe. What
/// cannot be done or found throws a `Refusal`.
class Cloud {
public:
    using Paths = std::set<std::string>;

    /// Revision A of a new design at a free `path`, with the next number and no content.
    Design& Create(const std::string& path, const Container& container, const std::string& user);
    /// The next revision of `source`'s design, at a free `path` and with no content.
    Design& Revise(const Design& source, const std::string& path, const Container& container, const std::string& user);
    void Remove(Design& design);

    Design* Find(const std::string& path);
    Design& At(const std::string& path);
    /// By the URN of the design, its revision or its master file.
    Design* FindByUrn(const std::string& urn);
    /// Case is ignored.
    Paths WithFileName(const std::string& fileName) const;
    /// The designs that hold a relation to `path`.
    Paths PrimariesOf(const std::string& path) const;
    /// In the order of their paths.
    std::vector<Design*> All();

    std::string TakeNumber();
    /// What follows the latest saved revision of `design`: A to Z, then AA.
    std::string NextRevision(const Design& design);

    /// Stores the master file, under a new stamp.
    void SetContent(Design& design, std::string content, const std::string& user);
    void RenewRevisionStamp(Design& design);
    void AddChild(Design& parent, Child child);
    void AddRelation(Design& primary, Relation relation);
    void ClearRelations(Design& primary);
    /// Replaces an attachment of the same file name, which keeps its URN, and its type unless a new one is given.
    const Attachment& Attach(Design& design, Attachment attachment);

private:
    using Index = std::unordered_map<std::string, Paths>;

    Design& Add(Design design, const Container& container, const std::string& user);
    std::string NewId(const std::string& prefix);

    std::unordered_map<std::string, Design> m_designs;
    Index m_byUrn;
    Index m_byFileName;
    Index m_bySecondary;
    int m_idCount = 0;
    int m_numberCount = 0;
};

}  // namespace LocalConnector
