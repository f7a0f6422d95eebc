#pragma once

#include <cstddef>
#include <random>
#include <string>

#include "Cirrel_Services_Requests_FileDownloadRequestEntry.h"
#include "Cirrel_Services_Requests_FileUploadRequestEntry.h"
#include "tests/support/module/RestTest.h"

namespace Testing {

using namespace Quor::Cirrel::Services::Requests;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

inline constexpr std::size_t kMiB = 1024 * 1024;
inline constexpr std::size_t kPartSize = 5 * kMiB;

/// Bytes in which no part looks like another.
inline std::string MakeContent(std::size_t size)
{
    constexpr std::size_t kPeriod = 65521;
    std::minstd_rand random(size);
    std::string content;
    while (content.size() < kPeriod) {
        content += static_cast<char>(random());
    }
    while (content.size() < size) {
        content += content;
    }
    content.resize(size);
    return content;
}

/// A cloud with one design, whose file holds "old", and the host's document for it.
class TransferTest : public RestTest {
protected:
    /// An upload of the design's file, with a ticket but still without content.
    SharedPtr<SaveFileInfo> Describe()
    {
        auto info = MakeShared<SaveFileInfo>("gear", "gear.prt", "application/prt");
        info->SetUploadTicket(m_cloud.IssueUploadTicket(m_design.master.urn));
        return info;
    }

    SharedPtr<SaveFileInfo> DescribeFile(const std::string& content)
    {
        auto info = Describe();
        info->SetFilePath(m_folder.Write("gear.prt", content));
        return info;
    }

    static OperationError Upload(const SharedPtr<SaveFileInfo>& info, const DocumentPtr& document = nullptr)
    {
        FileUploadRequestEntry entry(document, info);
        entry.Execute();
        return entry.GetOperationError();
    }

    /// The design's file with a download ticket.
    FileIdentifier IdentifyWithTicket()
    {
        FileIdentifier file(m_context, "gear.prt");
        file.SetDownloadTicket(m_cloud.IssueDownloadTicket(m_design.master.urn));
        return file;
    }

    std::string Stored() const { return m_cloud.GetDesign(m_design.urn).master.Content().value(); }

    const LocalCloud::Design m_design = m_cloud.AddDesign(m_project, {.fileName = "gear.prt", .content = "old"});
    const DocumentPtr m_document = Know(m_design);
    const UString m_localPath = m_document->GetFilePath();
};

}  // namespace Testing
