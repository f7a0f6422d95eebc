/*
 * Issues secrets as tickets and keeps upload and download tickets in separate maps, so a ticket of
 * one kind is refused as the other. Spending an upload removes its map entry but leaves it in the
 * issued list.
 */
#include "backends/cloud/state/TicketOffice.h"

#include "backends/cloud/Refusal.h"
#include "backends/cloud/Text.h"

namespace LocalCloud {

std::string TicketOffice::IssueUpload(const File& file, std::int64_t maxBytes)
{
    // This reference points into the issued list and would dangle after another append.
    const std::string& ticket = m_issued.emplace_back(NewSecret());
    m_uploads[ticket] = {file.urn, maxBytes};
    return ticket;
}

UploadTicket& TicketOffice::GetUpload(const std::string& ticket)
{
    Require(m_uploads.contains(ticket), kInvalidTicket, "The upload ticket is unknown or spent");
    return m_uploads.at(ticket);
}

std::string TicketOffice::IssueDownload(const File& file)
{
    const std::string& ticket = m_issued.emplace_back(NewSecret());
    // With versions kept, the optional is set even around a null blob.
    m_downloads[ticket] = {file.urn, m_keepVersions ? std::optional(file.blob) : std::nullopt};
    return ticket;
}

const DownloadTicket& TicketOffice::GetDownload(const std::string& ticket) const
{
    Require(m_downloads.contains(ticket), kInvalidTicket, "The download ticket is unknown");
    return m_downloads.at(ticket);
}

}  // namespace LocalCloud
