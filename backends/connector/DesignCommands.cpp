#include <utility>

#include "backends/connector/Commands.h"
#include "backends/connector/Records.h"

namespace LocalConnector {
namespace {

constexpr int kDesignObject = 0;
constexpr int kRevisionObject = 1;
constexpr int kDocumentObject = 2;

Properties PropertiesOf(const Design& design, int objectType)
{
    switch (objectType) {
    case kDesignObject: return {{"URN", design.designUrn}};
    case kRevisionObject: return RevisionProperties(design);
    case kDocumentObject: return DocumentProperties(design);
    default: throw Refusal(ErrorCode::InvalidInput);
    }
}

Json PropertiesByObjectType(const Design& design, const std::vector<int>& objectTypes)
{
    Json pairs = Json::array();
    for (const int type : objectTypes) {
        pairs.push_back({{"ObjectType", type}, {"Properties", PropertyRecords(PropertiesOf(design, type))}});
    }
    return pairs;
}

Json GetProperties(Call& call)
{
    Json records = Json::array();
    for (const Reader& pair : call.input.Objects("FilePathToObjectTypesArray")) {
        const std::string path = pair.Text("Key");
        const std::vector<int> types = pair.Integers("ObjectTypeList");
        call.Try(path, [&] {
            const Design& design = call.state.cloud.At(path);
            records.push_back(
                {{"FilePath", path}, {"ObjectTypeToPropertiesArray", PropertiesByObjectType(design, types)}});
        });
    }
    return {{"FilePropertiesArray", std::move(records)}};
}

Json GetLatestProperties(Call& call)
{
    Json records = Json::array();
    for (const Identifier& identifier : ReadIdentifiers(call.input, "DesignIdentifiers")) {
        call.Try(identifier.value, [&] {
            const Design& design = DesignOf(call.state.cloud, identifier);
            records.push_back(
                {{"Identifier", identifier.value},
                 {"ObjectTypeToPropertiesArray", PropertiesByObjectType(design, {kRevisionObject, kDocumentObject})},
                 {"IsDatasetUpToDate", design.isLocalFileCurrent},
                 {"IsRevisionUpToDate", design.isLocalFileCurrent}});
        });
    }
    return {{"FilePropertiesArray", std::move(records)}};
}

Json GetFilePathByUid(Call& call)
{
    Json pairs = Json::array();
    for (const Reader& pair : call.input.Objects("ListOfFileUidAndContextInformation")) {
        const std::string uid = pair.Text("FileUid");
        const std::string containerId =
            pair.Has("ContextInformation") ? pair.Object("ContextInformation").Text("ContainerId") : "";
        call.Try(uid, [&] {
            const Design& design = DesignOf(call.state.cloud, {uid, IdentifierType::DocumentId});
            if (!containerId.empty() && containerId != design.containerId) throw Refusal(ErrorCode::NotFound);
            pairs.push_back({{"Key", uid}, {"Values", Json::array({design.path})}});
        });
    }
    return {{"DocumentIdToFilePathMap", pairs}};
}

Json GetLocalFilePath(Call& call)
{
    // Neither the folders nor the flag narrow the answer: every design of that file name is listed.
    call.input.Texts("OrderedSearchDirectories");
    Json pairs = Json::array();
    for (const Reader& pair : call.input.Objects("FilePathToBoolArray")) {
        pair.Boolean("Value");
        const std::string name = pair.Text("Key");
        pairs.push_back({{"Key", name}, {"Values", call.state.cloud.WithFileName(name)}});
    }
    return {{"FileNameToLocalFilePathsArray", pairs}};
}

Json GetNextId(Call& call)
{
    call.input.Text("FileExtension");  // All file types share one run of numbers.
    const int count = call.input.Integer("NumberOfIds");
    const char* revision = call.input.Boolean("GetInitialRevId") ? "A" : "";
    RequireValid(count >= 0 && call.input.Texts("Properties") == std::vector<std::string>{"number"});
    call.state.containers.RequireWritable(call.input.Text("DirectoryPath"));

    Json records = Json::array();
    for (int i = 0; i < count; ++i) {
        records.push_back({{"PropertyName", "number"}, {"Number", call.state.cloud.TakeNumber()}, {"Revid", revision}});
    }
    return {{"NextIdInfo", records}};
}

Json GetNextRevisionId(Call& call)
{
    RequireValid(call.input.Texts("Properties") == std::vector<std::string>{"revid"});
    Cloud& cloud = call.state.cloud;
    Json records = Json::array();
    for (const Identifier& identifier : ReadIdentifiers(call.input, "DesignRevisionIdentifiers")) {
        call.Try(identifier.value, [&] {
            const Design& design = DesignOf(cloud, identifier);
            records.push_back({{"RevisionFilepath", design.path}, {"Revid", cloud.NextRevision(design)}});
        });
    }
    return {{"NextRevisionIdInfo", records}};
}

/// A status is applied by display name, which is the design's path or, where that is unique, its file name.
Design& DesignDisplayedAs(Cloud& cloud, const Identifier& identifier)
{
    const Cloud::Paths paths = cloud.WithFileName(identifier.value);
    const bool isFileName = identifier.value.find('/') == std::string::npos && paths.size() == 1;
    return isFileName ? cloud.At(*paths.begin()) : DesignOf(cloud, identifier);
}

Json ApplyStatus(Call& call)
{
    std::vector<std::pair<Identifier, std::string>> wanted;
    for (const Reader& info : call.input.Objects("ApplyStatusInfos")) {
        info.Text("Comment");  // Comments are not kept.
        wanted.emplace_back(ReadIdentifier(info.Object("DesignIdentifier")), info.Text("Status"));
    }

    Json pairs = Json::array();
    for (const auto& [identifier, status] : wanted) {
        const ErrorCode code = call.Try(identifier.value, [&] {
            Design& design = DesignDisplayedAs(call.state.cloud, identifier);
            RequireNoOtherLock(design, call.state.settings.user);
            design.statuses.push_back(status);
        });
        pairs.push_back({{"Key", identifier.value}, {"Value", code}});
    }
    return {{"FilePathToErrorCode", pairs}};
}

}  // namespace

std::vector<Command> DesignCommands()
{
    return {
        {"GETPROPERTIES", GetProperties},
        {"GETLATESTPROPERTIES", GetLatestProperties},
        {"GETFILEPATHBYUID", GetFilePathByUid},
        {"GETLOCALFILEPATH", GetLocalFilePath},
        {"GETNEXTID", GetNextId},
        {"GETNEXTREVISIONID", GetNextRevisionId},
        {"APPLYSTATUS", ApplyStatus},
    };
}

}  // namespace LocalConnector
