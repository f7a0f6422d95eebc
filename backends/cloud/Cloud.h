#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/cloud/Fault.h"
#include "backends/cloud/Model.h"
#include "backends/cloud/Request.h"

namespace LocalCloud {

struct Options {
    std::filesystem::path dataFolder;  ///< Holds the file contents while the cloud runs; created if missing.
    int port = 0;                      ///< 0 for any free one.
    bool recordRequests = true;
    /// A download ticket gives the content that its file had when the ticket was issued, not the current one. The
    /// cloud then keeps each content that a ticket names until it ends.
    bool ticketsServeTheirVersion = false;
};

struct DesignSeed {
    std::string fileName;
    std::optional<std::string> content = "";  ///< std::nullopt: created but never uploaded.
    std::string category = "Part";
    Properties properties;  ///< Over the defaults: the next "number", "revid" A, the file's stem as "name".
    std::string folderId;
};

struct AttachmentSeed {
    std::string fileName;
    std::string content;
    std::string attachmentType = "References";
    std::string typeName = "Dataset";
};

struct RelatedFileSeed {
    std::string fileName;
    std::string content;
    std::string alias = "asPNG";
    std::string typeName = "PNG";
};

/// The REST back end and its file service, as an HTTP server on a loopback port. README.md gives its rules.
///
/// Any thread may call any member. Misuse (an unknown URN, container or endpoint name, a file name that is taken)
/// throws a std::exception. A `urn` is a design's, a `fileUrn` that of a master, an attachment or a related file.
class Cloud {
public:
    /// Listens when it returns; throws if it cannot.
    explicit Cloud(const Options& options);
    /// Drops every connection at once, also idle, held and stalled ones.
    ~Cloud();

    /// "http://127.0.0.1:port", for the API and the file service alike.
    std::string Url() const;

    // Seeding and changing. None of it is recorded or delayed, no lock stands in its way, and only ChangeDesign gives
    // new stamps.

    /// Keys and ids that are left empty are made up.
    User AddUser(const std::string& name, const std::string& accessKey = {}, const std::string& secretKey = {});
    Container AddProject(const std::string& space, const std::string& name, const std::string& id = {});
    Container AddHome(const std::string& space, const std::string& user, const std::string& id = {});
    Folder AddFolder(const Container& container, const std::string& name, const std::string& parentId = {});
    Design AddDesign(const Container& container, const DesignSeed& seed);
    /// Also references a child that lives in another container.
    Child AddChild(const std::string& parentUrn, const std::string& childUrn, const std::string& occurrenceName = {});
    Relation AddRelation(const std::string& primaryUrn, const std::string& type, const std::string& secondaryUrn);
    File AddAttachment(const std::string& urn, const AttachmentSeed& seed);
    File AddRelatedFile(const std::string& urn, const RelatedFileSeed& seed);
    /// Gives the lock to `user`; an empty name releases it.
    void SetLock(const std::string& urn, const std::string& user);
    /// As if `user` had saved the design: new master content, and new stamps on revision and master.
    Design ChangeDesign(const std::string& urn, const std::string& content, const std::string& user);
    /// Good for one upload of at most `maxBytes`; 0 for any size.
    std::string IssueUploadTicket(const std::string& fileUrn, std::int64_t maxBytes = 0);
    std::string IssueDownloadTicket(const std::string& fileUrn);

    // Inspecting. Lists are in the order of creation.

    /// By URN or by master file name, ignoring case. Throws when several containers have a file of that name.
    std::optional<Design> FindDesign(const std::string& urnOrFileName) const;
    /// Like FindDesign, but throws when there is none.
    Design GetDesign(const std::string& urnOrFileName) const;
    /// Those that live in the container, without the referenced ones.
    std::vector<Design> Designs(const Container& container) const;
    std::vector<Folder> Folders(const Container& container) const;
    /// The URNs of the designs of other containers that this one references.
    std::vector<std::string> References(const Container& container) const;
    std::vector<Container> Projects() const;
    /// Every upload and download ticket ever issued.
    std::vector<std::string> Tickets() const;

    // Traffic. An endpoint is named as in its path ("createDesigns", "getTaskStatus"); no name stands for all.

    /// In the order of arrival, refused and faulted ones included.
    std::vector<Request> Requests(const std::string& endpoint = {}) const;
    std::size_t Count(const std::string& endpoint = {}) const;
    void ClearRequests();
    /// Real time that every request waits before it is handled.
    void SetDelay(std::chrono::milliseconds delay);
    /// Faults are tried in the order of scripting, and a request that meets one is not counted by the later ones.
    /// So two faults scripted alike hit two requests in turn. They act before any check, on unknown paths too.
    ///
    ///     const auto fault = cloud.Script({.endpoint = "createDesigns", .times = 3}, Fault::Status(502));
    ScriptedFault Script(When when, Fault fault);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace LocalCloud
