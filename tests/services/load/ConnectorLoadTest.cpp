/*
 * Opens assemblies through the connector and checks how a load context finds the children of a
 * part. The context asks for the listing of the parent and, if that fails, looks children up by
 * file name; the children it finds are attached to the parent document and their files count as
 * downloaded. Several tests count the requests received, since a repeated listing or a needless
 * lookup would not show in the resulting documents.
 */
#include "platform/model/DocumentIdentifier.h"
#include "platform/utilities/StreamProvider.h"
#include "tests/services/load/Structure.h"
#include "tests/support/module/ConnectorTest.h"

namespace Testing {
namespace {

using namespace testing;
using Cirrel::Model::DocumentIdentifier;

class ConnectorLoad : public ConnectorTest {
protected:
    std::string PathOf(const std::string& name) const { return m_project + "/" + name; }

    // A child may be linked before its own design is seeded, or have no design at all, like
    // lost.prt.
    void SeedStructure(const Structure& structure)
    {
        for (const auto& [name, children] : structure) {
            Seed({.fileName = name, .content = ContentOf(name, children)});
            for (const std::string& child : children) {
                m_connector.AddChild(PathOf(name), PathOf(child), {{"name", "a " + child}});
            }
        }
    }

    ExampleHost::Assembly Open(bool loadAll = false)
    {
        return ExampleHost::OpenAssembly(m_factory, FileIdentifier(PathOf("top.prt")), loadAll, ReadChildNames);
    }

    Cloud::IBasicPartService& m_service = *m_factory.GetBasicPartService();
    System::StreamProvider& m_streams = *System::StreamProvider::GetInstance();
};

TEST_F(ConnectorLoad, OpensAnAssemblyAndListsItAgainOnlyAfterAClose)
{
    const Structure machine = Machine();
    SeedStructure(machine);
    constexpr int kAssemblies = 5;

    for (const bool loadAll : {false, true}) {
        // The count starts again in each pass. Two openings then share five listings, and the
        // close at the end makes the next pass list the assemblies anew.
        m_connector.ClearReceived();
        const auto assembly = Open(loadAll);

        EXPECT_EQ(ContentsOf(assembly), ContentsOf(machine));
        EXPECT_THAT(assembly.missing, ElementsAre("lost.prt"));
        EXPECT_EQ(ContentsOf(Open(loadAll)), ContentsOf(machine));
        EXPECT_EQ(m_connector.Count("GETCHILDREN"), kAssemblies);
        ExampleHost::CloseAssembly(m_factory, assembly);
    }
}

TEST_F(ConnectorLoad, EndsOnAStructureThatContainsItself)
{
    const Structure tangle = Tangle(12);
    SeedStructure(tangle);

    // The structure is cyclic, so the opening returns only if it does not follow a part into
    // itself endlessly.
    EXPECT_EQ(ContentsOf(Open()), ContentsOf(tangle));
}

TEST_F(ConnectorLoad, GivesTheParentItsOccurrencesAndFinishesTheirFiles)
{
    SeedStructure({{"top.prt", {"pin.prt", "lost.prt", "pin.prt"}}, {"pin.prt", {}}});
    const DocumentPtr top = DocumentOf(PathOf("top.prt"));
    const auto context = m_service.CreateLoadContext(top, /*loadAll=*/true);
    EXPECT_THAT(m_connector.Received(), IsEmpty());

    context->RequestChildParts(top, {"pin.prt"});

    const auto components = DocumentIdentifier::From(top).GetChildren();
    // The two occurrences of pin.prt stay separate and lost.prt is skipped, so component 1
    // corresponds to child 2 of the design.
    ASSERT_THAT(components, SizeIs(2));
    EXPECT_EQ(components[1]->GetChildDocument(), context->GetChildPart(top, "pin.prt"));
    EXPECT_EQ(components[1]->GetRelationUrn(), m_connector.GetDesign(PathOf("top.prt")).children[2].urn);
    EXPECT_THAT(components[1]->GetProperties(), ElementsAre(Pair("name", "a pin.prt")));
    EXPECT_TRUE(m_streams.Downloaded(PathOf("pin.prt")));
    EXPECT_EQ(m_connector.Count("GETLOCALFILEPATH"), 0);
}

TEST_F(ConnectorLoad, FindsUnlistedChildrenByNameInTheParentsContainerOnly)
{
    const DocumentPtr top = SeedDocument("top.prt");
    const std::string pin = Seed({.fileName = "pin.prt"});
    // The same file name exists in a second container, so a search that ignored the container
    // could pick the wrong file.
    Seed({.fileName = "pin.prt", .folder = m_connector.HomeFolder()});
    Seed({.fileName = "foreign.prt", .folder = m_connector.HomeFolder()});
    m_connector.ScriptReply("GETCHILDREN", LocalConnector::ErrorReply(LocalConnector::ErrorCode::Failed));
    const auto context = m_service.CreateLoadContext(top, /*loadAll=*/false);

    // Only the file name of a requested path counts, so pin.prt is found in the project although
    // another folder was given.
    context->RequestChildParts(top, {"/elsewhere/pin.prt", "foreign.prt"});

    EXPECT_EQ(m_connector.Count("GETLOCALFILEPATH"), 1);
    EXPECT_FALSE(DocumentIdentifier::From(top).AreChildrenLoaded());
    EXPECT_EQ(top->FindChild("pin.prt"), DocumentOf(pin));
    EXPECT_TRUE(m_streams.Downloaded(pin));
    // A child that was looked for and not found is ready with an empty path, so a caller does not
    // wait for it any longer.
    EXPECT_TRUE(context->IsChildPartReady(top, "foreign.prt"));
    EXPECT_EQ(context->GetChildPartFilePath(top, "foreign.prt"), "");
}

TEST_F(ConnectorLoad, AsksOnlyForASingleChildWhileTheGatewayIsDisconnected)
{
    SeedStructure({{"top.prt", {"pin.prt"}}, {"pin.prt", {}}});
    const DocumentPtr top = DocumentOf(PathOf("top.prt"));
    const auto context = m_service.CreateLoadContext(top, /*loadAll=*/false);
    // The mode changes after the context is made, so the context has to check it at each request.
    Utils::SetMode(Utils::Mode::ConnectedWithCloudGateway, false);

    context->RequestChildParts(top, {"pin.prt"});
    EXPECT_EQ(context->GetChildPartFilePath(top, "pin.prt"), "");
    EXPECT_THAT(m_connector.Received(), IsEmpty());

    // Asking for this single part does find it, but does not record it as a child of top.prt.
    EXPECT_NE(context->GetChildPart(top, "pin.prt"), nullptr);
    EXPECT_EQ(top->FindChild("pin.prt"), nullptr);
}

}  // namespace
}  // namespace Testing
