#include "Cirrel_Services_Requests_CreateDesignRequestEntry.h"

#include <utility>

#include "Cirrel_Services_Requests_ImportFolders.h"
#include "Cirrel_Services_Requests_NewDesign.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

/// A save-as of a part that has no design to copy is a creation at the target.
UString GetTargetPath(const DesignSaveObject& design)
{
    const bool isSaveAs = design.GetSaveInput().GetSaveAsType() == ISaveAsInfo::SAVE_AS_NATIVE;
    return isSaveAs ? design.GetSaveAsFilePath() : design.GetFilePath();
}

UString GetTargetFolder(const DesignSaveObject& design)
{
    const UString folder = design.GetParentFolder();
    return Utils::IsImportOperationInProgress() ? ResolveParentFolder(folder, design) : folder;
}

}  // namespace

CreateDesignRequestEntry::CreateDesignRequestEntry(DesignSaveObject& design)
    : DesignRequestEntry("CreateDesignRequestEntry", {&design}), m_path(GetTargetPath(design))
{
    m_body = BuildBody(design, m_path);
}

bool CreateDesignRequestEntry::Execute()
{
    PostToDesigns(m_designs.front()->GetContextInfo(), "createDesigns");
    return true;
}

DocumentPtr CreateDesignRequestEntry::ParseResults()
{
    JsonValueRef results = GetResponse()["results"];
    if (GetStatus() != HttpStatus::Ok || !MatchesDesigns(results)) return nullptr;

    DesignSaveObject& design = *m_designs.front();
    return NewDesign::RegisterDocument(design, design.GetContextInfo(), m_path, results.GetElement(0)["data"]);
}

JsonValue CreateDesignRequestEntry::BuildBody(const DesignSaveObject& design, const UString& path)
{
    const JsonValue file = JsonValue::Object({{"name", design.GetDatasetName()},
                                              {"filename", CFI_ask_os_leaf(path)},
                                              {"contentType", DesignSaveObject::GetMimeType()}});
    const JsonValue masterInfo = JsonValue::Object({
        {"typeName", design.GetFileTypeName()},
        {"properties", NewDesign::DescribeMaster(design, file)},
        {"ticketInfo", MakeTicketInfo(NewDesign::kTicketExpirationInterval)},
    });
    const JsonValue designInfo = JsonValue::Object({
        {"typeName", DesignSaveObject::GetDesignTypeName()},
        {"properties", NewDesign::DescribeRevision(design)},
        {"masterInfo", masterInfo},
    });

    JsonValue body = JsonValue::Object();
    if (UString folder = GetTargetFolder(design); !folder.empty()) body.Set("parentFolder", std::move(folder));
    body.Set("createDesignInfo", JsonValue::Array({designInfo}));
    body.Set("outputProperties",
             JsonValue::Array({"owner", "category", "lastModifiedDate", "urn", "consistencyStamp"}));
    body.Set("outputAdhocProperties", true);
    return body;
}

}  // namespace Quor::Cirrel::Services::Requests
