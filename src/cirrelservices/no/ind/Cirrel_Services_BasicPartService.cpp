/*
 * Answers questions about a single part file: where it lies, which properties it has, whether its
 * consistency stamps have changed and which container it belongs to. In Borea mode the properties
 * are taken from the document that the core service knows; otherwise a managed file's properties
 * are requested from the connector and renamed to the host's attribute titles. The stamp checks go
 * through GetProperties as well and compare what it yields with the stamp that the document holds.
 * Container lookup works outside Borea mode, and the lookup of a path by identifier works within
 * it.
 */
#include "Cirrel_Services_BasicPartService.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_PropertyUtils.h"
#include "Cirrel_Services_SessionService.h"
#include "connector_commands/data_management/PropertyCommands.h"
#include "platform/model/DocumentIdentifier.h"

namespace Quor::Cirrel::Services {
namespace {

using Cloud::PropertyResult;
using Model::DocumentIdentifier;

constexpr const char* kStampProperty = "consistencyStamp";
// The order matters: AddConnectorProperties sends the types in this order and matches the answers
// to them by position.
constexpr std::array kRequestedTypes{ObjectType::Design, ObjectType::DesignRevision, ObjectType::Document};

// Names that are not listed here reach the host unchanged, the consistency stamp's among them.
const std::unordered_map<std::string, std::string> g_cloudPropertyToAttributeName{
    {"number", AttributeTitle::kNumber},     {"revid", AttributeTitle::kRevision},
    {"name", AttributeTitle::kName},         {"description", AttributeTitle::kDescription},
    {"category", AttributeTitle::kCategory},
};

bool IsInPrivateFolder(const UString& filePath)
{
    std::string path = filePath.to_lower().str();
    // After this, "C:\Work\Private\a.prt" reads "c:/work/private/a.prt" and matches. A folder
    // named "privateer" does not, since the search includes both slashes.
    std::ranges::replace(path, '\\', '/');
    return path.find("/private/") != std::string::npos;
}

UString ToHostName(const XelString& name)
{
    const auto title = g_cloudPropertyToAttributeName.find(name.str());
    return title != g_cloudPropertyToAttributeName.end() ? title->second : name.str();
}

bool IsBlank(const std::vector<UString>& values)
{
    // Two or more values count as not blank, even if all of them are empty.
    return values.empty() || (values.size() == 1 && values.front().empty());
}

/// Of two properties with one name, the first that is not blank counts.
PropertyMap ToPropertyMap(const std::vector<DataTypes::PendraProperty>& properties)
{
    PropertyMap propertyNameToValuesMap;
    for (const auto& property : properties) {
        if (property.Name.IsEmpty()) continue;

        // Duplicates are looked for under the host's name, so a property that already bears a host
        // title collides with one that is translated to it.
        const UString name = ToHostName(property.Name);
        const auto currentNamePropMapIter = propertyNameToValuesMap.find(name);
        if (QUOR_NEVER(currentNamePropMapIter != propertyNameToValuesMap.end())) {
            ERROR_lprintf("***Found duplicate entry for %s", name.utf8_str());
            // With "A" first and "B" second, "A" stays. With an empty value first, the code goes
            // on and "B" replaces it.
            if (!IsBlank(currentNamePropMapIter->second)) continue;
        }

        std::vector<UString> values;
        std::ranges::transform(property.PropertyValues, std::back_inserter(values), &XelString::str);
        propertyNameToValuesMap[name] = std::move(values);
    }
    return propertyNameToValuesMap;
}

void AddConnectorProperties(const UString& filePath, PropertyResult& result)
{
    if (!CoreService::GetInstance()->IsManagedFile(filePath)) return;

    DataTypes::PendraStringToObjectTypesPair request{.Key = ToXelString(filePath)};
    for (const ObjectType type : kRequestedTypes) {
        request.ObjectTypeList.push_back(static_cast<std::int32_t>(type));
    }
    const auto reply =
        Connector::Send(CommandIO::DataManagement::PendraGetPropertiesInput{.FilePathToObjectTypesArray = {request}});
    // The result gets no entries here, so to the caller a failed request looks the same as a file
    // without properties.
    if (!reply.Errors.empty() || reply.FilePropertiesArray.empty()) return;

    // The answers stand in the order of the request; their own object type does not count.
    const auto& answers = reply.FilePropertiesArray.front().ObjectTypeToPropertiesArray;
    // The smaller size is the limit because the reply may hold fewer answers than types were
    // requested, or more.
    for (std::size_t i = 0; i < std::min(answers.size(), kRequestedTypes.size()); ++i) {
        const auto& properties = answers[i].Properties;
        // A type without properties gets no entry, and try_emplace leaves an entry that the
        // caller's result already has for the type.
        if (!properties.empty()) result.try_emplace(kRequestedTypes[i], ToPropertyMap(properties));
    }
}

// Sends no connector request of its own: it fills in what the document already holds, for the
// design revision and the document. The Design type gets no entry.
void AddKnownProperties(const FileIdentifier& file, PropertyResult& result)
{
    const DocumentPtr document = CoreService::GetInstance()->GetDocumentIdentifier(MakeShared<FileIdentifier>(file));
    if (!QUOR_ALWAYS(!document.isNull())) return;

    result.try_emplace(ObjectType::DesignRevision, PropertyMap{
                                                       {AttributeTitle::kNumber, {document->GetNumber()}},
                                                       {AttributeTitle::kRevision, {document->GetRevisionId()}},
                                                       {AttributeTitle::kName, {document->GetName()}},
                                                   });
    result.try_emplace(ObjectType::Document,
                       PropertyMap{
                           {AttributeTitle::kDescription, {document->GetDescription()}},
                           {AttributeTitle::kCategory, {DocumentIdentifier::From(document).GetCategory()}},
                       });
}

// Nothing is cached: each call runs GetProperties again, which for a managed file outside Borea
// mode means another connector request.
UString FetchStamp(const DocumentPtr& document, ObjectType type, std::initializer_list<const char*> names)
{
    PropertyResult properties;
    BasicPartService::GetInstance()->GetProperties(document->GetFileIdentifier(), properties);
    return FindFirstValue(properties, type, names);
}

}  // namespace

BasicPartService* BasicPartService::GetInstance()
{
    static BasicPartService instance;
    return &instance;
}

BasicPartService::FileLocationKind BasicPartService::GetFileLocationKind(const FileIdentifier& file)
{
    const UString& filePath = file.GetIdentifier();
    if (!QUOR_ALWAYS(!filePath.empty())) return FileLocationKind::NoPath;
    // Monitoring is checked before the folder name, so a file in a "private" folder that is not
    // monitored counts as Unmonitored, not as Private.
    if (!CoreService::GetInstance()->IsPathMonitored(filePath)) return FileLocationKind::Unmonitored;
    return IsInPrivateFolder(filePath) ? FileLocationKind::Private : FileLocationKind::Monitored;
}

void BasicPartService::GetProperties(const FileIdentifier& file, PropertyResult& result)
{
    const UString& filePath = file.GetIdentifier();
    if (QUOR_NEVER(filePath.empty())) return;

    if (Utils::IsRunningInBoreaMode()) {
        AddKnownProperties(file, result);
    } else {
        AddConnectorProperties(filePath, result);
    }
}

bool BasicPartService::IsRevisionConsistencyStampChanged(const DocumentPtr& document)
{
    const UString stamp = FetchStamp(document, ObjectType::DesignRevision, {kStampProperty, "ConsistencyStamp"});
    return !stamp.equal_i(DocumentIdentifier::From(document).GetRevisionConsistencyStamp());
}

bool BasicPartService::IsDocumentConsistencyStampChanged(const DocumentPtr& document)
{
    const UString stamp = FetchStamp(document, ObjectType::Document, {kStampProperty});
    return !stamp.equal_i(DocumentIdentifier::From(document).GetDocumentConsistencyStamp());
}

ContainerPtr BasicPartService::FindContainerForPath(const UString* path)
{
    if (path == nullptr || Utils::IsRunningInBoreaMode()) return nullptr;
    // The lookup uses just the directory, so files that lie in the same folder ask for the same
    // container.
    return CoreService::GetInstance()->GetContainerForPath(CFI_split_filespec(*path).directory);
}

UString BasicPartService::GetFilePathForIdentifier(const char* identifier)
{
    if (identifier == nullptr || !Utils::IsRunningInBoreaMode()) return {};
    return FileIdentifier(SessionService::GetInstance()->GetContextInfo(), UString::from_locale(identifier))
        .GetFilePath();
}

}  // namespace Quor::Cirrel::Services
