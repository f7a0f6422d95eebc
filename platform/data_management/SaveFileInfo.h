#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "platform/system/UString.h"

namespace Quor::DataManagement::Model::Cloud {

/// Describes one upload. Its content is the file at its path; without a path, its Base64 text; without that, its data.
/// It has no lock: one thread uses it at a time.
class SaveFileInfo {
public:
    SaveFileInfo(UString name, UString fileName, UString contentType)
        : m_name(std::move(name)), m_fileName(std::move(fileName)), m_contentType(std::move(contentType))
    {}

    const UString& GetName() const { return m_name; }
    const UString& GetFileName() const { return m_fileName; }
    const UString& GetContentType() const { return m_contentType; }
    const UString& GetFilePath() const { return m_filePath; }
    const UString& GetBase64Content() const { return m_base64Content; }
    std::span<const std::byte> GetData() const { return m_data; }
    const UString& GetUploadTicket() const { return m_uploadTicket; }

    void SetFilePath(UString path) { m_filePath = std::move(path); }
    void SetBase64Content(UString text) { m_base64Content = std::move(text); }
    void SetData(std::vector<std::byte> data) { m_data = std::move(data); }
    void SetUploadTicket(UString ticket) { m_uploadTicket = std::move(ticket); }

private:
    UString m_name;
    UString m_fileName;
    UString m_contentType;
    UString m_filePath;
    UString m_base64Content;
    std::vector<std::byte> m_data;
    UString m_uploadTicket;
};

}  // namespace Quor::DataManagement::Model::Cloud
