/*
 * Pins the exact JSON text that a command input turns into on its way to the connector. Each check
 * calls Sent, which sets up a fresh ScriptedGateway, runs one RoundTrip with the session id "S"
 * and hands back the single request that the gateway recorded. Whole strings are compared, so
 * member order, the lack of spaces, the default values that are written and the members that are
 * left out are all part of the contract. The expected texts are raw literals split over several
 * lines, and the compiler joins the pieces with nothing between them.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/connector_commands/AllCommands.h"
#include "tests/connector_commands/ScriptedGateway.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO {
namespace {

using namespace DataManagement;
using namespace DataManagement::MCAD;
using namespace DataTypes;
using namespace Generic;

// IdentifierType is left at its default, which the requests write as 0.
const PendraDesignIdentifier kByPath{.Value = "/p/a.prt"};
// DocumentId is written as 1, so this identifier becomes {"Value":"d7","IdentifierType":1}.
const PendraDesignIdentifier kById{.Value = "d7", .IdentifierType = IdentifierType::DocumentId};
// Shared by the three data object commands, which write it as an object nested under "Key".
const PendraDataObjectKey kSaveKey{.PrimaryKey = "/p/a.prt", .SecondaryKey = "TAVO_SAVE"};

/// The one text that the connector receives for `input`.
std::string Sent(const auto& input)
{
    // The gateway has to exist before the round trip, because it is published only while it lives.
    // A new one for each call starts with no requests, so the count below concerns this input
    // alone.
    ScriptedGateway gateway;
    // The output is dropped on purpose: the reply stays empty, which counts as a success, and only
    // the request matters here.
    RoundTrip(input, "S");
    // An ASSERT macro returns without a value and so cannot be used in a function that returns a
    // string. The check therefore only records a failure and lets the function go on.
    EXPECT_EQ(gateway.requests.size(), 1U);
    // If nothing was sent, at() throws instead of reading past the end, and GoogleTest reports
    // that as a failed test. The text is returned by value because the gateway is destroyed on
    // return.
    return gateway.requests.at(0);
}

// Covers inputs that are empty or hold a few plain values. An input with no members of its own
// still gives the command name and the session id.
TEST(RequestText, OfSessionCommands)
{
    // This request and the next one have no Version member, while the others in this test carry
    // "Version":1 straight after the session id.
    EXPECT_EQ(Sent(PendraGetSessionInfoInput{}), R"({"Command":"GETSESSIONINFO","SessionId":"S"})");
    EXPECT_EQ(Sent(PendraGetConnectionStatusInput{}), R"({"Command":"GETCONNECTIONSTATUS","SessionId":"S"})");
    // The command name is PENDRALOGIN, with a prefix that the neighbouring commands do not have,
    // so a name cannot be worked out from the input type.
    EXPECT_EQ(Sent(PendraLoginInput{}), R"({"Command":"PENDRALOGIN","SessionId":"S","Version":1})");
    EXPECT_EQ(Sent(PendraGetLastSynchronizationTimeInput{}),
              R"({"Command":"GETLASTSYNCHRONIZATIONTIME","SessionId":"S","Version":1})");
    EXPECT_EQ(Sent(PendraGetLoadedPluginInfosInput{}),
              R"({"Command":"GETLOADEDPLUGININFOS","SessionId":"S","Version":1})");
    // Container types are written as numbers in the order given: Project is 0, Library is 1 and
    // Home is 2, which makes [0,1,2]. ReturnUnsynched is not set here but is still written, as
    // false.
    EXPECT_EQ(Sent(PendraGetAvailableContainersInput{
                  .Name = "n", .ContainerType = {ContainerType::Project, ContainerType::Library, ContainerType::Home}}),
              R"({"Command":"GETAVAILABLECONTAINERS","SessionId":"S","Version":1,"Name":"n","ContainerType":[0,1,)"
              R"(2],"ReturnUnsynched":false})");
    EXPECT_EQ(Sent(PendraGetNamingRuleForTypeInput{.ComponentType = "Design"}),
              R"({"Command":"GETNAMINGRULEFORTYPE","SessionId":"S","Version":1,"ComponentType":"Design"})");
    // Designated initialisers must follow the order of declaration, so the order seen here is that
    // of the struct, and the JSON keeps it.
    EXPECT_EQ(Sent(PendraGetFileExtensionsForDatasetTypeInput{
                  .DatasetType = "t", .DomainName = "d", .CollaborationSpaceId = "c"}),
              R"({"Command":"GETFILEEXTENSIONSFORDATASETTYPE","SessionId":"S","Version":1,"DatasetType":"t",)"
              R"("DomainName":"d","CollaborationSpaceId":"c"})");
    EXPECT_EQ(Sent(PendraCreateAndSyncProjectInput{.InputPath = "/p"}),
              R"({"Command":"CREATEANDSYNCPROJECT","SessionId":"S","Version":1,"InputPath":"/p"})");
    EXPECT_EQ(Sent(PendraDeleteAndUnSyncProjectInput{.Project = "p"}),
              R"({"Command":"DELETEANDUNSYNCPROJECT","SessionId":"S","Version":1,"Project":"p"})");
    EXPECT_EQ(Sent(PendraGetTaskStatusInput{.TaskId = "t"}),
              R"({"Command":"GETTASKSTATUS","SessionId":"S","Version":1,"TaskId":"t"})");
}

TEST(RequestText, OfPathCommands)
{
    // A single path is still written as an array, never as a bare string.
    EXPECT_EQ(Sent(PendraGetAccessPermissionsInput{.Paths = {"/p"}}),
              R"({"Command":"GETACCESSPERMISSIONS","SessionId":"S","Version":1,"Paths":["/p"]})");
    EXPECT_EQ(Sent(PendraIsPathMonitoredInput{.Paths = {"/p"}}),
              R"({"Command":"ISPATHMONITORED","SessionId":"S","Version":1,"Paths":["/p"]})");
    // The command is GETFILECONTEXTINFO, shorter than the name of its input type.
    EXPECT_EQ(Sent(PendraGetFileContextInformationInput{.Files = {"/p/a.prt"}}),
              R"({"Command":"GETFILECONTEXTINFO","SessionId":"S","Version":1,"Files":["/p/a.prt"]})");
    // Shows two kinds of missing value. The first record has no context at all, so its
    // ContextInformation member is left out. The second gives three of the four context values,
    // and the unset ContainerURN is still written, as an empty string.
    EXPECT_EQ(Sent(PendraGetFilePathByUidInput{
                  .ListOfFileUidAndContextInformation = {{.FileUid = "u"},
                                                         {"v", PendraContextInformation{"s", "home", "c"}}}}),
              R"({"Command":"GETFILEPATHBYUID","SessionId":"S","Version":1,)"
              R"("ListOfFileUidAndContextInformation":[{"FileUid":"u"},{"FileUid":"v",)"
              R"("ContextInformation":{"CollaborationSpaceId":"s","ContainerType":"home","ContainerId":"c",)"
              R"("ContainerURN":""}}]})");
    // A map entry becomes an object with "Key" and "Value", so {"a.prt", true} turns into
    // {"Key":"a.prt","Value":true}. The list of search directories is unset and is written as []
    // rather than left out.
    EXPECT_EQ(Sent(PendraGetLocalFilePathInput{.FilePathToBoolArray = {{"a.prt", true}}}),
              R"({"Command":"GETLOCALFILEPATH","SessionId":"S","Version":1,"FilePathToBoolArray":[{"Key":"a.prt",)"
              R"("Value":true}],"OrderedSearchDirectories":[]})");
}

TEST(RequestText, OfDesignCommands)
{
    // The entry looks like the one in GETLOCALFILEPATH, but its second member is called
    // "ObjectTypeList" here, not "Value". The two entry types cannot share one way of writing.
    EXPECT_EQ(Sent(PendraGetPropertiesInput{.FilePathToObjectTypesArray = {{"/p/a.prt", {0, 1, 2}}}}),
              R"({"Command":"GETPROPERTIES","SessionId":"S","Version":1,)"
              R"("FilePathToObjectTypesArray":[{"Key":"/p/a.prt","ObjectTypeList":[0,1,2]}]})");
    // Mixes both kinds of identifier in one list to show that the type is written per element and
    // that the order of the list is kept.
    EXPECT_EQ(Sent(PendraGetLatestPropertiesInput{.DesignIdentifiers = {kByPath, kById}}),
              R"({"Command":"GETLATESTPROPERTIES","SessionId":"S","Version":1,)"
              R"("DesignIdentifiers":[{"Value":"/p/a.prt","IdentifierType":0},{"Value":"d7","IdentifierType":1}]})");
    // Identifier is a plain string here, with its type as a sibling member that defaults to 0.
    // LISTASSOCIATEDDOCUMENTS uses the same member name for a nested object.
    EXPECT_EQ(Sent(PendraGetChildrenInput{.Identifier = "/p/a.prt"}),
              R"({"Command":"GETCHILDREN","SessionId":"S","Version":1,"Identifier":"/p/a.prt","IdentifierType":0})");
    // This query and the next differ only in the command name, so mixing up the two would show up
    // nowhere else in the text.
    EXPECT_EQ(Sent(PendraQueryPrimaryObjectsInput{.Identifier = "/p/a.prt", .RelationTypes = {"r"}}),
              R"({"Command":"QUERYPRIMARYOBJECTS","SessionId":"S","Version":1,"Identifier":"/p/a.prt",)"
              R"("IdentifierType":0,"RelationTypes":["r"]})");
    EXPECT_EQ(Sent(PendraQuerySecondaryObjectsInput{.Identifier = "/p/a.prt", .RelationTypes = {"r"}}),
              R"({"Command":"QUERYSECONDARYOBJECTS","SessionId":"S","Version":1,"Identifier":"/p/a.prt",)"
              R"("IdentifierType":0,"RelationTypes":["r"]})");
    // The identifier is an object that carries its own type. The unset filter on attachment types
    // is written as an empty array.
    EXPECT_EQ(Sent(PendraListAssociatedDocumentsInput{.Identifier = kByPath}),
              R"({"Command":"LISTASSOCIATEDDOCUMENTS","SessionId":"S","Version":1,)"
              R"("Identifier":{"Value":"/p/a.prt","IdentifierType":0},"AttachmentTypesToReturn":[]})");
    // The documents to fetch form an array, while their parent is a single object. Different
    // identifier types are used for the two so that a swap would be noticed.
    EXPECT_EQ(Sent(PendraDownloadAssociatedDocumentInput{.AssociatedDocumentIdentifiers = {kById},
                                                         .ParentIdentifier = kByPath}),
              R"({"Command":"DOWNLOADASSOCIATEDDOCUMENT","SessionId":"S","Version":1,)"
              R"("AssociatedDocumentIdentifiers":[{"Value":"d7","IdentifierType":1}],)"
              R"("ParentIdentifier":{"Value":"/p/a.prt","IdentifierType":0}})");
    EXPECT_EQ(Sent(PendraDownloadLatestVersionInput{.MasterIdentifiersToDownload = {kByPath}}),
              R"({"Command":"DOWNLOADLATESTVERSION","SessionId":"S","Version":1,)"
              R"("MasterIdentifiersToDownload":[{"Value":"/p/a.prt","IdentifierType":0}]})");
    // ReferencedDesign is written as 2. One type holds for all the input identifiers, and its
    // member is called "IdentifiersType", unlike the "IdentifierType" of other requests.
    EXPECT_EQ(Sent(PendraAddContainerReferenceInput{.SourceContainerId = "s",
                                                    .DestinationContainerId = "d",
                                                    .DestinationFolderPath = "f",
                                                    .InputIdentifiers = {"i"},
                                                    .IdentifiersType = IdentifierType::ReferencedDesign}),
              R"({"Command":"ADDCONTAINERREFERENCE","SessionId":"S","Version":1,"SourceContainerId":"s",)"
              R"("DestinationContainerId":"d","DestinationFolderPath":"f","InputIdentifiers":["i"],)"
              R"("IdentifiersType":2})");
    // Comment is not set and is still written, as an empty string.
    EXPECT_EQ(Sent(PendraApplyStatusInput{.ApplyStatusInfos = {{.DesignIdentifier = kByPath, .Status = "Released"}}}),
              R"({"Command":"APPLYSTATUS","SessionId":"S","Version":1,)"
              R"("ApplyStatusInfos":[{"DesignIdentifier":{"Value":"/p/a.prt","IdentifierType":0},)"
              R"("Status":"Released","Comment":""}]})");
    // The count and the flag are written as a bare number and a bare boolean, while the extension
    // and the path are quoted.
    EXPECT_EQ(Sent(PendraGetNextIdInput{.FileExtension = "prt",
                                        .NumberOfIds = 3,
                                        .GetInitialRevId = true,
                                        .Properties = {"number"},
                                        .DirectoryPath = "/p"}),
              R"({"Command":"GETNEXTID","SessionId":"S","Version":1,"FileExtension":"prt","NumberOfIds":3,)"
              R"("GetInitialRevId":true,"Properties":["number"],"DirectoryPath":"/p"})");
    EXPECT_EQ(Sent(PendraGetNextRevisionIdInput{.DesignRevisionIdentifiers = {kByPath}, .Properties = {"revid"}}),
              R"({"Command":"GETNEXTREVISIONID","SessionId":"S","Version":1,)"
              R"("DesignRevisionIdentifiers":[{"Value":"/p/a.prt","IdentifierType":0}],"Properties":["revid"]})");
}

TEST(RequestText, OfSearchCommands)
{
    // A search with its optional parts filled in. The positional values land in declaration order:
    // {"s"}, {"l"}, {"p"} and true become CollaborationspaceIds, Libraries, Projects and
    // IncludeHome, and {0, 50, "a*", ...} becomes From, Size, Query and SortFields.
    // IncludeFacetInfo is left at false and sits right after the filters.
    EXPECT_EQ(Sent(PendraFullTextSearchInput{.SearchFilters = PendraSearchFilters{{"s"}, {"l"}, {"p"}, true},
                                             .OutputProperties = {"name"},
                                             .AttachmentTypesToReturn = {"TavoPart"},
                                             .Facets = {{"f", PendraFacetDefinition{"n", "t", "c"}}},
                                             .SearchCriteria = PendraSearchCriteria{0, 50, "a*", {{"name", 1}}}}),
              R"({"Command":"PENDRASEARCH","SessionId":"S","Version":1,)"
              R"("SearchFilters":{"CollaborationspaceIds":["s"],"Libraries":["l"],"Projects":["p"],)"
              R"("IncludeHome":true},"IncludeFacetInfo":false,"OutputProperties":["name"],)"
              R"("AttachmentTypesToReturn":["TavoPart"],"Facets":[{"FacetName":"f",)"
              R"("FacetDefinition":{"FieldName":"n","FacetType":"t","FacetConfig":"c"}}],)"
              R"("SearchCriteria":{"From":0,"Size":50,"Query":"a*","SortFields":[{"FieldName":"name",)"
              R"("SortDirection":1}]}})");
    // With nothing set, SearchFilters and SearchCriteria vanish from the text, whereas the lists
    // stay as [] and the flag as false. An unset object and an empty list are thus told apart.
    EXPECT_EQ(Sent(PendraFullTextSearchInput{}),
              R"({"Command":"PENDRASEARCH","SessionId":"S","Version":1,"IncludeFacetInfo":false,)"
              R"("OutputProperties":[],"AttachmentTypesToReturn":[],"Facets":[]})");
}

TEST(RequestText, OfSaveCommands)
{
    EXPECT_EQ(Sent(PendraSetDataObjectInput{.Key = kSaveKey, .Data = R"({"a":"é"})"}),
              R"({"Command":"SETDATAOBJECT","SessionId":"S","Version":1,"Key":{"PrimaryKey":"/p/a.prt",)"
              R"("SecondaryKey":"TAVO_SAVE"},"Data":"{\"a\":\"é\"}"})");
    EXPECT_EQ(Sent(PendraDeleteDataObjectInput{.Key = kSaveKey}),
              R"({"Command":"DELETEDATAOBJECT","SessionId":"S","Version":1,"Key":{"PrimaryKey":"/p/a.prt",)"
              R"("SecondaryKey":"TAVO_SAVE"}})");
    EXPECT_EQ(Sent(PendraDoesDataObjectExistInput{.Key = kSaveKey}),
              R"({"Command":"DOESDATAOBJECTEXIST","SessionId":"S","Version":1,"Key":{"PrimaryKey":"/p/a.prt",)"
              R"("SecondaryKey":"TAVO_SAVE"}})");
    // The command name is in the singular, ADDATTACHMENT, although the input type is in the plural
    // and takes a list.
    EXPECT_EQ(
        Sent(PendraAddAttachmentsInput{.MasterDatasetInfo = kByPath, .AttachedDocumentsInfo = {{"/p/a.pdf", "t"}}}),
        R"({"Command":"ADDATTACHMENT","SessionId":"S","Version":1,"MasterDatasetInfo":{"Value":"/p/a.prt",)"
        R"("IdentifierType":0},"AttachedDocumentsInfo":[{"FilePath":"/p/a.pdf","AttachmentType":"t"}]})");
    EXPECT_EQ(Sent(PendraInvokePluginOnFileCollectionSynchronizedInput{.Files = {"a", "b"}}),
              R"({"Command":"INVOKEPLUGINONFILECOLLECTIONSYNCHRONIZED","SessionId":"S","Version":1,"Files":["a",)"
              R"("b"]})");
    // IdentifierType is written between the two paths even though it is not set, as it is for
    // SAVEAS below.
    EXPECT_EQ(Sent(PendraReviseInput{.SourceRevisionDocumentIdentifier = "a", .RevisedFilePath = "b"}),
              R"({"Command":"REVISE","SessionId":"S","Version":1,"SourceRevisionDocumentIdentifier":"a",)"
              R"("IdentifierType":0,"RevisedFilePath":"b"})");
    EXPECT_EQ(Sent(PendraSaveAsInput{.SourceDocumentIdentifier = "a", .SaveAsFilePath = "b"}),
              R"({"Command":"SAVEAS","SessionId":"S","Version":1,"SourceDocumentIdentifier":"a",)"
              R"("IdentifierType":0,"SaveAsFilePath":"b"})");
}

TEST(RequestText, OfLockCommands)
{
    // The constant for no time limit is sent as -1; the member is not left out.
    EXPECT_EQ(Sent(PendraLockDesignRevisionsInput{.DesignIdentifiers = {kByPath},
                                                  .TimeToLive = PendraLockDesignRevisionsInput::kNoTimeLimit}),
              R"({"Command":"LOCKDESIGNREVISIONS","SessionId":"S","Version":1,)"
              R"("DesignIdentifiers":[{"Value":"/p/a.prt","IdentifierType":0}],"TimeToLive":-1})");
    // The only request in these tests that carries version 2. Its members look just like those of
    // the lock request without the time limit, so the version is easy to get wrong when copying.
    EXPECT_EQ(Sent(PendraUnLockDesignRevisionsInput{.DesignIdentifiers = {kByPath}}),
              R"({"Command":"UNLOCKDESIGNREVISIONS","SessionId":"S","Version":2,)"
              R"("DesignIdentifiers":[{"Value":"/p/a.prt","IdentifierType":0}]})");
    // An input without designs is still sent, with an empty list; the round trip does not skip it.
    EXPECT_EQ(Sent(PendraQueueUnlockDesignRevisionsInput{}),
              R"({"Command":"QUEUEUNLOCKDESIGNREVISIONS","SessionId":"S","Version":1,"DesignIdentifiers":[]})");
    EXPECT_EQ(Sent(PendraLockObjectsToCurrentVersionInput{.ObjectsToLock = {kByPath}}),
              R"({"Command":"LOCKOBJECTSTOCURRENTVERSION","SessionId":"S","Version":1,)"
              R"("ObjectsToLock":[{"Value":"/p/a.prt","IdentifierType":0}]})");
    // The command says OBJECTS where the input type says Object.
    EXPECT_EQ(Sent(PendraClearObjectVersionLocksInput{.ObjectsToClearLocks = {kByPath}}),
              R"({"Command":"CLEAROBJECTSVERSIONLOCKS","SessionId":"S","Version":1,)"
              R"("ObjectsToClearLocks":[{"Value":"/p/a.prt","IdentifierType":0}]})");
}

}  // namespace
}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO
