#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/connector/Model.h"
#include "backends/connector/Script.h"

namespace LocalConnector {

class Gateway;

inline constexpr int kNeverFinish = std::numeric_limits<int>::max();

struct ReceivedCommand {
    /// The command word; empty when the text has none.
    std::string command;
    std::string text;
};

/// A desktop sync connector in the host's own process. While it lives it is published as the gateway, and answers
/// every command from its own cloud and the monitored folders below one root. It starts signed in, with an empty home
/// container and no project.
///
/// Any thread may call, except from an event handler. What is returned is a copy. A call that names a design, a
/// container or a folder that is not there throws a `std::runtime_error`.
class Connector {
public:
    /// Makes `root` where needed, and never removes it.
    explicit Connector(const std::string& root);
    ~Connector();

    // Settings and sign-in.

    /// As in `Configure([](Settings& s) { s.loginRequired = true; })`. `change` must not call the connector.
    void Configure(const std::function<void(Settings&)>& change);
    /// The user completes the sign-in dialog.
    void SignIn();
    /// Tasks started from now on end at their `statusReads`-th status read, and downloads arrive only then. 0, the
    /// default, is at once; see also `kNeverFinish`.
    void SetTaskLength(int statusReads);

    // Containers. `container` is an id, a name or a folder.

    std::string Root() const;
    std::string HomeFolder() const;
    /// Returns the project's folder. Unless told otherwise it sends the projects-updated event, and waits for it.
    std::string AddProject(const std::string& name, bool sendEvent = true);
    Container GetContainer(const std::string& container) const;
    void SetPermission(const std::string& container, Permission permission);

    // What is in the cloud beforehand, and what other users do. `path` is a design's local file.

    Design AddDesign(const DesignSeed& seed);
    /// Returns the occurrence's URN. The child need not exist.
    std::string AddChild(const std::string& path, const std::string& childPath, const Properties& properties = {});
    /// Returns the relation's URN. `path` is the primary.
    std::string AddRelation(const std::string& path, const std::string& type, const std::string& secondaryPath,
                            const Properties& properties = {});
    /// Returns the attachment's URN. Its file appears beside the design's only when it is downloaded.
    std::string AddAttachment(const std::string& path, const Attachment& attachment);
    /// Gives the lock to `user`, whoever held it; an empty name releases it.
    void SetLockHolder(const std::string& path, const std::string& user = kOtherUser);
    /// Changes the cloud alone, so earlier stamps are stale and new content has to be downloaded. The revision's stamp
    /// always changes, the document's with the content.
    void ChangeDesign(const std::string& path, const DesignChange& change);
    void SetDataObject(const DataObjectKey& key, const std::string& data);

    // What it holds now.

    std::optional<Design> FindDesign(const std::string& path) const;
    Design GetDesign(const std::string& path) const;
    /// In the order of their paths.
    std::vector<Design> Designs() const;
    DataObjects GetDataObjects() const;
    std::vector<Reference> References() const;
    /// Of the clients that are registered.
    std::vector<std::string> SessionIds() const;
    std::size_t HandlerCount() const;

    // What it has received, scripted or not, since the last `ClearReceived`.

    std::vector<ReceivedCommand> Received() const;
    /// The command words alone.
    std::vector<std::string> ReceivedWords() const;
    /// The request texts of one command word.
    std::vector<std::string> Requests(const std::string& command) const;
    std::size_t Count(const std::string& command) const;
    void ClearReceived();
    /// On at the start. While it is off, commands are neither kept nor counted.
    void SetRecording(bool on);

    // Misbehaviour.

    /// As in `AddScript({.command = "SAVEAS", .reply = ErrorReply(ErrorCode::Failed), .times = kAlways})`.
    ScriptId AddScript(Script script);
    /// Answers the next `times` commands of that word.
    ScriptId ScriptReply(const std::string& command, const std::string& reply, int times = 1);
    /// Answers the `n`-th command from now, whatever its word; the next one is 1.
    ScriptId ScriptNthReply(int n, const std::string& reply);
    int TimesFired(ScriptId id) const;
    /// From now on `RegisterClient` registers nobody, and returns or throws what `reply` does.
    void ScriptRegistration(std::function<std::string()> reply);
    /// Ends all scripts, that of the registration too.
    void ClearScripts();
    /// While false, `GetAppProxy` returns null.
    void SetAppProxyAvailable(bool available);

    // The projects-updated event, which is delivered on the connector's thread.

    /// Returns when every registered handler has had the event.
    void SendProjectsUpdated();
    /// Returns when the events of the projects that commands have created or deleted are delivered.
    void WaitForEvents();

private:
    std::unique_ptr<Gateway> m_gateway;
};

}  // namespace LocalConnector
