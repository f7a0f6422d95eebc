/*
 * Answers a search by testing the cloud's designs one after another against a scope and a list of
 * wildcard clauses. `Search` reads and checks the whole request first, then passes each design
 * through the filters, the offset and the size limit, and turns what is left into JSON text. The
 * map from `SearchableProperties` serves both matching and output, so a property is returned under
 * the name by which it is searched.
 */
#include <algorithm>
#include <string_view>

#include "backends/connector/Commands.h"
#include "backends/connector/Disk.h"
#include "backends/connector/Records.h"
#include "backends/connector/Wildcard.h"

namespace LocalConnector {
namespace {

constexpr std::string_view kFieldPrefix = "revision.properties.";
constexpr std::string_view kFieldSuffix = ".keyword";

struct Clause {
    std::string property;
    std::string pattern;
};

/// Where to search; without any filter, everywhere.
class Scope {
public:
    explicit Scope(const Reader& filters)
        : m_spaces(filters.Texts("CollaborationspaceIds")),
          m_libraries(filters.Texts("Libraries")),
          m_projects(filters.Texts("Projects")),
          m_includesHome(filters.Boolean("IncludeHome"))
    {}

    // The home folder is in scope only by its own flag; naming the collaboration space covers the
    // other containers but not home. A filter on libraries alone finds nothing, since no container
    // is compared with it.
    bool Includes(const std::string& containerId) const
    {
        if (m_spaces.empty() && m_libraries.empty() && m_projects.empty() && !m_includesHome) return true;
        if (containerId == kHomeId) return m_includesHome;
        return std::ranges::count(m_projects, containerId) > 0 ||
               std::ranges::count(m_spaces, kCollaborationSpaceId) > 0;
    }

private:
    std::vector<std::string> m_spaces;
    std::vector<std::string> m_libraries;
    std::vector<std::string> m_projects;
    bool m_includesHome;
};

Clause ReadClause(const Reader& wildcard)
{
    const std::string field = wildcard.OnlyKey();
    const std::size_t frame = kFieldPrefix.size() + kFieldSuffix.size();
    // The length test rules out an empty property and an overlap of prefix and suffix. For
    // "revision.properties.number.keyword" the frame is 20 + 8 = 28 of 34 characters, which leaves
    // the 6 of "number".
    RequireValid(field.size() > frame && field.starts_with(kFieldPrefix) && field.ends_with(kFieldSuffix));
    return {field.substr(kFieldPrefix.size(), field.size() - frame), wildcard.Text(field)};
}

std::vector<Clause> ReadQuery(const std::string& text)
{
    const Json query = Parse(text);
    std::vector<Clause> clauses;
    // Only wildcard clauses under "must" are read, and a design has to meet them all; an empty
    // list matches every design.
    for (const Reader& clause : Reader(query).Object("bool").Objects("must")) {
        clauses.push_back(ReadClause(clause.Object("wildcard")));
    }
    return clauses;
}

// Number 000123, revision A and name Bracket give the display name "000123/A-Bracket". An ad hoc
// property that shares a name with one of the fixed ones is left out.
Properties SearchableProperties(const Design& design)
{
    Properties properties = {{"name", design.name},
                             {"number", design.number},
                             {"revid", design.revision},
                             {"displayName", design.number + "/" + design.revision + "-" + design.name},
                             {"description", design.description},
                             {"category", design.category},
                             {"owner", design.owner},
                             {"createdBy", design.owner},
                             {"creationDate", design.createdAt},
                             {"lastModifiedDate", design.modifiedAt},
                             {"masterFileName", FileNameOf(design.path)}};
    properties.insert(design.adhocProperties.begin(), design.adhocProperties.end());
    return properties;
}

bool MatchesAll(const Design& design, const std::vector<Clause>& clauses)
{
    const Properties properties = SearchableProperties(design);
    return std::ranges::all_of(clauses, [&](const Clause& clause) {
        // A property that the design lacks fails the clause, even when the pattern would match any
        // text.
        const auto found = properties.find(clause.property);
        return found != properties.end() && MatchesWildcard(found->second, clause.pattern);
    });
}

Json HitRevision(const Design& design, const std::vector<std::string>& wanted)
{
    Json properties = Json::object();
    for (const auto& [name, value] : SearchableProperties(design)) {
        if (std::ranges::count(wanted, name) > 0) properties[name] = value;
    }
    // Only the last status is told, and a design without one gets no "statusInfo" even when it is
    // asked for.
    if (!design.statuses.empty() && std::ranges::count(wanted, "statusInfo") > 0) {
        properties["statusInfo"]["name"] = design.statuses.back();
    }

    Json revision = {
        {"urn", design.revisionUrn}, {"collaborationspaceId", kCollaborationSpaceId}, {"properties", properties}};
    if (!design.lockedBy.empty()) revision["lockInfo"]["lockedBy"] = design.lockedBy;
    if (design.containerId == kHomeId) {
        revision["home"].push_back(Json::object({{"id", kHomeId}}));
    } else {
        revision["projects"].push_back(design.containerId);
    }
    return revision;
}

Json HitAttachments(const Design& design, const std::vector<std::string>& wantedTypes)
{
    const std::string type = DatasetType(design);
    // The master file is listed only when its dataset type was asked for; otherwise the hit still
    // appears, with an empty list.
    if (std::ranges::count(wantedTypes, type) == 0) return Json::array();
    return Json::array({{{"attachmentType", "Master"}, {"typeName", type}, {"id", design.documentUrn}}});
}

Json Search(Call& call)
{
    const Scope scope(call.input.Object("SearchFilters"));
    const std::vector<std::string> properties = call.input.Texts("OutputProperties");
    const std::vector<std::string> types = call.input.Texts("AttachmentTypesToReturn");
    const Reader criteria = call.input.Object("SearchCriteria");
    const std::vector<Clause> clauses = ReadQuery(criteria.Text("Query"));
    int toSkip = criteria.Integer("From");
    const int size = criteria.Integer("Size");
    // There are no facets here, and one order only: by path.
    RequireValid(!call.input.Boolean("IncludeFacetInfo") && call.input.Objects("Facets").empty() &&
                 criteria.Objects("SortFields").empty());

    std::vector<std::string> hits;
    for (const Design* design : call.state.cloud.All()) {
        if (std::ssize(hits) >= size) break;
        if (design->awaitsFirstSave || !scope.Includes(design->containerId) || !MatchesAll(*design, clauses)) continue;
        // Only matches reach this line, so the offset counts matches and not designs. With From 2
        // and Size 2, the first two matches are passed over, the third and fourth are stored, and
        // the loop ends at the next design.
        if (toSkip-- > 0) continue;
        // Each hit goes in as JSON text, so "Results" is a list of strings, not of objects.
        hits.push_back(
            ToText({{"revision", HitRevision(*design, properties)}, {"attachments", HitAttachments(*design, types)}}));
    }
    return {{"Facets", Json::array()}, {"Results", hits}};
}

}  // namespace

std::vector<Command> SearchCommands()
{
    return {{"PENDRASEARCH", Search}};
}

}  // namespace LocalConnector
