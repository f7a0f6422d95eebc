#pragma once

#include "Cirrel_Services_HostTypes.h"
#include "Cirrel_Services_Requests_DownloadCheck.h"
#include "Cirrel_Services_Requests_Transport.h"
#include "platform/data_management/RequestEntry.h"
#include "platform/utilities/LockBytesWriteStream.h"

namespace Quor::Cirrel::Services::Requests {

/// Whether the path is neither downloaded nor downloading. Hold the stream provider's mutex from this question until
/// the path's download entry is made.
bool NeedsDownload(const UString& path);

/// Downloads one document's file into the host's stream provider and, unless told otherwise, to its local path.
///
/// The path is downloading from the entry's construction, which takes the provider's mutex. The outcome is the state of
/// its stream, which always ends: it fails when `Execute` fails or throws, and when the entry is destroyed without
/// having run. A failure leaves an existing local file as it was. Where the attached document knows the file's length
/// or MD5, the bytes must have them, whatever the file service's headers say. An entry whose path is empty, downloaded
/// or already downloading has no stream and does nothing.
class FileDownloadRequestEntry final : public DataManagement::Services::Requests::RequestEntry {
public:
    /// Downloads with the file's ticket. When it has none, attach its document before `Execute`.
    explicit FileDownloadRequestEntry(const FileIdentifier& file);
    /// Downloads with the document's ticket, or with a new one. `document` must not be null.
    explicit FileDownloadRequestEntry(DocumentPtr document);
    ~FileDownloadRequestEntry() override;

    /// Attaches a document, which must not be null, to an entry that has none.
    void SetDocumentIdentifier(DocumentPtr document);
    /// When false, the host gets the bytes through the stream provider only. It starts true.
    void SetSaveToDisk(bool saveToDisk) { m_saveToDisk = saveToDisk; }

    bool Execute() override;
    void OnFinished() override;

    /// Fails the stream and wakes its waiters. It does nothing once the download has ended.
    void FailDownload();

private:
    void InitRequest(const UString& path);

    /// Whether the whole file has arrived and, if it is to be saved, is in place.
    bool Download();
    /// Logs the check that the bytes fail, if any.
    bool IsAsDescribed(DownloadCheck& check) const;
    void CompleteDownload();
    void ReportFailure();

    /// The entry's ticket, else the document's, else a new one. Empty when there is none to be had.
    UString FindTicket() const;
    /// Asks the back end for a ticket for the attached document.
    UString GetDownloadTicket() const;

    /// Streams the file from the file service through the check and returns the status.
    int Fetch(const UString& ticket, DownloadCheck& check);
    void OnResponseHeaders(const DownloadCheck& check, const System::Http::HttpResponse& response);
    /// Null for the body of an error, which is no part of the file.
    std::streambuf* GetResponseStreambuf(DownloadCheck& check) const;

    DocumentPtr m_documentIdentifier;
    UString m_ticket;
    bool m_saveToDisk = true;
    SharedPtr<System::CFI::LockBytesWriteStream> m_stream;  ///< Null once the download has ended.
    UString m_downloadKey;                                  ///< The local path.
    int m_status = HttpStatus::NotSent;
};

}  // namespace Quor::Cirrel::Services::Requests
