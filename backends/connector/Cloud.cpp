/*
 * Keeps the designs in one map keyed by normalised path, with indexes that lead from a URN, a
 * lower-cased file name or a relation's target back to such paths. Create and Revise both end in
 * Add, which assigns the identity and fills the indexes, and Remove takes the same entries out
 * again. A design's path and URNs must therefore stay as they are while it is stored. One counter
 * feeds all URNs and stamps, a second one the design numbers.
 */
#include "backends/connector/Cloud.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <span>
#include <sstream>
#include <utility>

#include "backends/connector/Disk.h"
#include "backends/connector/Refusal.h"
#include "platform/system/Digest.h"
#include "platform/system/UString.h"

namespace LocalConnector {
namespace {

constexpr int kNumberDigits = 6;
constexpr int kMillisecondDigits = 3;

std::string ZeroPadded(long value, int digits)
{
    std::ostringstream text;
    text << std::setfill('0') << std::setw(digits) << value;
    return text.str();
}

std::string FileNameKey(const std::string& path)
{
    return Quor::UString(FileNameOf(path)).to_lower().str();
}

std::string Checksum(const std::string& content)
{
    return Quor::System::Base64Encode(Quor::System::Md5(std::as_bytes(std::span(content)))).str();
}

// Length decides first, so Z comes before AA, which plain text order would reverse.
bool IsEarlierRevision(const std::string& left, const std::string& right)
{
    return left.size() != right.size() ? left.size() < right.size() : left < right;
}

// Counts from the last letter: a Z becomes A and carries to the left, so AZ gives BA. If every
// letter carried, one more A is appended, so ZZ gives AAA. An empty revision gives A.
std::string RevisionAfter(std::string revision)
{
    for (auto letter = revision.rbegin(); letter != revision.rend(); ++letter) {
        if (*letter != 'Z') {
            ++*letter;
            return revision;
        }
        *letter = 'A';
    }
    return revision + 'A';
}

// Returns a copy, so the caller can change the index while walking the result. Using find keeps a
// lookup from inserting an unknown key.
Cloud::Paths Lookup(const std::unordered_map<std::string, Cloud::Paths>& index, const std::string& key)
{
    const auto found = index.find(key);
    return found != index.end() ? found->second : Cloud::Paths();
}

}  // namespace

std::string Now()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t time = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&time, &utc);
    // Rounding down to the second leaves 0 to 999, so 7 ms is written as 007.
    const auto fraction = duration_cast<milliseconds>(now - floor<seconds>(now));

    std::ostringstream text;
    text << std::put_time(&utc, "%FT%T.") << ZeroPadded(fraction.count(), kMillisecondDigits) << 'Z';
    return text.str();
}

void AssignIfGiven(std::string& value, const std::string& given)
{
    if (!given.empty()) value = given;
}

void SetLockHolder(Design& design, const std::string& user)
{
    design.lockedBy = user;
    design.lockedAt = user.empty() ? "" : Now();
}

void RequireNoOtherLock(const Design& design, const std::string& user)
{
    if (!design.lockedBy.empty() && design.lockedBy != user) throw Refusal(ErrorCode::LockedByOtherUser, design.path);
}

// The number is taken before Add checks the path, so a refused path still uses one up.
Design& Cloud::Create(const std::string& path, const Container& container, const std::string& user)
{
    return Add({.path = path, .designUrn = NewId("urn:design:"), .number = TakeNumber(), .revision = "A"}, container,
               user);
}

// The revisions of a design share its URN and number, which is how NextRevision finds them all.
Design& Cloud::Revise(const Design& source, const std::string& path, const Container& container,
                      const std::string& user)
{
    return Add({.path = path, .designUrn = source.designUrn, .number = source.number, .revision = NextRevision(source)},
               container, user);
}

Design& Cloud::Add(Design design, const Container& container, const std::string& user)
{
    const std::string path = NormalPath(design.path);
    // Checked before the first index entry is written, so a refusal leaves map and indexes as they
    // were.
    if (m_designs.contains(path)) throw Refusal(ErrorCode::AlreadyExists, design.path);

    design.path = path;
    design.containerId = container.id;
    design.revisionUrn = NewId("urn:revision:");
    design.documentUrn = NewId("urn:document:");
    design.name = std::filesystem::path(path).stem();
    design.owner = user;
    design.createdAt = Now();
    RenewRevisionStamp(design);

    for (const std::string& urn : {design.designUrn, design.revisionUrn, design.documentUrn}) {
        m_byUrn[urn].insert(path);
    }
    m_byFileName[FileNameKey(path)].insert(path);
    // An unordered_map does not move its elements when it grows, so the returned reference
    // outlives later additions.
    return m_designs[path] = std::move(design);
}

// Takes back only the design's own relations. Those that other designs hold to this path stay, and
// PrimariesOf still reports them. The argument must be the stored design itself, not a copy that
// has no entry.
void Cloud::Remove(Design& design)
{
    ClearRelations(design);
    for (const std::string& urn : {design.designUrn, design.revisionUrn, design.documentUrn}) {
        m_byUrn[urn].erase(design.path);
    }
    m_byFileName[FileNameKey(design.path)].erase(design.path);
    // Erasing by iterator avoids passing a key that lives inside the element being destroyed.
    m_designs.erase(m_designs.find(design.path));
}

Design* Cloud::Find(const std::string& path)
{
    const auto found = m_designs.find(NormalPath(path));
    return found != m_designs.end() ? &found->second : nullptr;
}

Design& Cloud::At(const std::string& path)
{
    Design* design = Find(path);
    if (design == nullptr) throw Refusal(ErrorCode::NotFound, path);
    return *design;
}

// A design URN can lead to several revisions; the one whose path sorts first is returned, which
// need not be the latest.
Design* Cloud::FindByUrn(const std::string& urn)
{
    const Paths paths = Lookup(m_byUrn, urn);
    return paths.empty() ? nullptr : Find(*paths.begin());
}

Cloud::Paths Cloud::WithFileName(const std::string& fileName) const
{
    return Lookup(m_byFileName, FileNameKey(fileName));
}

// The path is looked up as given, without normalising, so it must have the form that AddRelation
// stored.
Cloud::Paths Cloud::PrimariesOf(const std::string& path) const
{
    return Lookup(m_bySecondary, path);
}

std::vector<Design*> Cloud::All()
{
    std::vector<Design*> designs;
    for (auto& [path, design] : m_designs) {
        designs.push_back(&design);
    }
    std::ranges::sort(designs, {}, &Design::path);
    return designs;
}

std::string Cloud::TakeNumber()
{
    return ZeroPadded(++m_numberCount, kNumberDigits);
}

// Starts from the given design's own revision, then considers the others under its URN, leaving
// out those that await their first save. With A and C saved, asking for A gives D. At finds every
// path here because Add and Remove keep index and map in step.
std::string Cloud::NextRevision(const Design& design)
{
    std::string latest = design.revision;
    for (const std::string& path : Lookup(m_byUrn, design.designUrn)) {
        const Design& other = At(path);
        if (!other.awaitsFirstSave) latest = std::max(latest, other.revision, IsEarlierRevision);
    }
    return RevisionAfter(latest);
}

void Cloud::SetContent(Design& design, std::string content, const std::string& user)
{
    // The checksum must be taken before the move below empties the text.
    design.checksum = Checksum(content);
    design.content = std::move(content);
    design.modifiedBy = user;
    design.modifiedAt = Now();
    design.documentStamp = NewId("document-stamp-");
    // Earlier stamps stay valid beside the new one; Connector::ChangeDesign is what drops them.
    design.validStamps.insert(design.documentStamp);
}

void Cloud::RenewRevisionStamp(Design& design)
{
    design.revisionStamp = NewId("revision-stamp-");
    design.validStamps.insert(design.revisionStamp);
}

void Cloud::AddChild(Design& parent, Child child)
{
    child.path = PathBeside(parent.path, child.path);
    child.urn = NewId("urn:occurrence:");
    parent.children.push_back(std::move(child));
}

void Cloud::AddRelation(Design& primary, Relation relation)
{
    relation.path = PathBeside(primary.path, relation.path);
    relation.urn = NewId("urn:relation:");
    // Indexed before the move, while the path can still be read. Two relations from one primary to
    // the same target share a single entry, which is right only because ClearRelations drops them
    // all together.
    m_bySecondary[relation.path].insert(primary.path);
    primary.relations.push_back(std::move(relation));
}

void Cloud::ClearRelations(Design& primary)
{
    for (const Relation& relation : primary.relations) {
        m_bySecondary[relation.path].erase(primary.path);
    }
    primary.relations.clear();
}

// File names are compared exactly, case included. The returned reference holds until another
// attachment is added to the design, since that may move the stored ones.
const Attachment& Cloud::Attach(Design& design, Attachment attachment)
{
    auto stored = std::ranges::find(design.attachments, attachment.fileName, &Attachment::fileName);
    if (stored == design.attachments.end()) {
        stored = design.attachments.insert(stored, {.fileName = attachment.fileName, .urn = NewId("urn:document:")});
    }
    stored->content = std::move(attachment.content);
    if (!attachment.type.empty()) stored->type = attachment.type;
    return *stored;
}

std::string Cloud::NewId(const std::string& prefix)
{
    return prefix + std::to_string(++m_idCount);
}

}  // namespace LocalConnector
