#pragma once

#include "Cirrel_Services_Requests_HttpRequestEntry.h"
#include "platform/data_management/SaveFileInfo.h"

namespace Quor::Cirrel::Services::Requests {

/// Base of the requests that put one more file on a design: the back end creates it empty and answers with a ticket.
class AddFileRequestEntry : public HttpRequestEntry {
public:
    /// The ticket for the content of the created file; empty when there is none.
    virtual UString ParseUploadTicket() const = 0;

protected:
    using HttpRequestEntry::HttpRequestEntry;

    /// Completes `kind`, an object that says how to file it, to the description of a new file.
    static JsonValue DescribeFile(JsonValue kind, const SaveFileInfo& file);

    /// The "data" of the response's only result; null for any other response.
    JsonValue GetCreatedData() const;

    /// Uploads, on this thread, the content of the file that the last request was to create. When that content is not
    /// stored there is an error, also when the upload raises.
    void UploadContent(const SharedPtr<SaveFileInfo>& file);
};

}  // namespace Quor::Cirrel::Services::Requests
