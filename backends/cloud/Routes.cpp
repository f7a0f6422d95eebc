/*
 * Turns a request target into the endpoint that serves it. The topics' endpoint lists are gathered
 * once into a constant table. A lookup drops the query, splits the path at slashes and takes the
 * first entry whose segments fit one by one. The resulting Route points into that table, so it
 * stays valid after the call.
 */
#include "backends/cloud/Routes.h"

#include <algorithm>

#include "backends/cloud/Text.h"

namespace LocalCloud {

namespace {

struct Entry {
    Endpoint endpoint;
    std::vector<std::string> segments;
    std::string name;
    Json shape;
};

bool IsPlaceholder(const std::string& segment)
{
    return segment.starts_with('{');
}

Entry MakeEntry(const Endpoint& endpoint)
{
    const std::vector<std::string> segments = Split(endpoint.path, '/');
    // The name is the last segment that is no placeholder: "/{service}/task/getTaskStatus/{task}"
    // gives "getTaskStatus".
    const std::string& name = *std::find_if_not(segments.rbegin(), segments.rend(), IsPlaceholder);
    return {endpoint, segments, name, endpoint.shape ? Json::parse(endpoint.shape) : Json()};
}

const std::vector<Entry>& Table()
{
    // Built on first use, by one thread while others wait. A shape that is not valid JSON throws
    // here.
    static const std::vector<Entry> table = [] {
        std::vector<Entry> entries;
        for (const auto topic : {AttachmentEndpoints, ContainerEndpoints, DesignEndpoints, LockEndpoints,
                                 LookupEndpoints, StructureEndpoints, TransferEndpoints}) {
            std::ranges::transform(topic(), std::back_inserter(entries), MakeEntry);
        }
        return entries;
    }();
    return table;
}

Route Bind(const Entry& entry, const std::vector<std::string>& segments)
{
    Route route{&entry.endpoint, entry.name, entry.shape.is_null() ? nullptr : &entry.shape};
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string& pattern = entry.segments[i];
        if (IsPlaceholder(pattern)) {
            // Decoding only after the split keeps an escaped slash within its segment: "a%2Fb"
            // becomes the one parameter "a/b".
            route.parameters[pattern.substr(1, pattern.size() - 2)] = PercentDecode(segments[i]);
        }
    }
    return route;
}

}  // namespace

Route FindRoute(const std::string& target)
{
    const std::vector<std::string> segments = Split(target.substr(0, target.find('?')), '/');
    // Literal segments are compared undecoded; a placeholder accepts even an empty segment.
    const auto fits = [](const std::string& pattern, const std::string& segment) {
        return IsPlaceholder(pattern) || pattern == segment;
    };
    for (const Entry& entry : Table()) {
        if (std::ranges::equal(entry.segments, segments, fits)) return Bind(entry, segments);
    }
    return {};
}

bool IsEndpoint(const std::string& name)
{
    return std::ranges::find(Table(), name, &Entry::name) != Table().end();
}

}  // namespace LocalCloud
