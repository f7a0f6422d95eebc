/*
 * Loads the built module as a shared library and checks its entry point, its error tables and that
 * it can be unloaded cleanly. The Module fixture opens the library, finds the init function and
 * installs the resulting factory in the host, and it undoes this in reverse. UsedModule adds a
 * session against a local cloud and one downloaded design, so that the last test can unload the
 * module while the host still holds objects from it.
 */
#include <istream>
#include <iterator>

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/cloud/Cloud.h"
#include "platform/data_management/DocumentServices.h"
#include "platform/data_management/IServiceFactory.h"
#include "platform/data_management/OperationErrorHandler.h"
#include "platform/data_management/RequestQueue.h"
#include "platform/data_management/SessionServices.h"
#include "platform/model/DocumentManager.h"
#include "platform/model/SessionManager.h"
#include "platform/system/Error.h"
#include "platform/utilities/StreamProvider.h"
#include "platform/utilities/Utils.h"
#include "tests/support/TempFolder.h"

namespace Testing {
namespace {

using namespace Quor;
using namespace Quor::DataManagement;
using namespace Quor::DataManagement::Services::Cloud;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::NotNull;
using testing::Pair;

// Collects plain addresses so that two calls can be compared as a whole, in a fixed order.
std::vector<const void*> GetServices(IServiceFactory& factory)
{
    return {factory.GetBasicPartService(),       factory.GetCoreService(),      factory.GetDebugService(),
            factory.GetExternalChangesService(), factory.GetOperationService(), factory.GetRelationService(),
            factory.GetReservationService(),     factory.GetSaveService(),      factory.GetSearchService(),
            factory.GetSessionService()};
}

class Module : public testing::Test {
protected:
    void SetUp() override { Load(); }

    void TearDown() override
    {
        // Null when a test has already unloaded the module or when loading failed.
        if (m_library != nullptr) Unload();
    }

    void Load()
    {
        // RTLD_NOW makes a missing symbol fail here and not at its first use.
        m_library = dlopen(MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
        // A failed ASSERT leaves only this function, so callers that go on to use m_init wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(m_library, nullptr) << dlerror();
        m_init = reinterpret_cast<InitModuleFunction*>(dlsym(m_library, kInitModuleName));
        ASSERT_NE(m_init, nullptr) << dlerror();
        ServiceFactory::SetFactory(m_init(nullptr));
    }

    void Unload()
    {
        // Queued work may still run code from the module, so the queue is emptied before the
        // factory is withdrawn and the library closed.
        Services::MultiThreadedRequestQueue::GetInstance()->Drain();
        ServiceFactory::SetFactory(nullptr);
        // The exchange clears the handle, which keeps TearDown from closing it a second time.
        EXPECT_EQ(dlclose(std::exchange(m_library, nullptr)), 0);
        // A successful dlclose does not prove that the library is gone. RTLD_NOLOAD gives a handle
        // only if it is still resident, so null is the proof.
        EXPECT_EQ(dlopen(MODULE_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "The module is still mapped.";
    }

    void* m_library = nullptr;
    InitModuleFunction* m_init = nullptr;
};

TEST_F(Module, GivesItsVersionAndAlwaysTheSameServices)
{
    IServiceFactory* const factory = m_init(nullptr);
    ASSERT_NE(factory, nullptr);
    const auto services = GetServices(*factory);
    EXPECT_THAT(services, Each(NotNull()));

    for (int call = 0; call < 2; ++call) {
        // Reset on each pass, so that 2000 must come from this very call.
        int version = 0;
        EXPECT_EQ(m_init(&version), factory);
        EXPECT_EQ(version, 2000);
        EXPECT_EQ(GetServices(*factory), services);
    }
}

TEST_F(Module, RegistersItsErrorTablesOnceHoweverOftenItIsLoaded)
{
    // SetUp has loaded the module once already, which makes the next load the second.
    Unload();
    ASSERT_NO_FATAL_FAILURE(Load());

    OperationErrorHandler& handler = *OperationErrorHandler::GetInstance();
    // The count is taken after two loads, so entries that were added twice would raise it or show
    // up in the exact matches below.
    EXPECT_EQ(handler.GetErrorMap().size(), 25U);
    EXPECT_THAT(handler.GetErrorMap(), Contains(Pair(103, 4520001)));
    EXPECT_THAT(handler.GetErrorCodeToServerErrorCodePairMap(), ElementsAre(Pair(4524999, Pair(4524999, 0))));
    EXPECT_THAT(handler.GetServerErrorCodeToMessageTavoCodeVectorMap(),
                ElementsAre(Pair(4524999, ElementsAre(Pair(ERROR_decode(4524999), 4524999)))));
}

/// The module has downloaded one design in a REST session, which is still open.
class UsedModule : public Module {
protected:
    void SetUp() override
    {
        // Stops here if loading failed, since m_init would be null on the next line.
        ASSERT_NO_FATAL_FAILURE(Module::SetUp());
        IServiceFactory& factory = *m_init(nullptr);
        StartSession(*factory.GetSessionService());

        const auto file = Memory::MakeShared<FileIdentifier>(factory.GetSessionService()->GetContextInfo(), "gear.prt");
        ResolutionMap resolved;
        factory.GetCoreService()->ResolveDocumentIdentifiers({file}, resolved, m_errors);
        // front() below needs a list that is not empty; on failure the collected errors explain
        // why.
        ASSERT_EQ(resolved[file].size(), 1U) << m_errors.ToString();
        m_document = resolved[file].front();
        // The bytes are kept off the disk, which is why the test reads them back from the
        // StreamProvider.
        factory.GetCoreService()->DownloadFiles(/*saveToDisk=*/false, {m_document});
    }

    // The user and the project come first, because the session is opened with their keys and ids.
    void StartSession(ISessionService& session)
    {
        const LocalCloud::User user = m_cloud.AddUser("alice");
        const LocalCloud::Container project = m_cloud.AddProject("space", "Gearbox");
        m_cloud.AddDesign(project, {.fileName = "gear.prt", .content = "teeth"});

        Utils::SetCacheFolder(m_folder.Path("cache"));
        Utils::SetMode(Utils::Mode::Borea, true);
        session.Initialize({.connectionType = ISessionService::BOREA,
                            .accessKey = user.accessKey,
                            .secretKey = user.secretKey,
                            .host = m_cloud.Url(),
                            .collaborationSpaceId = project.space,
                            .containerType = project.type,
                            .containerId = project.id},
                           m_errors);
    }

    TempFolder m_folder;
    // Declared after the folder that holds its data, so the cloud is destroyed before the folder
    // is.
    LocalCloud::Cloud m_cloud{{.dataFolder = m_folder.Path("cloud")}};
    OperationError m_errors;
    // Released with the fixture, after the module is gone, so it too must not need the module's
    // code.
    DocumentPtr m_document;
};

TEST_F(UsedModule, LeavesTheHostObjectsThatOutliveIt)
{
    IServiceFactory& factory = *m_init(nullptr);
    const UString path = m_document->GetFilePath();
    auto& streams = *System::StreamProvider::GetInstance();
    int code = 0;
    // The transfer may still be running, so the test waits for it while the module is loaded.
    ASSERT_TRUE(streams.WaitForDownload(path, code)) << code;

    std::vector<Memory::SharedPtr<Model::Core::IReservationInformation>> reservations;
    factory.GetReservationService()->GetReservationInformation({m_document}, reservations);
    ASSERT_NE(factory.GetBasicPartService()->GetAttributeDescriptionDepository(), nullptr);
    // Not read again; it is held so that it is released only after the module is unloaded.
    auto configuration = Cirrel::Session::SessionManager::GetInstance()->GetClientConfiguration();
    factory.GetSessionService()->Logout();
    Unload();

    // Using or releasing any of these would crash if it needed the module's code.
    auto bytes = streams.OpenDownload(path);
    ASSERT_NE(bytes, nullptr);
    // The empty braces make the end iterator, so this reads the whole stream.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*bytes), {}), "teeth");
    EXPECT_EQ(reservations.at(0)->GetDocument()->GetDisplayName(), "gear.prt");
    streams.EraseDownload(path);
    // True means that the document was still registered after the unload.
    EXPECT_TRUE(Cirrel::Session::DocumentManager::GetInstance()->RemoveDocumentIdentifier(FileIdentifier(path)));
}

}  // namespace
}  // namespace Testing
