#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/json/Json.h"
#include "platform/system/Log.h"
#include "tests/connector_commands/AllCommands.h"
#include "tests/connector_commands/ScriptedGateway.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO {
namespace {

using namespace DataManagement;
using namespace DataManagement::MCAD;
using namespace DataTypes;
using namespace Generic;
using Quor::JSON::JsonValue;

/// Expects a field list, and those below it, to name the members in the order of their declaration. Writing a reply
/// back through the list that read it would hide a key that is paired with its neighbour's member.
class DeclarationOrderCheck {
public:
    void operator()(std::string_view key, const auto& member)
    {
        EXPECT_TRUE(m_previous == nullptr || std::less<const void*>()(m_previous, &member)) << key;
        m_previous = &member;
        Descend(member);
    }

private:
    template <class T>
    static void Descend(const T& value)
    {
        if constexpr (Core::CommandIO::Record<T>) {
            DeclarationOrderCheck check;
            T::Fields(value, check);
        } else if constexpr (requires { typename T::value_type; }) {
            Descend(typename T::value_type{});
        }
    }

    const void* m_previous = nullptr;
};

/// Everything that the output of `Command` took from `reply`, as JSON again.
template <class Command>
std::string ReadBack(const std::string& reply)
{
    ScriptedGateway gateway;
    gateway.reply = reply;
    const auto output = RoundTrip(Command{}, "S");

    PropertyTree tree = PropertyTree::CreateEmpty();
    FieldWriter writer(tree);
    if (!output.Errors.empty()) writer("Errors", output.Errors);
    if constexpr (requires { Command::Output::Fields(output, writer); }) {
        DeclarationOrderCheck check;
        Command::Output::Fields(output, check);
        Command::Output::Fields(output, writer);
    }
    return tree.ToJson().value().str();
}

struct Reply {
    std::string (*readBack)(const std::string&);
    std::string text;
};

/// For every reader a reply with all of its keys, in order.
const Reply kReplies[] = {
    {ReadBack<PendraGetSessionInfoInput>,
     R"({"AuthenticatedUserName":"ann","PendraLogPath":"/l/p","CloudGatewayLogPath":"/l/g","UserEmail":"a@b",)"
     R"("IsLoggedIn":true,"UserId":"u","Version":"2.1","Capabilities":["c"]})"},
    {ReadBack<PendraGetAvailableContainersInput>,
     R"({"ContainerInformation":[{"LocalFilePath":"/p","ContainerType":2,"ContainerName":"Home",)"
     R"("ContainerId":"c","ContainerUrn":"u","ContainerOwnershipType":1,)"
     R"("CollaborationSpace":{"CollaborationSpaceId":"s"}}]})"},
    {ReadBack<PendraGetNamingRuleForTypeInput>,
     R"({"ComponentRevisionNamingRule":[{"Description":"revision","IncrementBy":2,"InitialValue":"1",)"
     R"("MaxValue":"9","Name":"n","Pattern":"nnn","Prefix":"p","Suffix":"s","Type":"t","DomainName":"d"}],)"
     R"("ComponentNamingRule":[{"Description":"design","IncrementBy":2,"InitialValue":"1","MaxValue":"9",)"
     R"("Name":"n","Pattern":"nnn","Prefix":"p","Suffix":"s","Type":"t","DomainName":"d"}]})"},
    {ReadBack<PendraGetFileExtensionsForDatasetTypeInput>, R"({"FileExtensions":["prt","pdf"]})"},
    {ReadBack<PendraGetLastSynchronizationTimeInput>, R"({"LastSynchronizationTime":"2024-01-02 03:04:05Z"})"},
    {ReadBack<PendraGetLoadedPluginInfosInput>,
     R"({"PluginInfos":[{"PluginName":"TavoPlugin","PluginVersion":"1.0"}]})"},
    {ReadBack<PendraGetChildrenInput>,
     R"({"ParentChildRelationInfo":[{"ParentDocumentInfo":{"FilePaths":["/p/a.prt"],"ComponentId":"a1",)"
     R"("ComponentRevisionId":"a2","DocumentId":"a3","ComponentUrn":"a4","ComponentRevisionUrn":"a5",)"
     R"("DocumentUrn":"a6"},"ChildRelationInfos":[{"ChildDocumentInfo":{"FilePaths":["/p/b.prt"],)"
     R"("ComponentId":"b1","ComponentRevisionId":"b2","DocumentId":"b3","ComponentUrn":"b4",)"
     R"("ComponentRevisionUrn":"b5","DocumentUrn":"b6"},"RelationId":"i","RelationUrn":"u","RelationType":"t",)"
     R"("RelationVersionId":"v","RelationProperties":[{"Name":"name","PropertyType":4,"PropertyValues":["x",)"
     R"("y"]}]}]}]})"},
    {ReadBack<PendraDownloadAssociatedDocumentInput>,
     R"({"IdentifierToDownloadStatus":[{"Key":"d7","Value":1}],"TaskId":"t"})"},
    {ReadBack<PendraDownloadLatestVersionInput>,
     R"({"IdentifierToDownloadStatus":[{"Key":"a","Value":0},{"Key":"b","Value":77}],"TaskId":"t"})"},
    {ReadBack<PendraGetPropertiesInput>,
     R"({"FilePropertiesArray":[{"FilePath":"/p/a.prt","ObjectTypeToPropertiesArray":[{"ObjectType":2,)"
     R"("Properties":[{"Name":"name","PropertyType":4,"PropertyValues":["x","y"]}]}]}]})"},
    {ReadBack<PendraListAssociatedDocumentsInput>,
     R"({"AssociatedDocuments":[{"DocumentId":"d","Properties":[{"Name":"name","PropertyType":4,)"
     R"("PropertyValues":["x","y"]}],"Status":-2,"AttachmentType":"Master","DatasetType":"t"}],)"
     R"("DesignRevisionProperties":[{"Name":"revid","PropertyType":1,"PropertyValues":[]}],"FromCache":true})"},
    {ReadBack<PendraGetAccessPermissionsInput>,
     R"({"AccessPermissionsInfo":[{"Path":"/p","AccessPermission":3,"MoreInfo":"m"}]})"},
    {ReadBack<PendraIsPathMonitoredInput>, R"({"PathToIsMonitored":[{"Key":"/p","Value":true}]})"},
    {ReadBack<PendraGetFileContextInformationInput>,
     R"({"FileContextInformation":[{"FileInformation":[{"FilePaths":["/p/a.prt"],"ComponentId":"a1",)"
     R"("ComponentRevisionId":"a2","DocumentId":"a3","ComponentUrn":"a4","ComponentRevisionUrn":"a5",)"
     R"("DocumentUrn":"a6"}],"ContextInformation":{"CollaborationSpaceId":"s","ContainerType":"home",)"
     R"("ContainerId":"c","ContainerURN":"u"}}]})"},
    {ReadBack<PendraGetFilePathByUidInput>, R"({"DocumentIdToFilePathMap":[{"Key":"d","Values":["/p/a.prt"]}]})"},
    {ReadBack<PendraGetTaskStatusInput>, R"({"TaskId":"t","IsComplete":true,"AdditionalInformation":"i"})"},
    {ReadBack<PendraCreateAndSyncProjectInput>, R"({"Result":true})"},
    {ReadBack<PendraDeleteAndUnSyncProjectInput>, R"({"TaskId":"t"})"},
    {ReadBack<PendraGetLatestPropertiesInput>,
     R"({"FilePropertiesArray":[{"Identifier":"/p/a.prt","ObjectTypeToPropertiesArray":[{"ObjectType":2,)"
     R"("Properties":[{"Name":"name","PropertyType":4,"PropertyValues":["x","y"]}]}],"IsDatasetUpToDate":true,)"
     R"("IsRevisionUpToDate":false}]})"},
    {ReadBack<PendraApplyStatusInput>, R"({"FilePathToErrorCode":[{"Key":"a","Value":8}]})"},
    {ReadBack<PendraGetLocalFilePathInput>,
     R"({"FileNameToLocalFilePathsArray":[{"Key":"a.prt","Values":["/p/a.prt","/q/a.prt"]}]})"},
    {ReadBack<PendraGetNextIdInput>, R"({"NextIdInfo":[{"PropertyName":"number","Number":"007","Revid":"A"}]})"},
    {ReadBack<PendraGetNextRevisionIdInput>, R"({"NextRevisionIdInfo":[{"RevisionFilepath":"/p/a.prt","Revid":"B"}]})"},
    {ReadBack<PendraQueryPrimaryObjectsInput>,
     R"({"QueryRelationInfos":[{"InputDocument":{"FilePaths":["/p/a.prt"],"ComponentId":"a1",)"
     R"("ComponentRevisionId":"a2","DocumentId":"a3","ComponentUrn":"a4","ComponentRevisionUrn":"a5",)"
     R"("DocumentUrn":"a6"},"Relations":[{"RelatedDocument":{"FilePaths":["/p/b.prt"],"ComponentId":"b1",)"
     R"("ComponentRevisionId":"b2","DocumentId":"b3","ComponentUrn":"b4","ComponentRevisionUrn":"b5",)"
     R"("DocumentUrn":"b6"},"RelationId":"i","RelationUrn":"u","RelationType":"t","RelationConsistencyStamp":"s",)"
     R"("RelationProperties":[{"Name":"name","PropertyType":4,"PropertyValues":["x","y"]}]}]}]})"},
    {ReadBack<PendraQuerySecondaryObjectsInput>, R"({"QueryRelationInfos":[{"Relations":[]}]})"},
    {ReadBack<PendraFullTextSearchInput>, R"({"Facets":["f"],"Results":["{\"name\":\"a\"}"]})"},
    {ReadBack<PendraDoesDataObjectExistInput>, R"({"Exists":true})"},
    {ReadBack<PendraInvokePluginOnFileCollectionSynchronizedInput>, R"({"CorelationID":"c","TaskID":"t"})"},
    {ReadBack<PendraAddAttachmentsInput>, R"({"TaskId":"t"})"},
    {ReadBack<PendraLockDesignRevisionsInput>,
     R"({"Status":[{"DesignIdentifier":"/p/a.prt","LockedBy":"ann","LockedAt":"then","LockExpires":"later",)"
     R"("LockedByUrn":"urn:ann","ErrorCode":103}]})"},
    {ReadBack<PendraUnLockDesignRevisionsInput>,
     R"({"Status":[{"DesignIdentifier":"/p/a.prt","LockedBy":"ann","LockedAt":"then","LockExpires":"later",)"
     R"("LockedByUrn":"urn:ann","ErrorCode":103}]})"},
    {ReadBack<PendraQueueUnlockDesignRevisionsInput>,
     R"({"Status":[{"DesignIdentifier":"/p/a.prt","LockedBy":"ann","LockedAt":"then","LockExpires":"later",)"
     R"("LockedByUrn":"urn:ann","ErrorCode":103}],"QueuedUnlockRequests":[{"Value":"d7","IdentifierType":1}],)"
     R"("TaskId":"t"})"},
};

/// One copy of `value` for each member at any depth, with that member replaced, or removed if there is no replacement.
/// Lists on the way to it keep only the element that holds it.
std::vector<JsonValue> WithEachMemberChanged(const JsonValue& value, const std::optional<JsonValue>& replacement)
{
    std::vector<JsonValue> copies;
    for (const auto& [name, member] : value.Members()) {
        JsonValue others = JsonValue::Object();
        for (const auto& other : value.Members()) {
            if (other.name != name) others.Set(other.name, other.value);
        }
        copies.push_back(replacement ? JsonValue(others).Set(name, *replacement) : others);
        for (const JsonValue& changed : WithEachMemberChanged(member, replacement)) {
            copies.push_back(JsonValue(others).Set(name, changed));
        }
    }
    for (const JsonValue& element : value.Elements()) {
        for (const JsonValue& changed : WithEachMemberChanged(element, replacement)) {
            copies.push_back(JsonValue::Array({changed}));
        }
    }
    return copies;
}

TEST(ReplyText, EveryKeyIsRead)
{
    for (const auto& [readBack, text] : kReplies) {
        EXPECT_EQ(readBack(text), text);
    }
}

TEST(ReplyText, ErrorRecordsAreReadBesideTheData)
{
    const std::string errors = R"({"Errors":[{"ErrorCode":8,"Ids":["a","b"]},{"ErrorCode":6,"Ids":[]}])";
    for (const auto& [readBack, text] : kReplies) {
        const std::string reply = errors + "," + text.substr(1);
        EXPECT_EQ(readBack(reply), reply);
    }
    for (const auto readBack :
         {ReadBack<PendraLoginInput>, ReadBack<PendraGetConnectionStatusInput>,
          ReadBack<PendraAddContainerReferenceInput>, ReadBack<PendraSetDataObjectInput>,
          ReadBack<PendraDeleteDataObjectInput>, ReadBack<PendraReviseInput>, ReadBack<PendraSaveAsInput>,
          ReadBack<PendraLockObjectsToCurrentVersionInput>, ReadBack<PendraClearObjectVersionLocksInput>}) {
        EXPECT_EQ(readBack(errors + "}"), errors + "}");
    }
}

TEST(ReplyText, MemberOfNoUsableTypeReadsAsMissing)
{
    for (const auto& [readBack, text] : kReplies) {
        const JsonValue reply = Quor::JSON::JsonDocument::Parse(text);
        const auto missing = WithEachMemberChanged(reply, std::nullopt);
        ASSERT_FALSE(missing.empty()) << text;
        for (const JsonValue& unusable : {JsonValue(), JsonValue(1.5), JsonValue(std::int64_t{1} << 32 | 1)}) {
            const auto mangled = WithEachMemberChanged(reply, unusable);
            for (std::size_t i = 0; i < mangled.size(); ++i) {
                EXPECT_EQ(readBack(mangled[i].ToJsonString().str()), readBack(missing[i].ToJsonString().str()));
            }
        }
    }
}

TEST(ReplyText, MemberOfAnyTypeNeverFailsTheCommand)
{
    const JsonValue mixedList = JsonValue::Array({JsonValue(), 1, "a", JsonValue::Object(), JsonValue::Array()});
    for (const auto& [readBack, text] : kReplies) {
        for (const JsonValue& other : {JsonValue("a"), JsonValue(7), JsonValue(true), JsonValue::Object(), mixedList}) {
            for (const JsonValue& mangled : WithEachMemberChanged(Quor::JSON::JsonDocument::Parse(text), other)) {
                EXPECT_FALSE(readBack(mangled.ToJsonString().str()).starts_with(R"({"Errors")"))
                    << mangled.ToJsonString();
            }
        }
    }
}

TEST(ReplyText, ReplyCutShortIsAFailureWithoutData)
{
    Quor::System::SetLogSink([](std::string_view) {});
    for (const auto& [readBack, text] : kReplies) {
        const std::string failure = R"({"Errors":[{"ErrorCode":-1,"Ids":[]}],)" + readBack("{}").substr(1);
        for (std::size_t length = 1; length < text.size(); ++length) {
            ASSERT_EQ(readBack(text.substr(0, length)), failure) << text.substr(0, length);
        }
    }
}

TEST(ReplyText, WrongTypeIsNotConvertedAndTheRestIsStillRead)
{
    EXPECT_EQ(ReadBack<PendraGetTaskStatusInput>(R"({"TaskId":7,"IsComplete":"true","AdditionalInformation":"i"})"),
              R"({"TaskId":"","IsComplete":false,"AdditionalInformation":"i"})");
    EXPECT_EQ(ReadBack<PendraApplyStatusInput>(R"({"FilePathToErrorCode":[{"Key":"a","Value":"8"},5,)"
                                               R"({"Value":-2147483648},{"Value":2147483648}]})"),
              R"({"FilePathToErrorCode":[{"Key":"a","Value":0},{"Key":"","Value":0},)"
              R"({"Key":"","Value":-2147483648},{"Key":"","Value":0}]})");
    EXPECT_EQ(
        ReadBack<PendraQueryPrimaryObjectsInput>(R"({"QueryRelationInfos":[{"InputDocument":"a","Relations":{}}]})"),
        R"({"QueryRelationInfos":[{"Relations":[]}]})");
}

}  // namespace
}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO
