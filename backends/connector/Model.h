#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// What the connector keeps, as plain values. A design is known by the absolute path of its local file.

namespace LocalConnector {

using Properties = std::map<std::string, std::string>;

inline constexpr const char* kCollaborationSpaceId = "local-space";
inline constexpr const char* kHomeId = "me";
inline constexpr const char* kHomeName = "Home";
inline constexpr const char* kDefaultUser = "alice";
inline constexpr const char* kOtherUser = "bob";
/// The secondary key of the data object that holds a part's save description.
inline constexpr const char* kSaveDescriptionKey = "TAVO_SAVE";

/// The codes of the connector's error records.
enum class ErrorCode {
    None = 0,
    Failed = 1,
    InvalidInput = 2,
    NotSignedIn = 3,
    InvalidSession = 4,
    Offline = 6,
    NotFound = 8,
    UnknownCommand = 9,
    WrongVersion = 10,
    AccessDenied = 11,
    AlreadyExists = 12,
    NotMonitored = 13,
    StaleStamp = 102,
    LockedByOtherUser = 103,
    AlreadyLoggedIn = 104,
};

enum class ConnectorState { NotInstalled = 0, Stopped = 1, Starting = 2, Running = 3 };

enum class Permission { None = 0, Read = 2, Write = 3 };

/// What the connector says about itself.
struct Settings {
    ConnectorState state = ConnectorState::Running;
    bool running = true;
    bool connected = true;
    /// Nobody is signed in: only the commands about the session itself are answered.
    bool loginRequired = false;
    /// Whether "PENDRALOGIN" signs in by itself, or leaves a dialog open until `Connector::SignIn`.
    bool signsInAtOnce = true;
    std::string user = kDefaultUser;
    /// Name to version.
    Properties plugins = {{"TavoPlugin", "1.0"}};
    /// An empty pattern means that there is no such rule.
    std::string numberPattern = "NNNNNN";
    std::string revisionPattern = "AA";
    /// By dataset type.
    std::map<std::string, std::vector<std::string>> fileExtensions = {{"TavoPart", {"prt"}}, {"JT", {"jt"}}};
};

struct Container {
    std::string id;
    std::string name;
    /// Monitored with all that lies below it; has no final delimiter.
    std::string folder;
    Permission permission = Permission::Write;

    bool IsHome() const { return id == kHomeId; }
};

/// One occurrence of a part in an assembly. There need not be a design at `path`.
struct Child {
    std::string path;
    Properties properties;
    std::string urn;
};

/// Leads from the design that holds it, the primary, to the secondary at `path`.
struct Relation {
    std::string type;
    std::string path;
    Properties properties;
    std::string urn;
};

struct Attachment {
    std::string fileName;
    std::string content;
    /// The related files of a save description have the type "RelatedFile".
    std::string type = "References";
    /// Also its document id.
    std::string urn;
};

/// One revision of a design with its master file, as the cloud holds it.
struct Design {
    std::string path;
    std::string containerId;
    std::string designUrn;
    std::string revisionUrn;
    /// Also the master file's document id.
    std::string documentUrn;
    /// Registered by "SAVEAS" or "REVISE", and still without a file.
    bool awaitsFirstSave = false;

    std::string number;
    std::string revision;
    std::string name;
    std::string description;
    std::string category;
    /// "name", "filename", "partInfos" and "releaseString" of the last save.
    Properties documentProperties;
    Properties adhocProperties;

    std::string content;
    /// The MD5 digest of `content`, in Base64.
    std::string checksum;
    std::string preview;
    std::vector<Child> children;
    std::vector<Relation> relations;
    std::vector<Attachment> attachments;

    std::string owner;
    std::string createdAt;
    std::string modifiedBy;
    std::string modifiedAt;
    std::string revisionStamp;
    std::string documentStamp;
    /// The stamps since another user's last change. A host is not told the stamps that its own save brings about, so
    /// a save may carry any of these.
    std::set<std::string> validStamps;
    /// False from another user's change of the content until it is downloaded.
    bool isLocalFileCurrent = true;

    /// Empty when nobody holds the lock.
    std::string lockedBy;
    std::string lockedAt;
    bool isVersionLocked = false;
    std::vector<std::string> statuses;
};

/// A design that is in the cloud from the start.
struct DesignSeed {
    std::string fileName;
    std::string content;
    std::string category = "Part";
    /// A container's folder or one below it; the home folder when empty.
    std::string folder;
    /// The next free number when empty.
    std::string number;
    std::string revision = "A";
    /// The file name without its extension when empty.
    std::string name;
    std::string description;
    Properties adhocProperties;
    /// Whether the local file is there too.
    bool onDisk = true;
};

/// What another user changes; an empty text leaves that value as it is.
struct DesignChange {
    std::string content;
    std::string name;
    std::string description;
    std::string user = kOtherUser;
};

/// A design that a second container refers to.
struct Reference {
    std::string path;
    std::string containerId;
    std::string folder;

    friend auto operator<=>(const Reference&, const Reference&) = default;
};

struct DataObjectKey {
    std::string primary;
    std::string secondary = kSaveDescriptionKey;

    friend auto operator<=>(const DataObjectKey&, const DataObjectKey&) = default;
};

using DataObjects = std::map<DataObjectKey, std::string>;

}  // namespace LocalConnector
