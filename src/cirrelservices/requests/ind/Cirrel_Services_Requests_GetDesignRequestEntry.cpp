#include "Cirrel_Services_Requests_GetDesignRequestEntry.h"

#include <unordered_map>
#include <utility>

#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

using Session::DocumentManager;

/// The "data" of a response's results, by revision urn in lower case.
using DesignIndex = std::unordered_map<UString, std::vector<const JsonValue*>>;

bool HasUid(const FilePtr& file)
{
    return file != nullptr && !file->GetUid().empty();
}

ContextPtr GetContext(const FilePtr& file)
{
    return OrSessionContext(file != nullptr ? file->GetContextInfo() : nullptr);
}

JsonValue ListRevisionUrns(const std::vector<FilePtr>& files)
{
    JsonValue urns = JsonValue::Array();
    for (const FilePtr& file : files) {
        if (HasUid(file)) urns.Append(DocumentManager::GetInstance()->GetRevisionUrn(*file));
    }
    return urns;
}

DesignIndex IndexDesigns(JsonValueRef results)
{
    DesignIndex index;
    for (JsonValueRef result : results.Elements()) {
        JsonValueRef data = result["data"];
        if (data.IsObject()) index[data["revision"]["urn"].AsString().to_lower()].push_back(&data);
    }
    return index;
}

DocumentPtr BuildDocuments(const ContextPtr& context, JsonValueRef design)
{
    DocumentPtr master;
    for (JsonValueRef attachment : design["attachments"].Elements()) {
        DocumentPtr document =
            DocumentManager::GetInstance()->ConstructDocumentIdentifier(context, design["revision"], attachment);
        if (document != nullptr && Model::DocumentIdentifier::From(document).IsMaster()) master = std::move(document);
    }
    return master;
}

DocumentPtr FindMaster(const FilePtr& file, const DesignIndex& index)
{
    const auto found = index.find(DocumentManager::GetInstance()->GetRevisionUrn(*file).to_lower());
    if (found == index.end()) return nullptr;

    for (const JsonValue* design : found->second) {
        if (ExpectAttachments(*design)) return BuildDocuments(GetContext(file), *design);
    }
    return nullptr;
}

}  // namespace

GetDesignRequestEntry::GetDesignRequestEntry(std::vector<FilePtr> files, const std::vector<UString>& attachmentTypes,
                                             bool fetchDownloadTicket)
    : HttpRequestEntry("GetDesignRequestEntry"), m_fileIdentifiers(std::move(files))
{
    m_body = JsonValue::Object({
        {"urns", ListRevisionUrns(m_fileIdentifiers)},
        {"outputProperties", JsonValue::ArrayOf(kRevisionProperties)},
        {"attachmentTypesToReturn", JsonValue::ArrayOf(attachmentTypes)},
        {"attachmentPropertiesToReturn", JsonValue::ArrayOf(kAttachmentProperties)},
        {"fetchDownloadTicket", fetchDownloadTicket},
    });
}

bool GetDesignRequestEntry::Execute()
{
    if (m_body["urns"].GetArrayLength() > 0) PostToDesigns(GetContext(m_fileIdentifiers.front()), "getDesignRevisions");
    return true;
}

Documents GetDesignRequestEntry::ParseResults() const
{
    const DesignIndex index = IndexDesigns(GetResults());

    Documents masters;
    for (const FilePtr& file : m_fileIdentifiers) {
        masters.push_back(HasUid(file) ? FindMaster(file, index) : nullptr);
    }
    return masters;
}

}  // namespace Quor::Cirrel::Services::Requests
