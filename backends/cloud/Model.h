#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the cloud holds, as plain values. A copy is a snapshot: later changes to the cloud do not show in it.
namespace LocalCloud {

class Blob;

using Properties = std::map<std::string, std::string>;

inline constexpr auto kProject = "project";
inline constexpr auto kHome = "home";
inline constexpr auto kMaster = "Master";

struct User {
    std::string name;
    std::string accessKey;
    std::string secretKey;
};

/// A project or a user's home.
struct Container {
    std::string space;
    std::string type;  ///< kProject or kHome.
    std::string id;
    std::string name;  ///< Of a home: its user's name.
    std::string description;
};

struct Folder {
    std::string id;  ///< 36 characters.
    std::string name;
    std::string parentId;  ///< Empty at the top of the container.
    std::string path;      ///< The names from the top down, as in "gears/small".
};

/// A document: a design's master, an attachment or a related file.
struct File {
    std::string urn;
    std::string stamp;
    std::string fileName;
    std::string attachmentType;  ///< Empty for a related file.
    std::string typeName;
    std::string alias;      ///< Only for a related file.
    Properties properties;  ///< "name", "category", "owner", "lastModifiedDate", "lastModifiedBy"...
    Properties adhocProperties;
    std::string md5 = "PLACEHOLDER_CHECKSUM";  ///< Base64, once there is content.
    std::int64_t length = 0;
    std::shared_ptr<const Blob> blob;

    /// The bytes the file had when this copy was taken, read from disk now; nothing if it was never uploaded.
    std::optional<std::string> Content() const;

    bool operator==(const File&) const = default;
};

/// One occurrence of a design in an assembly.
struct Child {
    std::string relationUrn;
    std::string urn;
    std::string fileName;
    Properties properties;  ///< "name" is the occurrence name.

    bool operator==(const Child&) const = default;
};

struct Relation {
    std::string urn;
    std::string stamp;
    std::string type;
    std::string secondaryUrn;
    std::string secondaryFileName;

    bool operator==(const Relation&) const = default;
};

/// A design revision. Its lists are in the order of creation.
struct Design {
    std::string urn;
    std::string stamp;
    std::string containerId;
    std::string folderId;   ///< Empty at the top of the container.
    Properties properties;  ///< "number", "revid", "name", "description".
    std::string lockedBy;   ///< Empty while it is not locked.
    std::string lockedAt;
    File master;
    std::vector<File> attachments;  ///< Without the master.
    std::vector<File> relatedFiles;
    std::vector<Child> children;
    std::vector<Relation> relations;  ///< Those in which this design is the primary.

    bool operator==(const Design&) const = default;
};

}  // namespace LocalCloud
