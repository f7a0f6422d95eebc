#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/data_management/CloudModel.h"
#include "platform/data_management/OperationError.h"

// The services that concern the session as a whole. The host calls them on its calling thread only.

namespace Quor::DataManagement::Services::Cloud {

using namespace Model::Cloud;

struct PluginInfo {
    UString name;
    UString version;
};

struct NamingRules {
    UString component;
    UString revision;
};

struct ProjectInfo {
    UString name;
    UString description;
};

class ISessionService : public INonTransferable {
public:
    enum ConnectionType { PENDRA = 1, BOREA = 2 };
    enum class ConnectionStatus { Disconnected = 0, SignedOut = 1, Offline = 2, Connected = 3 };
    enum class ConnectorState { NotInstalled = 0, Stopped = 1, Starting = 2, Running = 3 };

    /// Only a REST session uses the texts.
    struct InitInfo {
        ConnectionType connectionType = PENDRA;
        UString accessKey;
        UString secretKey;
        UString certificateFile;
        UString host;
        UString collaborationSpaceId;
        UString containerType;
        UString containerId;
    };

    /// Signs in to the connector, waiting up to ten minutes for the user. Returns whether the user is signed in.
    virtual bool Login(OperationError& errors) = 0;
    /// Starts the session. It stops early when `errors` is not empty.
    virtual void Initialize(const InitInfo& initInfo, OperationError& errors) = 0;
    /// Ends the session. A host does this before it unloads the module.
    virtual void Logout() = 0;
    /// Once offline, the status stays so.
    virtual ConnectionStatus GetConnectionStatus() = 0;
    virtual ConnectorState GetConnectorState() = 0;
    virtual UString GetUser() = 0;
    virtual UString GetPendraSyslogPath() = 0;
    virtual UString GetCloudGatewaySyslogPath() = 0;
    virtual ContextPtr GetContextInfo() = 0;
    virtual void SetContextInfo(const ContextPtr& context) = 0;
    /// The synchronised containers, home first. Any later call of a service may change the list.
    virtual const Containers& GetAvailableContainers() = 0;
    virtual const Containers& RefreshAvailableContainers() = 0;
    /// The available containers to which the user may write.
    virtual Containers GetAccessibleContainers() = 0;
    /// REST only. Null on failure.
    virtual ContainerPtr CreateProject(const ProjectInfo& project, OperationError& errors) = 0;
    /// REST only.
    virtual void DeleteProject(const UString& projectId, OperationError& errors) = 0;
    virtual bool IsCloudConnected() = 0;
    /// The null date when the connector does not tell.
    virtual date_s GetLastSynchronizationTime() = 0;
    virtual void SetSessionFlag(bool flag) = 0;
    virtual void AddStartupErrors(const OperationError& errors) = 0;
    virtual OperationError GetStartupErrors() = 0;
    virtual bool IsPluginLoaded(const UString& pluginName) = 0;
    /// The host's own connector plug-in, once `IsPluginLoaded` has seen it.
    virtual PluginInfo GetPluginInfo() = 0;
    virtual NamingRules GetComponentNamingRules() = 0;
    /// Replaces `extensions` with those of a dataset type where `path` lies. On failure they stay as they were.
    virtual void GetFileExtensions(const UString& path, const UString& datasetType,
                                   std::unordered_set<UString>& extensions) = 0;
};

/// Lets diagnostic tools talk to the connector.
class IDebugService : public INonTransferable {
public:
    /// Sends the text as it is and returns the reply as it came; empty when there is no connector.
    virtual UString ExecuteRawCommand(const UString& request) = 0;
    virtual UString GetSessionId() = 0;
    virtual void CreateAndSyncProject(const UString& inputPath, OperationError& errors) = 0;
    virtual void DeleteAndUnSyncProject(const UString& project, OperationError& errors) = 0;
};

class IOperationService : public INonTransferable {
public:
    enum class Validity { Valid = 0, Invalid = 1 };
    enum class FileNameStatus : std::uint32_t { Free = 0, InUse = 2 };
    /// Design number to initial revision id.
    using IdMap = TextMap;

    /// New numbers from the connector.
    virtual IdMap GetNextIdsForDirectory(const UString& directory, const UString& fileExtension, int count,
                                         OperationError& errors) = 0;
    /// At least `count` new numbers from the REST back end, unless it fails; none when the session cannot reach it.
    virtual IdMap GetNextIds(int count, OperationError& errors) = 0;
    /// Judges property values by name. Empty in a session with a REST client.
    virtual std::unordered_map<UString, Validity> ValidatePropertyValues(const TextMap& values) = 0;
    /// Returns whether `status` could be determined.
    virtual bool CheckFileNameInUse(const UString& fileNameWithPath, FileNameStatus& status) = 0;
    /// Empty on failure.
    virtual UString GetNextRevisionId(const UString& filePath, OperationError& errors) = 0;
    /// Clears `errors`.
    virtual UString GetInitialRevisionId(const UString& filePath, OperationError& errors) = 0;
    /// A document's statuses show whether the connector accepted.
    virtual void ApplyStatus(const UString& status, const Documents& documents) = 0;
};

class ISearchService : public INonTransferable {
public:
    struct Request {
        TextMap criteria;  ///< Property name to a pattern with wildcards.
        UString scope;     ///< The name of an available container, or "Collaboration Space".
    };

    struct Container {
        UString collaborationSpaceId;
        UString kind;
        UString id;

        friend bool operator==(const Container&, const Container&) = default;
    };

    struct Result {
        UString label;  ///< The host's to fill.
        TextMap properties;
        std::vector<Container> containers;
    };

    /// Appends at most 50 hits of the connector's search.
    virtual void Search(const Request& request, std::vector<Result>& results, OperationError& errors) = 0;
};

}  // namespace Quor::DataManagement::Services::Cloud
