/*
 * Tests how the DocumentManager registers documents, finds them again by path, name, uid or
 * revision, and keeps masters and attachments apart. The fixture supplies one context, for
 * container p1 in "space", and short helpers that build a document from JSON and look it up. Many
 * checks compare pointers, because a document must stay one and the same object however often it
 * is described. The final test does the same from two threads.
 */
#include <set>
#include <string>
#include <thread>

#include <gmock/gmock.h>

#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"
#include "platform/utilities/Utils.h"
#include "tests/support/LogCapture.h"

namespace Quor::Cirrel::Session {
namespace {

using JSON::JsonValue;
using Model::DocumentIdentifier;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class DocumentManagerTest : public testing::Test {
protected:
    // The body runs after the members are initialised, so the context is added before the folder
    // is set. The folder has to be known before the first Build, as cache paths begin with it.
    DocumentManagerTest() { DataManagement::Services::Cloud::Utils::SetCacheFolder("/cache"); }

    // Makes the smallest description that the tests need. The type name is derived from the
    // attachment type, so "Master" gives "MasterSet" and "Reference" gives "ReferenceSet".
    DocumentPtr Build(const UString& revision, const UString& uid, const UString& name, const UString& type = "Master")
    {
        return manager.ConstructDocumentIdentifier(
            context, JsonValue::Object({{"urn", revision}}),
            JsonValue::Object({{"urn", uid},
                               {"attachmentType", type},
                               {"typeName", type + "Set"},
                               {"properties", JsonValue::Object({{"filename", name}})}}));
    }

    // The text may be a full path, a file name or a revision urn; the context limits names to one
    // container.
    DocumentPtr Named(const UString& text) const { return manager.GetDocumentIdentifier({context, text}); }
    // Without a context or a path, only the uid is left to search by. A revision urn is accepted
    // in its place.
    DocumentPtr WithUid(const UString& uid) const { return manager.GetDocumentIdentifier({nullptr, uid, ""}); }

    DocumentManager& manager = *DocumentManager::GetInstance();
    // Initialised after the manager, which it needs.
    const ContextPtr context = manager.AddDocumentContext("space", "p1", "project");
};

TEST_F(DocumentManagerTest, FindsADocumentByPathNameUidAndRevisionButNeverByItsLeafAlone)
{
    const DocumentPtr document = Build("Rev-1", "doc-1", "Bracket.PRT");
    EXPECT_EQ(document->GetDisplayName(), "Bracket.PRT");
    // The path is made of the cache folder, the space, the container id and the name in lower
    // case. The display name above keeps its case.
    EXPECT_EQ(document->GetFilePath(), "/cache/space/p1/bracket.prt");

    EXPECT_EQ(manager.GetDocumentIdentifier(FileIdentifier("/cache/space/p1/bracket.prt")), document);
    EXPECT_EQ(Named("/cache/space/p1/bracket.prt"), document);
    EXPECT_EQ(Named("BRACKET.prt"), document);
    EXPECT_EQ(Named("REV-1"), document);
    EXPECT_EQ(WithUid("doc-1"), document);
    EXPECT_EQ(WithUid("rev-1"), document);

    // The leaf matches but the folder does not, so a full path is never reduced to its file name.
    EXPECT_FALSE(Named("/elsewhere/bracket.prt"));
    EXPECT_FALSE(Named(""));
    // The same name in container p2 is a different document.
    EXPECT_FALSE(manager.GetDocumentIdentifier({manager.AddDocumentContext("space", "p2", "project"), "bracket.prt"}));
    // Gives the urn as it was first written, not in lower case.
    EXPECT_EQ(manager.GetRevisionUrn({context, "bracket.prt"}), "Rev-1");
    // For a document that is not known, the uid that was passed in comes back.
    EXPECT_EQ(manager.GetRevisionUrn({context, "unknown", "other.prt"}), "unknown");
}

TEST_F(DocumentManagerTest, BuildingAgainUpdatesTheOneObjectWithWhatIsPresent)
{
    // Registered under a path outside the cache, as a starting point for the descriptions that
    // follow.
    const DocumentPtr saved = manager.AddDocumentIdentifier("rev", {context, "doc", "/home/A.prt"});
    // The revision urn differs from the first only in case and must lead to the same object. Both
    // parts have a "name": that of the revision becomes the name, that of the attachment the
    // dataset name.
    const JsonValue described = JSON::JsonDocument::Parse(R"({
        "revision": {"urn": "REV", "consistencyStamp": "r1",
                     "properties": {"number": "12", "revid": "B", "name": "Arm", "description": "Steel"},
                     "lockInfo": {"lockedAt": "", "lockExpires": "", "lockedBy": "ann"}},
        "attachment": {"urn": "doc", "consistencyStamp": "d1", "downloadTicket": "ticket",
                       "properties": {"name": "Set", "owner": "bob", "category": "Part", "filename": "A.prt",
                                      "lastModifiedDate": "2026-12-26T16:00:00.5Z", "length": 5000000000, "md5": "x"}}})");
    EXPECT_EQ(manager.ConstructDocumentIdentifier(context, described["revision"], described["attachment"]), saved);
    // This description holds little more than the urns, the type and a new file name. The values
    // checked below come from the fuller one before it, so members that are absent must not erase
    // what is known.
    EXPECT_EQ(Build("rev", "doc", "B.prt"), saved);

    const auto& document = DocumentIdentifier::From(saved);
    EXPECT_THAT(
        (std::vector{document.GetNumber(), document.GetRevisionId(), document.GetName(), document.GetDescription(),
                     document.GetRevisionConsistencyStamp(), document.GetLockedBy(),
                     document.GetDocumentConsistencyStamp(), document.GetFileIdentifier().GetDownloadTicket(),
                     document.GetDatasetName(), document.GetOwner(), document.GetCategory(),
                     document.GetFileCheckSum()}),
        testing::ElementsAre("12", "B", "Arm", "Steel", "r1", "ann", "d1", "ticket", "Set", "bob", "Part", "x"));
    // Larger than 32 bits can hold.
    EXPECT_EQ(document.GetFileSize(), 5'000'000'000);
    // The half second in the text is dropped.
    EXPECT_EQ(document.GetDateModified(), (date_s{2026, 12, 26, 16, 0, 0}));
    // The latest file name decides the path, while the first path still finds the document on the
    // next line.
    EXPECT_EQ(document.GetFilePath(), "/cache/space/p1/b.prt");
    EXPECT_EQ(Named("/home/A.prt"), saved);

    // Removing it by its current name must also drop the older paths, the revision and the uid,
    // which the next line checks together.
    EXPECT_TRUE(manager.RemoveDocumentIdentifier({context, "b.prt"}));
    EXPECT_FALSE(Named("/home/A.prt") || Named("a.prt") || Named("rev") || WithUid("doc"));
    EXPECT_FALSE(manager.RemoveDocumentIdentifier({context, "b.prt"}));
    // The old object is still held by `saved`, so the new one cannot happen to get the same
    // address.
    EXPECT_NE(Build("rev", "doc", "B.prt"), saved);
}

TEST_F(DocumentManagerTest, DocumentsOfOneContainerShareOneContext)
{
    // Equal in content but a separate object, to show that the manager puts its own context in its
    // place.
    const auto copy = Memory::MakeShared<ContextInfo>("space", "p1", "project");
    EXPECT_EQ(manager.AddDocumentContext("space", "p1", "project"), context);
    EXPECT_NE(manager.AddDocumentContext("other", "p1", "project"), context);
    EXPECT_EQ(manager.AddDocumentIdentifier("rev", {copy, "doc", "/home/a.prt"})->GetContextInfo(), context);
    // The urns are known from the line before, so the document keeps its context although none is
    // given.
    EXPECT_EQ(manager.AddDocumentIdentifier("rev", {nullptr, "doc", "/home/a.prt"})->GetContextInfo(), context);
}

TEST_F(DocumentManagerTest, RefusesADescriptionWithoutUrnsOrWithANameThatIsAPath)
{
    // Has to exist before the refusals, as the last line looks for a refused name in the log.
    const Testing::LogCapture log;
    // File names become part of a cache path, so empty names, parent steps and absolute paths are
    // refused, with backslashes as well as slashes.
    for (const char* name : {"", "..", "../a.prt", "/etc/passwd", "..\\a.prt"}) {
        EXPECT_FALSE(Build("rev", "doc", name)) << name;
    }
    EXPECT_FALSE(Build("", "doc", "a.prt"));
    EXPECT_FALSE(Build("rev", "", "a.prt"));
    // Made from a path alone, so it brings neither a uid nor a context.
    EXPECT_FALSE(manager.AddDocumentIdentifier("rev", FileIdentifier("/home/a.prt")));
    // A refused description must leave nothing behind in the lookups.
    EXPECT_FALSE(WithUid("doc") || Named("rev"));
    EXPECT_THAT(log.Text(), testing::HasSubstr("/etc/passwd"));
}

TEST_F(DocumentManagerTest, ANewerMasterTakesThePathAndKeepsItWhenTheOlderGoes)
{
    const DocumentPtr older = Build("rev-a", "doc-a", "a.prt");
    // "A.prt" and "a.prt" give the same lower-case path, which now leads to this document. The
    // older one remains reachable by its uid.
    const DocumentPtr newer = Build("rev-b", "doc-b", "A.prt");
    EXPECT_EQ(Named("a.prt"), newer);
    EXPECT_EQ(WithUid("doc-a"), older);

    // The path entry belongs to the newer document by now, so removing the older one must not take
    // it away.
    EXPECT_TRUE(manager.RemoveDocumentIdentifier(older->GetFileIdentifier()));
    EXPECT_EQ(Named("a.prt"), newer);
}

TEST_F(DocumentManagerTest, AnAttachmentNeverSharesACachePathWhicheverComesFirst)
{
    // Three documents whose names differ only in case, one attachment built before the master and
    // one after. They would share the path of a.prt if attachments were not given paths of their
    // own.
    const DocumentPtr before = Build("rev", "before", "A.prt", "Reference");
    const DocumentPtr master = Build("rev", "master", "a.prt");
    const DocumentPtr after = Build("rev", "after", "a.PRT", "Reference");
    const DocumentPtr result = Build("rev", "result", "out.dat", "Reference");
    // Same file name as `result` but another revision, so the name alone cannot tell the two paths
    // apart.
    const DocumentPtr otherResult = Build("other", "other-result", "out.dat", "Reference");
    // Building an attachment again must find the existing one and not create a second.
    EXPECT_EQ(Build("rev", "before", "A.prt", "Reference"), before);

    std::set<UString> paths;
    for (const DocumentPtr& document : {before, master, after, result, otherResult}) {
        EXPECT_EQ(WithUid(document->GetDocumentUrn()), document);
        EXPECT_EQ(Named(document->GetFilePath()), document);
        EXPECT_TRUE(document->GetFilePath().starts_with("/cache/space/p1/"));
        paths.insert(document->GetFilePath());
    }
    EXPECT_EQ(paths.size(), 5U);
    EXPECT_EQ(Named("a.prt"), master);
    EXPECT_EQ(Named("rev"), master);
    // The filter goes by file name, ignoring case, and not by the changed path. `result` has
    // another name, so it is left out.
    EXPECT_THAT(manager.GetAttachedDocuments(master, "", "", "a.prt"), UnorderedElementsAre(before, after));
}

TEST_F(DocumentManagerTest, AnAssociatedDocumentNeverDisplacesTheMaster)
{
    const DocumentPtr master = manager.AddDocumentIdentifier("rev", {context, "master", "/home/a.prt"});
    // The attribute list is empty, so no type says that this is an attachment. It shares the
    // master's revision and path, yet it must be filed as one.
    const DocumentPtr untyped = manager.ConstructDocIdForAssocDocument("rev", {context, "other", "/home/a.prt"}, {});
    // Uses the master's own uid with another path and type. The master must keep its path and must
    // not turn into an attachment of itself.
    manager.ConstructDocIdForAssocDocument("rev", {context, "master", "/home/b.jt"}, {{"AttachmentType", {"View"}}});

    EXPECT_EQ(Named("/home/a.prt"), master);
    EXPECT_EQ(Named("rev"), master);
    EXPECT_EQ(master->GetFilePath(), "/home/a.prt");
    EXPECT_THAT(manager.GetAttachedDocuments(master, "", "", ""), UnorderedElementsAre(untyped));
}

TEST_F(DocumentManagerTest, AnAttachmentThatNamesNoTypeNeverDisplacesTheMaster)
{
    const DocumentPtr master = Build("rev", "master", "a.prt");
    // Written out by hand because Build always adds an attachment type, and the lack of one is the
    // point here.
    const DocumentPtr untyped = manager.ConstructDocumentIdentifier(
        context, JsonValue::Object({{"urn", "rev"}}),
        JsonValue::Object({{"urn", "other"}, {"properties", JsonValue::Object({{"filename", "a.prt"}})}}));

    EXPECT_EQ(Named("a.prt"), master);
    EXPECT_EQ(Named("rev"), master);
    EXPECT_THAT(manager.GetAttachedDocuments(master, "", "", ""), UnorderedElementsAre(untyped));
}

TEST_F(DocumentManagerTest, AttachmentsAreFilteredIgnoringCase)
{
    const DocumentPtr master = Build("rev", "master", "a.prt");
    const DocumentPtr notes = Build("REV", "notes", "Notes.txt", "Reference");
    // Here the types come from attribute lists: AttachmentType is matched by the second argument
    // of GetAttachedDocuments and DatasetType by the third.
    const DocumentPtr view = manager.ConstructDocIdForAssocDocument(
        "rev", {context, "view", "/home/a.jt"}, {{"AttachmentType", {"Rendering"}}, {"DatasetType", {"Model"}}});
    // Belongs to another revision and must not appear in the results below.
    Build("other", "foreign", "b.txt", "Reference");

    // An empty filter matches everything, and "REV" and "rev" count as one revision.
    EXPECT_THAT(manager.GetAttachedDocuments(master, "", "", ""), UnorderedElementsAre(notes, view));
    EXPECT_THAT(manager.GetAttachedDocuments(master, "reference", "referenceset", "NOTES.TXT"),
                UnorderedElementsAre(notes));
    EXPECT_THAT(manager.GetAttachedDocuments(master, "rendering", "model", "a.jt"), UnorderedElementsAre(view));
    // Filters are combined: `view` has the first type and `notes` the second, but neither has
    // both.
    EXPECT_THAT(manager.GetAttachedDocuments(master, "Rendering", "ReferenceSet", ""), IsEmpty());
    // The master is not listed among its own attachments.
    EXPECT_THAT(manager.GetAttachedDocuments(master, "Master", "", ""), IsEmpty());
}

TEST_F(DocumentManagerTest, ThreadsThatBuildTheSameDocumentsGetTheSameWholeObjects)
{
    constexpr int kDocuments = 500;
    const DocumentPtr parent = Build("top", "top-doc", "top.prt");
    // Run by both threads over the same ids, so they race to create each document and to add it to
    // the same parent.
    const auto buildAll = [&](Documents& built) {
        for (int i = 0; i < kDocuments; ++i) {
            const UString id = std::to_string(i);
            // The other thread may have registered this document a moment ago. If it can be found
            // by name, its type must already be set; a half-built object must not be visible.
            if (const DocumentPtr early = Named(id + ".prt")) {
                EXPECT_EQ(DocumentIdentifier::From(early).GetTypeName(), "MasterSet");
            }
            built.push_back(Build("rev-" + id, "doc-" + id, id + ".prt"));
            DocumentIdentifier::From(parent).AddChild(built.back());
            EXPECT_EQ(parent->FindChild(id + ".prt"), built.back());
        }
    };

    Documents mine;
    Documents theirs;
    std::thread other(buildAll, std::ref(theirs));
    buildAll(mine);
    other.join();
    // Compares pointers one by one. Both lists follow the same order of ids, so they are equal
    // only if each id led to one shared object.
    EXPECT_EQ(mine, theirs);
}

}  // namespace
}  // namespace Quor::Cirrel::Session
