/*
 * Drives load contexts against a local cloud and checks the requests they send and the state they
 * leave in the documents. A context lists children page by page; a requested child that is not
 * listed is queried by its file name or, if its document is known, loaded by its id, and its file
 * is fetched in the background. Tests that depend on timing hold a scripted answer, look at the
 * state in between and then release it. Where finished background work is checked, Drain comes
 * first.
 */
#include <thread>

#include "tests/services/load/RestLoadFixture.h"

namespace Testing {
namespace {

using namespace testing;
using RestLoadContext = RestLoadFixture;

TEST_F(RestLoadContext, ListsPageByPageAndFetchesNothingAhead)
{
    // A hundred children fill two pages of 50 exactly, so a third request, which skips 100, is
    // needed to learn that there are no more.
    Seed(Flat("top.prt", 100));
    const DocumentPtr top = KnowTop();

    const auto context = m_service.CreateLoadContext(top, /*loadAll=*/false);
    // The upper-case spelling stands for part99.prt, since file names are matched without regard
    // to case.
    context->RequestChildParts(top, {"PART99.prt"});
    Drain();

    EXPECT_NE(top->FindChild("part99.prt"), nullptr);
    EXPECT_FALSE(context->IsChildPartReady(top, "part99.prt")) << "a known child gets no load";
    const auto requests = m_cloud.Requests();
    ASSERT_THAT(requests, SizeIs(3));
    EXPECT_EQ(requests[2].json.dump(),
              R"({"parentDesignRevUrn":")" + m_urns["top.prt"] +
                  R"(","outputProperties":["number","revid","name","description"],"outputRelationProperties":["name"],)"
                  R"("attachmentTypesToReturn":["Master"],"attachmentPropertiesToReturn":["name","owner","category",)"
                  R"("lastModifiedDate","filename","length","md5"],"fetchDownloadTicket":false,)"
                  R"("SearchOptions":{"limit":50,"skip":100}})");
}

TEST_F(RestLoadContext, NeverTakesSomePagesForAllChildren)
{
    // 70 children make pages of 50 and 20, and the fault strikes the second. The first page alone
    // must not mark the parent as loaded, or the other 20 children would be taken as absent.
    Seed(Flat("top.prt", 70));
    const DocumentPtr top = KnowTop();
    const Json refusal = Json::parse(R"({"results": [{"errors": [{"errorName": "Refused"}]}]})");

    // A listing can fail by its status, by a 200 without JSON, or by a 200 whose result carries
    // errors.
    for (const Fault& fault : {Fault::Status(500), Fault::Status(200, "<html>"), Fault::WithJson(200, refusal)}) {
        const auto scripted = m_cloud.Script({.endpoint = kListing, .nth = 2}, fault);
        m_service.CreateLoadContext(top, /*loadAll=*/false)->RequestChildParts(top, {"part0.prt"});

        EXPECT_EQ(scripted.Fired(), 1);
        EXPECT_FALSE(DocumentIdentifier::From(top).AreChildrenLoaded());
    }
}

TEST_F(RestLoadContext, EndsAsAFailureAtAPageOfChildrenListedBefore)
{
    // The same parts twice, each time under a relation of its own, are no repetition.
    Structure twice = Flat("top.prt", 50);
    // The copy is needed because a vector cannot insert a range of its own elements.
    const Names once = twice["top.prt"];
    twice["top.prt"].insert(twice["top.prt"].end(), once.begin(), once.end());
    Seed(twice);
    const DocumentPtr top = KnowTop();

    // With paging ignored, the cloud repeats the first 50 children. The second page brings nothing
    // new and ends the listing after two requests, before the fault has used up its five.
    const auto repeating = m_cloud.Script({.endpoint = kListing, .times = 5}, Fault::IgnorePaging());
    m_service.CreateLoadContext(top, /*loadAll=*/false)->RequestChildParts(top, {"part0.prt"});
    EXPECT_EQ(m_cloud.Count(kListing), 2);
    EXPECT_FALSE(DocumentIdentifier::From(top).AreChildrenLoaded());
    EXPECT_THAT(m_log.Text(),
                HasSubstr("only children already listed for " + top->GetFilePath().str() + " from child 50 on"));

    repeating.Release();
    m_service.CreateLoadContext(top, /*loadAll=*/false)->RequestChildParts(top, {"part0.prt"});
    // Two requests from before plus three that skip 0, 50 and 100. The second page names the same
    // parts again, but under other relations, so it counts as new.
    EXPECT_EQ(m_cloud.Count(kListing), 5);
    EXPECT_THAT(DocumentIdentifier::From(top).GetChildren(), SizeIs(100));
}

TEST_F(RestLoadContext, SkipsChildrenWithoutAUsableFile)
{
    Seed({{"top.prt", {"good.prt"}}, {"good.prt", {}}});
    const DocumentPtr top = KnowTop();
    // This context serves only to record a genuine listing reply, which is altered below and then
    // scripted.
    m_service.CreateLoadContext(top, /*loadAll=*/false);
    Json reply = m_cloud.Requests(kListing).at(0).reply;
    Json& children = reply["results"][0]["data"];
    // This has to be a copy, because adding to the array can move its elements and leave a
    // reference dangling.
    const Json good = children[0];
    for (const char* name : {"../evil.prt", "/tmp/evil.prt", ".."}) {
        children.emplace_back(good)["childRevisionAttachments"][0]["properties"]["filename"] = name;
    }
    children.emplace_back(good)["childRevisionAttachments"] = Json::array();
    m_cloud.Script({.endpoint = kListing}, Fault::WithJson(200, reply));

    // With loadAll each accepted child would be downloaded, so a single download shows that the
    // others were dropped.
    m_service.CreateLoadContext(top, /*loadAll=*/true)->RequestChildParts(top, {"good.prt"});

    EXPECT_THAT(DocumentIdentifier::From(top).GetChildren(), SizeIs(1));
    EXPECT_EQ(m_cloud.Count(kDownload), 1);
    EXPECT_THAT(m_log.Text(), AllOf(HasSubstr("../evil.prt"), HasSubstr("childAttachments.GetArrayLength() == 0")));
}

TEST_F(RestLoadContext, ListsEachAssemblyOnceEvenWhenNoDownloadSucceeds)
{
    const Structure tangle = Tangle(20);
    Seed(tangle);
    m_cloud.Script({.endpoint = kDownload, .times = kAlways}, Fault::Status(404));

    m_service.CreateLoadContext(KnowTop(), /*loadAll=*/true);

    // There is one listing for each design, although the structure is cyclic and no file arrives,
    // so listing does not depend on a successful download.
    EXPECT_EQ(m_cloud.Count(kListing), tangle.size());
}

TEST_F(RestLoadContext, FindsTheListingThatAnotherParentOfASharedAssemblyQueued)
{
    Seed({{"top.prt", {"slow.prt", "fast.prt"}},
          {"slow.prt", {"shared.prt"}},
          {"fast.prt", {"shared.prt"}},
          {"shared.prt", {"pin.prt"}},
          {"pin.prt", {}}});
    const auto slow = m_cloud.Script(ListingsOf("slow.prt"), Fault::Hold());
    const auto shared = m_cloud.Script(ListingsOf("shared.prt"), Fault::Hold());
    DocumentPtr parent = KnowTop();
    const auto context = m_service.CreateLoadContext(parent, /*loadAll=*/true);
    // While the listing of slow.prt is held, only fast.prt can have led to shared.prt. Once
    // released, slow.prt meets a listing that is already queued and must still get its children
    // from it.
    EXPECT_TRUE(shared.WaitUntilFired());
    slow.Release();
    shared.Release();

    for (const char* child : {"slow.prt", "shared.prt", "pin.prt"}) {
        context->RequestChildParts(parent, {child});
        parent = parent->FindChild(child);
        ASSERT_NE(parent, nullptr) << child;
    }
    // A query would mean that a child was missing from the listings and had to be searched by
    // name.
    EXPECT_EQ(m_cloud.Count(kQuery), 0);
}

TEST_F(RestLoadContext, LoadsAnUnknownChildOnceAndWithoutBlocking)
{
    Seed({{"top.prt", {}}, {"pin.prt", {}}});
    const DocumentPtr top = KnowTop();
    const auto query = m_cloud.Script({.endpoint = kQuery, .times = kAlways}, Fault::Hold());
    const auto context = m_service.CreateLoadContext(top, /*loadAll=*/true);

    // Two spellings of one file must share a load, and lost.prt does not exist in the cloud.
    context->RequestChildParts(top, {"pin.prt", "PIN.prt", "lost.prt"});
    // The path is known before the query is answered, so a caller can wait for the file at once.
    const UString path = context->GetChildPartFilePath(top, "pin.prt");
    EXPECT_TRUE(m_streams.Downloading(path));
    EXPECT_FALSE(context->IsChildPartReady(top, "pin.prt"));
    EXPECT_EQ(context->GetChildPart(top, "pin.prt"), nullptr);
    EXPECT_THAT(m_log.Text(), HasSubstr("Always condition false: IsChildPartReady(parent, child)"));

    query.Release();
    Drain();
    ASSERT_NE(context->GetChildPart(top, "Pin.prt"), nullptr);
    EXPECT_EQ(context->GetChildPart(top, "Pin.prt")->GetFilePath(), path);
    EXPECT_EQ(ReadFile(path.str()), "pin.prt");
    // A child that does not exist becomes ready too, without a document and without a pending
    // transfer, so waiting for it ends.
    EXPECT_TRUE(context->IsChildPartReady(top, "lost.prt"));
    EXPECT_EQ(context->GetChildPart(top, "lost.prt"), nullptr);
    EXPECT_FALSE(m_streams.Downloading(context->GetChildPartFilePath(top, "lost.prt")));
    EXPECT_EQ(m_cloud.Count(kListing), 0) << "the top is a part";
    EXPECT_EQ(m_cloud.Count(kDownload), 1);

    m_cloud.ClearRequests();
    // Both outcomes are remembered, the failed one included, so asking again sends nothing.
    context->RequestChildParts(top, {"pin.prt", "lost.prt"});
    Drain();
    EXPECT_EQ(m_cloud.Count(), 0);
}

TEST_F(RestLoadContext, LoadsAKnownDocumentByItsIdIntoTheCacheWithANewTicket)
{
    Seed({{"top.prt", {}}, {"pin.prt", {}}});
    const DocumentPtr top = KnowTop();
    Know(m_cloud.GetDesign("pin.prt"));
    const DocumentPtr pin = KnowAsSaved("pin.prt");
    // The path is taken before the load, which points the document at a file in the cache. The
    // edits in the working copy must survive that.
    const std::string workingCopy = pin->GetFilePath().str();
    // The document carries an outdated ticket, so the content read below has to come from a newly
    // requested one.
    DocumentIdentifier::From(pin).SetDownloadTicket("expired");
    const auto context = m_service.CreateLoadContext(top, /*loadAll=*/false);

    context->RequestChildParts(top, {"pin.prt"});
    Drain();

    EXPECT_EQ(context->GetChildPart(top, "pin.prt"), pin);
    EXPECT_EQ(context->GetChildPartFilePath(top, "pin.prt"), pin->GetFilePath());
    EXPECT_EQ(ReadFile(pin->GetFilePath().str()), "pin.prt");
    EXPECT_EQ(ReadFile(workingCopy), "edits");
    EXPECT_EQ(m_cloud.Count(kQuery), 0);
}

TEST_F(RestLoadContext, EndsInMidFlightWithNothingLeftRunning)
{
    const Structure machine = Machine();
    Seed(machine);
    Seed({{"extra.prt", {}}});
    const DocumentPtr top = KnowTop();
    const auto axle = m_cloud.Script(ListingsOf("axle.prt"), Fault::Hold());
    const auto query = m_cloud.Script({.endpoint = kQuery}, Fault::Hold());
    auto context = m_service.CreateLoadContext(top, /*loadAll=*/true);
    context->RequestChildParts(top, {"extra.prt"});

    // The answers are released from a second thread, because resetting the context can block this
    // one until the held work ends.
    const std::jthread backEnd([&] {
        EXPECT_TRUE(axle.WaitUntilFired() && query.WaitUntilFired());
        axle.Release();
        query.Release();
    });
    context = nullptr;

    // The checks follow the reset directly, so the files of all seeded parts but the top have to
    // be there once the context is gone.
    for (const auto& [name, urn] : m_urns) {
        EXPECT_EQ(m_streams.Downloaded(FileOf(name).GetFilePath()), name != "top.prt") << name;
    }
}

TEST_F(RestLoadContext, DoesNothingForArgumentsThatNameNothing)
{
    // A context without a document is still created, and its methods give empty answers instead of
    // failing.
    const auto context = m_service.CreateLoadContext(nullptr, /*loadAll=*/true);

    context->RequestChildParts(nullptr, {"pin.prt"});
    EXPECT_FALSE(context->IsChildPartReady(nullptr, "pin.prt"));
    EXPECT_EQ(context->GetChildPart(nullptr, "pin.prt"), nullptr);
    EXPECT_EQ(context->GetChildPartFilePath(nullptr, "pin.prt"), "");

    Seed({{"top.prt", {}}});
    // Neither text can serve as a file name, so no download starts for it.
    for (const char* name : {"", ".."}) {
        m_service.CreateLoadContext(KnowTop(), /*loadAll=*/false)->RequestChildParts(KnowTop(), {name});
    }
    EXPECT_EQ(m_cloud.Count(kDownload), 0);
    EXPECT_THAT(m_log.Text(), AllOf(HasSubstr("m_topAsm != nullptr && m_topAsm->IsValid()"),
                                    HasSubstr("parent != nullptr && parent->IsValid() && !children.empty()"),
                                    HasSubstr("m_getRequest == nullptr && m_queryRequest == nullptr")));
}

}  // namespace
}  // namespace Testing
