#pragma once

#include <unordered_map>

#include "backends/cloud/Model.h"

namespace LocalCloud {

/// A multipart upload. Its parts are verified and dropped, since the final request carries the whole content again.
struct Multipart {
    std::string uploadId;
    std::string fileKey;
    std::string contentType;
    std::int64_t length = 0;
    std::string md5;
    std::int64_t chunkSize = 0;  ///< Set by the first part.
    std::map<std::int64_t, std::string> partKeys;
    std::string fileTag;  ///< Set when it has ended.
};

struct UploadTicket {
    std::string fileUrn;
    std::int64_t maxBytes = 0;           ///< 0 for any size.
    std::optional<Multipart> multipart;  ///< The one started last.
};

struct DownloadTicket {
    std::string fileUrn;
    /// The content at the issue, null if there was none; unset when the ticket gives the current content.
    std::optional<std::shared_ptr<const Blob>> version;
};

/// Issues and checks tickets; one that is not valid throws Refusal. Not thread-safe.
class TicketOffice {
public:
    /// With `keepVersions`, a download ticket keeps the content that its file has at the issue, for as long as the
    /// office lives.
    explicit TicketOffice(bool keepVersions = false) : m_keepVersions(keepVersions) {}

    std::string IssueUpload(const File& file, std::int64_t maxBytes);
    UploadTicket& GetUpload(const std::string& ticket);
    void SpendUpload(const std::string& ticket) { m_uploads.erase(ticket); }

    /// The ticket stays valid.
    std::string IssueDownload(const File& file);
    const DownloadTicket& GetDownload(const std::string& ticket) const;

    const std::vector<std::string>& Issued() const { return m_issued; }

private:
    const bool m_keepVersions;
    std::unordered_map<std::string, UploadTicket> m_uploads;
    std::unordered_map<std::string, DownloadTicket> m_downloads;
    std::vector<std::string> m_issued;
};

}  // namespace LocalCloud
