#include "Cirrel_Services_Requests_ListRelatedFilesRequestEntry.h"

#include <algorithm>
#include <utility>

#include "platform/model/DocumentIdentifier.h"
#include "platform/system/Threading.h"

namespace Quor::Cirrel::Services::Requests {

ListRelatedFilesRequestEntry::ListRelatedFilesRequestEntry(DocumentPtr design, ContextPtr context, const UString& alias)
    : HttpRequestEntry("ListRelatedFilesRequestEntry"), m_design(std::move(design)), m_context(std::move(context))
{
    System::Threading::Thread::EnforceLogicalMainThread();
    if (m_design.isNull()) return;

    m_body.Set("sourceFileUrns", JsonValue::Array({m_design->GetDocumentUrn()}));
    if (!alias.empty()) m_body.Set("aliasToReturn", JsonValue::Array({alias}));
    m_body.Set("fetchDownloadTicket", false);
    m_body.Set("outputProperties", JsonValue::Array({"name", "filename"}));
    m_body.Set("outputAdhocProperties", false);
}

bool ListRelatedFilesRequestEntry::Execute()
{
    if (QUOR_NEVER(m_design.isNull())) {
        AddMissingDocumentError();
        return true;
    }
    PostToDesigns(m_context, "listRelatedFiles");

    JsonValueRef results = GetResults();
    if (!results.IsArray() || !QUOR_ALWAYS(results.GetArrayLength() == 1)) {
        EnsureError("The related files of " + m_design->GetDisplayName() + " could not be listed.");
    }
    return true;
}

DocumentPtr ListRelatedFilesRequestEntry::FindFile(const UString& fileName) const
{
    const std::vector<RelatedFileInfo> files = GetRelatedFiles();
    const auto found = std::ranges::find_if(files, [&](const auto& file) { return file.filename.equal_i(fileName); });
    if (found == files.end()) return nullptr;

    auto document = MakeShared<Model::DocumentIdentifier>(FileIdentifier(m_context, found->urn, found->filename));
    document->SetDocumentConsistencyStamp(found->consistencyStamp);
    return document;
}

std::vector<ListRelatedFilesRequestEntry::RelatedFileInfo> ListRelatedFilesRequestEntry::GetRelatedFiles() const
{
    if (GetResults().GetArrayLength() != 1) return {};

    std::vector<RelatedFileInfo> files;
    for (JsonValueRef file : GetResults().GetElement(0)["data"].Elements()) {
        JsonValueRef filename = file["properties"]["filename"];
        if (!filename.IsString() || !file.HasMember("urn") || !file.HasMember("consistencyStamp")) continue;
        files.push_back({filename.AsString(), file["urn"].AsString(), file["consistencyStamp"].AsString()});
    }
    return files;
}

}  // namespace Quor::Cirrel::Services::Requests
