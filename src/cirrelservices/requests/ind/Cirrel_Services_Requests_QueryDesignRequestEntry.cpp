#include "Cirrel_Services_Requests_QueryDesignRequestEntry.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Cirrel_Services_Requests_DesignLookup.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

using Session::DocumentManager;

void ClearDownloadTicket(const FileIdentifier& file)
{
    if (const DocumentPtr document = DocumentManager::GetInstance()->GetDocumentIdentifier(file)) {
        Model::DocumentIdentifier::From(document).SetDownloadTicket({});
    }
}

JsonValue MakeSearchTerm(const FilePtr& file)
{
    return JsonValue::Object({{"op", "Eq"}, {"left", DesignProperty::kFileName}, {"right", file->GetIdentifier()}});
}

/// A query has one list for the properties of the revision and of its attachment.
JsonValue ListOutputProperties()
{
    JsonValue properties = JsonValue::ArrayOf(kRevisionProperties);
    for (const char* name : kAttachmentProperties) {
        if (std::ranges::count(kRevisionProperties, std::string_view(name)) == 0) properties.Append(name);
    }
    return properties;
}

JsonValue BuildBody(const std::vector<FilePtr>& files)
{
    const JsonValue search =
        JsonValue::Object({{"op", "Or"}, {"searchTerms", JsonValue::ArrayOf(files, MakeSearchTerm)}});
    return JsonValue::Object({
        {"attachmentCriteria", JsonValue::Object({{"searchDefinition", search}})},
        {"searchOptions", JsonValue::Object({{"skip", 0}, {"limit", static_cast<std::int64_t>(files.size())}})},
        {"outputProperties", ListOutputProperties()},
    });
}

std::unordered_map<UString, std::vector<FilePtr>> IndexByLowerCaseName(const std::vector<FilePtr>& files)
{
    std::unordered_map<UString, std::vector<FilePtr>> index;
    for (const FilePtr& file : files) {
        index[file->GetIdentifier().to_lower()].push_back(file);
    }
    return index;
}

}  // namespace

QueryDesignRequestEntry::QueryDesignRequestEntry(std::vector<FilePtr> files)
    : HttpRequestEntry("QueryDesignRequestEntry"), m_fileIdentifiers(std::move(files))
{
    std::erase_if(m_fileIdentifiers, [](const FilePtr& file) { return file->GetIdentifier().empty(); });
    for (const FilePtr& file : m_fileIdentifiers) {
        ClearDownloadTicket(*file);
    }
    m_body = BuildBody(m_fileIdentifiers);
}

bool QueryDesignRequestEntry::Execute()
{
    if (!m_fileIdentifiers.empty()) {
        PostToDesigns(OrSessionContext(m_fileIdentifiers.front()->GetContextInfo()), "queryDesignRevisions");
    }
    return true;
}

Cloud::ResolutionMap QueryDesignRequestEntry::ParseResults() const
{
    auto filesByName = IndexByLowerCaseName(m_fileIdentifiers);
    Cloud::ResolutionMap found;
    for (JsonValueRef result : GetResults().Elements()) {
        JsonValueRef design = result["data"];
        if (!design.IsObject() || !ExpectAttachments(design)) continue;

        JsonValueRef attachment = design["attachments"].GetElement(0);
        if (attachment[DesignProperty::kDownloadTicket].AsString().empty()) continue;

        const UString name = attachment["properties"][DesignProperty::kFileName].AsString();
        for (const FilePtr& file : filesByName[name.to_lower()]) {
            DocumentPtr document = DocumentManager::GetInstance()->ConstructDocumentIdentifier(
                OrSessionContext(file->GetContextInfo()), design["revision"], attachment);
            if (document != nullptr) found[file].push_back(std::move(document));
        }
    }
    return found;
}

}  // namespace Quor::Cirrel::Services::Requests
