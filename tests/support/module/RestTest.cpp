/*
 * Connects the host to a local cloud over REST and builds host documents from that cloud's
 * designs. The constructor registers users, project and context before it starts the session, and
 * Know later files documents under that same context.
 */
#include "tests/support/module/RestTest.h"

#include <filesystem>
#include <utility>

#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"
#include "platform/model/SessionManager.h"

namespace Testing {

using namespace Cirrel::Session;

namespace {

LocalCloud::Options InFolder(LocalCloud::Options options, const std::filesystem::path& folder)
{
    // Replaces a data folder that the caller has set.
    options.dataFolder = folder;
    return options;
}

}  // namespace

// The initialisers depend on member order: the base's folder exists before the cloud, and the
// context needs the project's ids.
RestTest::RestTest(LocalCloud::Options options)
    : m_cloud(InFolder(std::move(options), m_folder.Path("cloud"))),
      m_user(m_cloud.AddUser("alice")),
      m_project(m_cloud.AddProject("space", "Gearbox")),
      m_context(DocumentManager::GetInstance()->AddDocumentContext(m_project.space, m_project.id, m_project.type))
{
    m_cloud.AddUser("bob");
    Utils::SetMode(Utils::Mode::Borea, true);
    SessionManager::GetInstance()->InitSessionInfo({
        .sessionId = "BoreaClient",
        .clientConfiguration =
            MakeShared<HttpClientConfiguration>(m_cloud.Url(), m_user.accessKey, m_user.secretKey, ""),
        .context = m_context,
    });
}

DocumentPtr RestTest::Know(const LocalCloud::Design& design)
{
    const FileIdentifier file(m_context, design.master.urn, design.master.fileName);
    DocumentPtr document = DocumentManager::GetInstance()->AddDocumentIdentifier(design.urn, file);

    auto& model = Cirrel::Model::DocumentIdentifier::From(document);
    // The revision takes the design's own stamp, while the document takes its master's; swapping
    // them would mix up the two levels.
    model.SetRevisionConsistencyStamp(design.stamp);
    model.SetDocumentConsistencyStamp(design.master.stamp);
    model.SetCategory(design.master.properties.at("category"));
    model.SetFileCheckSum(design.master.md5);
    return document;
}

}  // namespace Testing
