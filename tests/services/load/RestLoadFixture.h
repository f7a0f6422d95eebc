/*
 * Fills a simulated cloud with a whole part structure, opens its top assembly and picks out the
 * requests this causes. Seed has to run first: KnowAsSaved and KnowTop look designs up in the
 * cloud, and ListingsOf reads the URN map that Seed fills. A design's content names its children,
 * which is how Open finds them again through ReadChildNames.
 */
#pragma once

#include <string>

#include "platform/data_management/RequestQueue.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"
#include "platform/utilities/StreamProvider.h"
#include "tests/services/load/Structure.h"
#include "tests/support/module/RestTest.h"

namespace Testing {

using Cirrel::Model::DocumentIdentifier;

inline constexpr auto kDownload = "downloadFileByTicket";
inline constexpr auto kListing = "getChildren";
inline constexpr auto kQuery = "queryDesignRevisions";

class RestLoadFixture : public RestTest {
protected:
    using RestTest::RestTest;

    void Seed(const Structure& structure)
    {
        for (const auto& [name, children] : structure) {
            const char* category = children.empty() ? "Part" : "Assembly";
            m_urns[name] =
                m_cloud
                    .AddDesign(m_project,
                               {.fileName = name, .content = ContentOf(name, children), .category = category})
                    .urn;
        }
        // A second pass, because a link needs both URNs and a child can sort after its parent:
        // "axle.prt" holds "wheel.prt", which has no URN yet when the axle is added.
        for (const auto& [name, children] : structure) {
            for (const std::string& child : children) {
                // A child that is no key gets no link, though its name stays in the parent's
                // content. Without the check, operator[] would add an empty URN for it.
                if (m_urns.contains(child)) m_cloud.AddChild(m_urns[name], m_urns[child], "a " + child);
            }
        }
    }

    /// The design's document as a save from the folder "work" leaves it. The file there has had "edits" since.
    DocumentPtr KnowAsSaved(const std::string& name)
    {
        const LocalCloud::Design design = m_cloud.GetDesign(name);
        const FileIdentifier file(m_context, design.master.urn, m_folder.Write("work/" + name, "edits"));
        return Cirrel::Session::DocumentManager::GetInstance()->AddDocumentIdentifier(design.urn, file);
    }

    DocumentPtr KnowTop() { return Know(m_cloud.GetDesign("top.prt")); }
    FileIdentifier FileOf(const std::string& name) const { return {m_context, name}; }

    ExampleHost::Assembly Open(bool loadAll)
    {
        return ExampleHost::OpenAssembly(m_factory, FileOf("top.prt"), loadAll, ReadChildNames);
    }

    /// Selects every listing of that assembly.
    LocalCloud::When ListingsOf(const std::string& name)
    {
        // Throws for a name that was not seeded. The matcher holds its own copy of the URN.
        return {.endpoint = kListing,
                .matches =
                    [urn = m_urns.at(name)](const auto& request) { return request.json["parentDesignRevUrn"] == urn; },
                .times = kAlways};
    }

    static void Drain() { DataManagement::Services::MultiThreadedRequestQueue::GetInstance()->Drain(); }

    std::map<std::string, std::string> m_urns;
    Cloud::IBasicPartService& m_service = *m_factory.GetBasicPartService();
    System::StreamProvider& m_streams = *System::StreamProvider::GetInstance();
};

}  // namespace Testing
