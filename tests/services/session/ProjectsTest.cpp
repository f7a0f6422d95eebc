/*
 * Creates and deletes projects through the session service and compares three things: what the
 * caller gets back, what the local cloud has stored or counted, and which errors were filed.
 * Faults are scripted on m_cloud before the call that is to meet them.
 */
#include "tests/support/module/RestTest.h"

namespace Testing {
namespace {

using namespace testing;

class Projects : public RestTest {
protected:
    Cloud::ISessionService& m_session = *m_factory.GetSessionService();
};

TEST_F(Projects, AProjectIsCreatedAndDeleted)
{
    // The quotes in the name must survive the trip into the request and back out of storage.
    const ContainerPtr project = m_session.CreateProject({"Axle \"2\"", "Rear"}, m_errors);

    ASSERT_NE(project, nullptr);
    // A copy, so that the id is still at hand once the project has been deleted.
    const LocalCloud::Container stored = m_cloud.Projects().back();
    EXPECT_EQ(stored.name, "Axle \"2\"");
    EXPECT_EQ(project->GetContainerName(), stored.name);
    EXPECT_EQ(project->GetContainerId(), stored.id);
    EXPECT_EQ(project->GetDescription(), "Rear");
    EXPECT_EQ(project->GetUrn(), "urn:cirrel:project:" + stored.id);
    EXPECT_EQ(project->GetContextInfo()->GetCollaborationSpaceId(), "space");

    m_session.DeleteProject(stored.id, m_errors);

    EXPECT_THAT(m_errors, IsClean());
    EXPECT_THAT(m_cloud.Projects(), ElementsAre(Field(&LocalCloud::Container::id, m_project.id)));
}

TEST_F(Projects, ACreationThatGivesNoProjectSaysSo)
{
    // A refusal, a plain 200 and a 202 with an empty JSON object all lack a project, so a success
    // status alone must not count as a creation.
    for (const Fault& fault : {Fault::Status(403), Fault::Status(200), Fault::WithJson(202, Json::object())}) {
        OperationError errors;
        m_cloud.Script({}, fault);

        EXPECT_EQ(m_session.CreateProject({"Axle", ""}, errors), nullptr);
        EXPECT_THAT(List(errors), ElementsAre(Field(&Filed::key, "CreateProjectRequestEntry")));
    }
}

TEST_F(Projects, ADeletionIsRetriedAndItsTaskIsReadOnce)
{
    // Each of the three 502 answers is followed by a wait twice as long as the last, 100, 200 and
    // 400 ms, and the fourth attempt gets through. The 500 for the task's status brings no fourth
    // wait and no second request, and it is the only error filed.
    m_cloud.Script({.endpoint = "deleteProject", .times = 3}, Fault::Status(502));
    m_cloud.Script({.endpoint = "getTaskStatus"}, Fault::Status(500));

    m_session.DeleteProject(m_project.id, m_errors);

    EXPECT_THAT(m_clock.Sleeps(), ElementsAre(100, 200, 400));
    EXPECT_EQ(m_cloud.Count("getTaskStatus"), 1U);
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{"DeleteProjectRequestEntry", 500}));
    EXPECT_THAT(m_log.Text(), HasSubstr("Task DeleteProjectRequestEntry failed. Code: 500\n"));
}

TEST_F(Projects, NoIdCanDeleteAnotherProject)
{
    // Put into a request path as they are, these ids would change where it leads: the first climbs
    // back to the fixture's project, and the second ends the path early at its question mark.
    for (const std::string& id : {"other/../" + m_project.id, m_project.id + "/deleteProject?", std::string("..")}) {
        OperationError errors;
        m_session.DeleteProject(id, errors);
        EXPECT_THAT(errors, HasError()) << id;
    }
    EXPECT_THAT(m_cloud.Projects(), SizeIs(1));
}

TEST_F(Projects, NothingIsSentWithoutAContextOrOutsideRestMode)
{
    Utils::SetMode(Utils::Mode::Borea, false);
    EXPECT_EQ(m_session.CreateProject({"Axle", ""}, m_errors), nullptr);
    m_session.DeleteProject(m_project.id, m_errors);
    EXPECT_THAT(m_errors, IsClean());

    // With the mode off both calls return silently. It has to be on again here, or the missing
    // context would not be reported.
    Utils::SetMode(Utils::Mode::Borea, true);
    m_session.SetContextInfo(nullptr);
    EXPECT_EQ(m_session.CreateProject({"Axle", ""}, m_errors), nullptr);
    m_session.DeleteProject(m_project.id, m_errors);
    EXPECT_THAT(m_errors.GetErrorStringIdentifiers(),
                ElementsAre("CreateProjectRequestEntry", "DeleteProjectRequestEntry"));
    EXPECT_EQ(m_cloud.Count(), 0U);
}

}  // namespace
}  // namespace Testing
