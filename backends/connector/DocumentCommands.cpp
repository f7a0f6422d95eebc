#include <algorithm>
#include <functional>
#include <utility>

#include "backends/connector/Commands.h"
#include "backends/connector/Disk.h"
#include "backends/connector/Records.h"

namespace LocalConnector {
namespace {

constexpr int kDownloadFailed = 0;
constexpr int kDownloadStarted = 1;
constexpr int kOnlyInCloud = 0;
constexpr int kOnDisk = 1;

using Download = std::function<void()>;

Json ListAssociatedDocuments(Call& call)
{
    const std::vector<std::string> types = call.input.Texts("AttachmentTypesToReturn");
    const Design& design = DesignOf(call.state.cloud, ReadIdentifier(call.input.Object("Identifier")));

    Json records = Json::array();
    const auto list = [&](const Properties& properties, const std::string& type, const std::string& datasetType) {
        if (!types.empty() && std::ranges::count(types, type) == 0) return;
        records.push_back(
            {{"DocumentId", properties.at("URN")},
             {"Properties", PropertyRecords(properties)},
             {"Status", IsFile(PathBeside(design.path, properties.at("FileName"))) ? kOnDisk : kOnlyInCloud},
             {"AttachmentType", type},
             {"DatasetType", datasetType}});
    };
    list(DocumentProperties(design), "Master", DatasetType(design));
    for (const Attachment& attachment : design.attachments) {
        list({{"FileName", attachment.fileName}, {"URN", attachment.urn}}, attachment.type, "Dataset");
    }
    return {{"AssociatedDocuments", records},
            {"DesignRevisionProperties", PropertyRecords(RevisionProperties(design))},
            {"FromCache", false}};
}

/// Starts one task for the downloads that `prepare` does not refuse.
Json StartDownloads(Call& call, const std::vector<Identifier>& identifiers,
                    const std::function<Download(const Identifier&)>& prepare)
{
    std::vector<Download> downloads;
    Json pairs = Json::array();
    for (const Identifier& identifier : identifiers) {
        const ErrorCode code = call.Try(identifier.value, [&] { downloads.push_back(prepare(identifier)); });
        pairs.push_back(
            {{"Key", identifier.value}, {"Value", code == ErrorCode::None ? kDownloadStarted : kDownloadFailed}});
    }
    const std::string taskId = call.state.tasks.Start([&state = call.state, downloads = std::move(downloads)] {
        for (const Download& download : downloads) {
            download();
        }
        state.lastSynchronization = Now();
    });
    return {{"IdentifierToDownloadStatus", pairs}, {"TaskId", taskId}};
}

Download MasterDownload(Cloud& cloud, const Design& design)
{
    if (design.awaitsFirstSave) throw Refusal(ErrorCode::NotFound);
    return [&cloud, path = design.path] {
        Design& latest = cloud.At(path);
        WriteFile(path, latest.content);
        latest.isLocalFileCurrent = true;
    };
}

Download AttachmentDownload(const Design& design, const Identifier& identifier)
{
    RequireValid(identifier.type == IdentifierType::DocumentId);
    const auto found = std::ranges::find(design.attachments, identifier.value, &Attachment::urn);
    if (found == design.attachments.end()) throw Refusal(ErrorCode::NotFound);
    return [path = PathBeside(design.path, found->fileName), content = found->content] { WriteFile(path, content); };
}

Json DownloadLatestVersion(Call& call)
{
    Cloud& cloud = call.state.cloud;
    return StartDownloads(call, ReadIdentifiers(call.input, "MasterIdentifiersToDownload"),
                          [&](const Identifier& master) { return MasterDownload(cloud, DesignOf(cloud, master)); });
}

Json DownloadAssociatedDocument(Call& call)
{
    const std::vector<Identifier> identifiers = ReadIdentifiers(call.input, "AssociatedDocumentIdentifiers");
    const Design& design = DesignOf(call.state.cloud, ReadIdentifier(call.input.Object("ParentIdentifier")));
    return StartDownloads(call, identifiers,
                          [&](const Identifier& document) { return AttachmentDownload(design, document); });
}

Json AddAttachment(Call& call)
{
    State& state = call.state;
    std::vector<std::pair<std::string, std::string>> files;
    for (const Reader& info : call.input.Objects("AttachedDocumentsInfo")) {
        files.emplace_back(info.Text("FilePath"), info.Text("AttachmentType"));
    }
    Design& design = DesignOf(state.cloud, ReadIdentifier(call.input.Object("MasterDatasetInfo")));
    state.containers.RequireWritable(design.path);
    RequireNoOtherLock(design, state.settings.user);
    // The save that these files belong to is going to be refused as stale, and must then have changed nothing.
    if (!design.isLocalFileCurrent) throw Refusal(ErrorCode::StaleStamp, design.path);

    for (const auto& [path, type] : files) {
        call.Try(path, [&] { state.cloud.Attach(design, {FileNameOf(path), ReadFile(path), type}); });
    }
    return {{"TaskId", state.tasks.Start()}};
}

}  // namespace

std::vector<Command> DocumentCommands()
{
    return {
        {"LISTASSOCIATEDDOCUMENTS", ListAssociatedDocuments},
        {"DOWNLOADLATESTVERSION", DownloadLatestVersion},
        {"DOWNLOADASSOCIATEDDOCUMENT", DownloadAssociatedDocument},
        {"ADDATTACHMENT", AddAttachment},
    };
}

}  // namespace LocalConnector
