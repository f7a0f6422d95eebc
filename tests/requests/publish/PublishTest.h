#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/module/RestTest.h"

namespace Testing {

/// A design of the project that the host knows, for entries to publish to.
class PublishTest : public RestTest {
protected:
    /// Builds and runs an entry, and gives its errors.
    template <class Entry, class... Arguments>
    static OperationError RunEntry(Arguments&&... arguments)
    {
        Entry entry(std::forward<Arguments>(arguments)...);
        entry.Execute();
        return entry.GetOperationError();
    }

    /// A 200 with these results.
    static Fault Results(const char* results) { return Fault::WithJson(200, {{"results", Json::parse(results)}}); }

    /// The endpoints of the requests so far, in their order.
    std::vector<std::string> Endpoints() const
    {
        std::vector<std::string> endpoints;
        for (const auto& request : m_cloud.Requests()) {
            endpoints.push_back(request.endpoint);
        }
        return endpoints;
    }

    /// Compares the last body for an endpoint, order included. "$revision" and "$master" stand for the design's urns.
    void ExpectBody(const std::string& endpoint, std::string expected) const
    {
        for (const auto& [name, urn] : {std::pair{"$revision", m_design.urn}, {"$master", m_design.master.urn}}) {
            for (std::size_t at = 0; (at = expected.find(name)) != std::string::npos;) {
                expected.replace(at, std::string(name).size(), urn);
            }
        }
        ASSERT_GT(m_cloud.Count(endpoint), 0U);
        EXPECT_EQ(m_cloud.Requests(endpoint).back().json.dump(), Json::parse(expected).dump());
    }

    /// Each file as "name: content".
    static std::vector<std::string> Contents(const std::vector<LocalCloud::File>& files)
    {
        std::vector<std::string> contents;
        for (const auto& file : files) {
            contents.push_back(file.fileName + ": " + file.Content().value_or("never uploaded"));
        }
        return contents;
    }

    LocalCloud::Design Stored() const { return m_cloud.GetDesign(m_design.urn); }
    DocumentPtr AddPart(const std::string& name) { return Know(m_cloud.AddDesign(m_project, {.fileName = name})); }

    const LocalCloud::Design m_design = m_cloud.AddDesign(m_project, {.fileName = "bracket.prt"});
    const DocumentPtr m_document = Know(m_design);
};

}  // namespace Testing
