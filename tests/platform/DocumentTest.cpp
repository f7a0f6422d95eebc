/*
 * Exercises an in-memory document: how properties from several layers merge into its fields, who
 * holds its lock, how its children are found and removed, and when two child components count as
 * equal. Two factory functions build the fixtures without a container, and the tests drive the
 * setters and read the result back through the getters. The order of setter calls matters in
 * several tests, because a later call may merge with, replace or leave alone what an earlier one
 * stored. The user is set on the session singleton, which the whole process shares.
 */
#include <memory>

#include <gmock/gmock.h>

#include "platform/model/DocumentIdentifier.h"
#include "platform/model/SessionManager.h"

namespace Quor::Cirrel::Model {
namespace {

using testing::ElementsAre;

// The id, the path and the second constructor argument all derive from the name, so "a.prt" gives
// "doc-a.prt", "/home/a.prt" and "rev-a.prt", and documents with different names share none of
// them.
Memory::SharedPtr<DocumentIdentifier> MakeDocument(const UString& name)
{
    return Memory::MakeShared<DocumentIdentifier>(FileIdentifier(nullptr, "doc-" + name, "/home/" + name),
                                                  "rev-" + name);
}

// The parent stays an empty pointer, so such a component differs from another only by child, URN
// and properties.
ChildComponentPtr Component(const DocumentPtr& child, const UString& urn, const TextMap& properties = {})
{
    return Memory::MakeShared<ChildComponent>(DocumentPtr(), child, urn, properties);
}

TEST(Document, PropertiesMergeAndFeedTheFieldsOfTheirLayer)
{
    const auto document = MakeDocument("a.prt");
    document->SetProperties(ObjectType::DesignRevision, {{"ConsistencyStamp", {"r1"}},
                                                         {"DESIGN_PART_NO", {"000123"}},
                                                         {"DESIGN_PART_REV", {"B"}},
                                                         {"DESIGN_PART_NAME", {"Bracket"}},
                                                         {"DESIGN_PART_DESC", {"Steel"}},
                                                         {"LockedBy", {"ann"}}});
    // The stamp key is spelled with a small "c" here and a capital one above, and each must reach
    // the stamp of its own layer. The empty description must not displace "Steel".
    document->SetProperties(ObjectType::Document, {{"consistencyStamp", {"d1"}},
                                                   {"DESIGN_PART_CATEGORY", {"Part"}},
                                                   {"DESIGN_PART_DESC", {""}},
                                                   {"FileCheckSum", {"abc"}},
                                                   {"lastModifiedDate", {"2026-12-26T16:00:01.250Z"}},
                                                   {"owner", {"bob"}}});
    // This layer comes last and still changes neither the name nor a stamp.
    document->SetProperties(ObjectType::Design, {{"DESIGN_PART_NAME", {"Other"}}, {"consistencyStamp", {"other"}}});

    EXPECT_EQ(document->GetRevisionConsistencyStamp(), "r1");
    EXPECT_EQ(document->GetDocumentConsistencyStamp(), "d1");
    EXPECT_EQ(document->GetNumber() + "/" + document->GetRevisionId() + "-" + document->GetName(), "000123/B-Bracket");
    EXPECT_EQ(document->GetDescription(), "Steel");
    EXPECT_EQ(document->GetLockedBy(), "ann");
    EXPECT_EQ(document->GetCategory(), "Part");
    EXPECT_EQ(document->GetOwner(), "bob");
    EXPECT_EQ(document->GetFileCheckSum(), "abc");
    // The fraction .250 is dropped and the hour stays as written, without a shift to local time.
    EXPECT_EQ(document->GetDateModified(), (date_s{2026, 12, 26, 16, 0, 1}));

    // A value set directly must survive the next merge into its layer. Feeding the fields again
    // from all stored properties would bring back "r1".
    document->SetRevisionConsistencyStamp("saved");
    // A key with an empty list of values clears its field, whereas a key that is left out keeps
    // it.
    document->SetProperties(ObjectType::DesignRevision, {{"LockedBy", {}}});
    // This exact text counts as no checksum, so it empties the field instead of being stored in
    // it.
    document->SetProperties(ObjectType::Document, {{"FileCheckSum", {"PLACEHOLDER_CHECKSUM"}}});
    EXPECT_EQ(document->GetLockedBy(), "");
    EXPECT_EQ(document->GetFileCheckSum(), "");
    EXPECT_EQ(document->GetRevisionConsistencyStamp(), "saved");
    EXPECT_THAT(document->GetProperties(ObjectType::DesignRevision).at("DESIGN_PART_NO"), ElementsAre("000123"));

    document->SetDateModified("");
    EXPECT_EQ(document->GetDateModified(), null_date);
}

TEST(Document, TheHolderMeIsTheCurrentUserOnlyWhileTheSessionHasNoName)
{
    // An empty holder means that nobody holds the lock, so it must not match an empty user name.
    // "me" is an ordinary name as soon as the session has a user, hence false for "ann" and "me".
    const struct {
        const char* user;
        const char* holder;
        bool isMine;
    } cases[] = {{"", "me", true},     {"", "", false},       {"", "ann", false},
                 {"ann", "ann", true}, {"ann", "bob", false}, {"ann", "me", false}};

    const auto document = MakeDocument("a.prt");
    for (const auto& [user, holder, isMine] : cases) {
        Session::SessionManager::GetInstance()->SetUser(user);
        document->SetLockInformation({.lockedBy = holder});
        EXPECT_EQ(document->IsCheckedOutByCurrentUser(), isMine) << user << "/" << holder;
    }
}

// Merging leaves alone whatever new properties omit, so a value that closing forgot would still be
// there after the document is opened again.
TEST(Document, ClosingDropsWhatARefreshWouldNotOverwrite)
{
    const auto document = MakeDocument("a.prt");
    const auto child = MakeDocument("b.prt");
    document->SetNumber("7");
    document->SetRevisionConsistencyStamp("r");
    document->SetDocumentConsistencyStamp("d");
    document->SetFileCheckSum("abc");
    document->SetDownloadTicket("ticket");
    document->SetFileSize(3);
    document->SetDateModified("2026-12-26T16:00:00");
    document->SetLockInformation({.lockedBy = "ann"});
    document->SetProperties(ObjectType::Document, {{"material", {"steel"}}});
    document->SetChildren({child});
    // SetChildren feeds the lookup by name and SetChildComponents feeds GetChildren, so both are
    // filled to show that both are emptied.
    document->SetChildComponents({Component(child, "relation")});

    document->OnDocumentClose();

    // The joined text is empty only if each of the five parts is.
    EXPECT_EQ(document->GetRevisionConsistencyStamp() + document->GetDocumentConsistencyStamp() +
                  document->GetFileCheckSum() + document->GetDownloadTicket() + document->GetLockedBy(),
              "");
    // Zero would be the size of an empty file, so an unknown size is negative.
    EXPECT_LT(document->GetFileSize(), 0);
    EXPECT_EQ(document->GetDateModified(), null_date);
    EXPECT_TRUE(document->GetProperties(ObjectType::Document).empty());
    EXPECT_FALSE(document->AreChildrenLoaded());
    EXPECT_FALSE(document->FindChild("b.prt"));
    EXPECT_TRUE(document->GetChildren().empty());
    // What identifies the document outlasts closing, and so it stays valid.
    EXPECT_EQ(document->GetNumber(), "7");
    EXPECT_TRUE(document->IsValid());
}

TEST(Document, ChildrenAreFoundByLeafNameAndOnlyTheSettersCountAsLoading)
{
    const auto parent = MakeDocument("top.prt");
    const auto added = MakeDocument("Träger.prt");
    const auto listed = MakeDocument("bolt.prt");

    parent->AddChild(added);
    // The folder is ignored and so is case, even outside ASCII: "Ä" has to match "ä".
    EXPECT_EQ(parent->FindChild("/elsewhere/TRÄGER.PRT"), added);
    EXPECT_FALSE(parent->AreChildrenLoaded());

    // Setting replaces the children, so the one added before can no longer be found.
    parent->SetChildren({listed});
    EXPECT_EQ(parent->FindChild("Bolt.prt"), listed);
    EXPECT_FALSE(parent->FindChild("Träger.prt"));
    EXPECT_TRUE(parent->AreChildrenLoaded());

    // An empty list is an answer too: it tells a document without children from one whose children
    // were never loaded.
    listed->SetChildComponents({});
    EXPECT_TRUE(listed->AreChildrenLoaded());
}

TEST(Document, ACyclicStructureOwnsNothing)
{
    auto document = MakeDocument("a.prt");
    // The document becomes its own child, and then parent and child of a component that it holds.
    // A single owning pointer among these links would keep it alive after the reset.
    document->SetChildren({document});
    document->SetChildComponents({Memory::MakeShared<ChildComponent>(document, document, "relation", TextMap())});

    // A weak pointer adds no owner, so it expires as soon as the last shared one is gone.
    const std::weak_ptr<DocumentIdentifier> watcher = document;
    document.reset();
    EXPECT_TRUE(watcher.expired());
}

TEST(Document, ChildrenAreRemovedByRelationUrnEvenWhenTheyAreEqual)
{
    const auto parent = MakeDocument("top.prt");
    const auto bolt = MakeDocument("bolt.prt");
    const ChildComponentPtr kept = Component(bolt, "second");
    // All three have the same child and no name, so they compare equal and only the URN tells them
    // apart.
    parent->SetChildComponents({Component(bolt, "first"), kept, Component(bolt, "third")});

    // These are new objects, listed in another order than the stored ones, and the unknown URN
    // removes nothing.
    parent->RemoveChildren({Component(bolt, "third"), Component(bolt, "first"), Component(bolt, "unknown")});
    EXPECT_THAT(parent->GetChildren(), ElementsAre(kept));
}

TEST(ChildComponent, FromDocumentsComparesTheChildAndItsName)
{
    const auto bolt = MakeDocument("bolt.prt");
    const ChildComponentSet listed = {Component(bolt, "r1", {{"name", "left"}}), Component(bolt, "r2")};

    // Neither the missing URN nor the extra position counts, only the child and the name.
    EXPECT_TRUE(listed.contains(Component(bolt, "", {{"name", "left"}, {"position", "1 0 0"}})));
    // An empty name equals an absent one, so this matches "r2".
    EXPECT_TRUE(listed.contains(Component(bolt, "", {{"name", ""}})));
    EXPECT_FALSE(listed.contains(Component(bolt, "r1", {{"name", "right"}})));
    EXPECT_FALSE(listed.contains(Component(MakeDocument("nut.prt"), "r1", {{"name", "left"}})));
}

TEST(ChildComponent, FromTextsComparesTheTextsAndEveryProperty)
{
    const ChildComponent bolt("bolt", "/home/bolt.prt", "r1", {{"name", "left"}, {"x", "1"}, {"y", "2"}});
    // Only the URN and the order of listing differ, and neither may affect equality or the hash.
    // Equal components with different hashes would miss each other in a hashed set.
    const ChildComponent same("bolt", "/home/bolt.prt", "r2", {{"y", "2"}, {"x", "1"}, {"name", "left"}});

    EXPECT_TRUE(bolt == same);
    EXPECT_EQ(bolt.GetHashValue(), same.GetHashValue());
    // The same keys and values occur, but x and y have swapped theirs, so keys and values have to
    // be compared as pairs.
    EXPECT_FALSE(bolt == ChildComponent("bolt", "/home/bolt.prt", "r1", {{"name", "left"}, {"x", "2"}, {"y", "1"}}));
    EXPECT_FALSE(bolt == ChildComponent("bolt", "/other/bolt.prt", "r1", bolt.GetProperties()));
    EXPECT_FALSE(bolt == ChildComponent("nut", "/home/bolt.prt", "r1", bolt.GetProperties()));
}

}  // namespace
}  // namespace Quor::Cirrel::Model
