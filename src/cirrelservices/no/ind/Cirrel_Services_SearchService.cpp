#include "Cirrel_Services_SearchService.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Cirrel_Services_Connector.h"
#include "connector_commands/data_management/SearchCommands.h"
#include "platform/data_management/IServiceFactory.h"
#include "platform/json/Json.h"

namespace Quor::Cirrel::Services {
namespace {

using CommandIO::DataManagement::PendraFullTextSearchInput;
using JSON::JsonValue;
using JSON::JsonValueRef;

constexpr int kMaxHits = 50;
constexpr const char* kPartTypeName = "TavoPart";
constexpr const char* kHomeContainerId = "me";
constexpr const char* kWholeSpaceScope = "Collaboration Space";

/// Empty when no criterion has a value.
UString BuildWildcardQuery(const TextMap& criteria)
{
    JsonValue clauses = JsonValue::Array();
    for (const auto& [name, pattern] : criteria) {
        if (pattern.empty()) continue;
        const JsonValue wildcard = JsonValue::Object({{"revision.properties." + name + ".keyword", pattern}});
        clauses.Append(JsonValue::Object({{"wildcard", wildcard}}));
    }
    if (clauses.GetArrayLength() == 0) return {};
    return JsonValue::Object({{"bool", JsonValue::Object({{"must", clauses}})}}).ToJsonString();
}

DataTypes::PendraSearchFilters BuildFilters(const UString& scope)
{
    const Containers& containers = Cloud::ServiceFactory::GetSessionService()->GetAvailableContainers();
    UString containerId;
    for (const ContainerPtr& container : containers) {
        if (container->GetContainerName().equal_i(scope)) containerId = container->GetContainerId();
    }
    const bool isHome = containerId.equal_i(kHomeContainerId);
    const bool isWholeSpace = scope.equal_i(kWholeSpaceScope);

    DataTypes::PendraSearchFilters filters{.IncludeHome = isHome || isWholeSpace};
    if (!isHome && !containerId.empty()) filters.Projects = {ToXelString(containerId)};
    if (isWholeSpace && !containers.empty()) {
        filters.CollaborationspaceIds = {ToXelString(containers.front()->GetContextInfo()->GetCollaborationSpaceId())};
    }
    return filters;
}

PendraFullTextSearchInput BuildInput(const UString& query, const UString& scope)
{
    return {.SearchFilters = BuildFilters(scope),
            .OutputProperties = {"name", "revision", "number", "urn", "revid", "displayName", "description", "owner",
                                 "creationDate", "lastModifiedDate", "createdBy", "masterFileName", "statusInfo"},
            .AttachmentTypesToReturn = {kPartTypeName},
            .SearchCriteria = DataTypes::PendraSearchCriteria{.Size = kMaxHits, .Query = query.str()}};
}

TextMap ReadProperties(JsonValueRef revision)
{
    JsonValueRef properties = revision["properties"];
    TextMap values = {{"urn", revision["urn"].AsString()}, {"status", properties["statusInfo"]["name"].AsString()}};
    for (const char* name : {"name", "revid", "number", "displayName", "description", "owner", "creationDate",
                             "lastModifiedDate", "createdBy", "masterFileName"}) {
        values[name] = properties[name].AsString();
    }
    if (JsonValueRef lock = revision["lockInfo"]; !lock.IsNull()) values["checkedoutby"] = lock["lockedBy"].AsString();
    return values;
}

std::vector<SearchService::Container> ReadContainers(JsonValueRef revision)
{
    const UString space = revision["collaborationspaceId"].AsString();
    std::vector<SearchService::Container> containers;
    if (JsonValueRef projects = revision["projects"]; !projects.IsNull()) {
        for (JsonValueRef project : projects.Elements()) {
            containers.push_back({space, "project", project.AsString()});
        }
    } else {
        for (JsonValueRef home : revision["home"].Elements()) {
            containers.push_back({space, "HOME", home["id"].AsString()});
        }
    }
    return containers;
}

bool IsMasterPart(JsonValueRef attachment)
{
    return attachment["attachmentType"].AsString().equal_i("Master") &&
           attachment["typeName"].AsString().equal_i(kPartTypeName);
}

/// Nothing for a hit that has no part for the host to open.
std::optional<SearchService::Result> ReadHit(JsonValueRef hit)
{
    JsonValueRef attachments = hit["attachments"];
    if (attachments.IsNull()) return std::nullopt;

    SearchService::Result result{.properties = ReadProperties(hit["revision"]),
                                 .containers = ReadContainers(hit["revision"])};
    if (attachments.IsArray()) {
        const auto candidates = attachments.Elements();
        const auto master = std::ranges::find_if(candidates, IsMasterPart);
        if (master == candidates.end()) return std::nullopt;
        result.properties["datasetId"] = (*master)["id"].AsString();
    }
    return result;
}

}  // namespace

SearchService* SearchService::GetInstance()
{
    static SearchService instance;
    return &instance;
}

void SearchService::Search(const Request& request, std::vector<Result>& results, OperationError& errors)
{
    const UString query = BuildWildcardQuery(request.criteria);
    if (query.empty()) return;

    const auto reply = Connector::Send(BuildInput(query, request.scope), ErrorContext::Search, errors);
    for (const XelString& text : reply.Results) {
        if (auto result = ReadHit(JSON::JsonDocument::Parse(text.str()))) results.push_back(std::move(*result));
    }
}

}  // namespace Quor::Cirrel::Services
