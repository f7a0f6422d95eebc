#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Cirrel_Services_DesignSaveObject.h"
#include "examples/host/Part.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/SessionManager.h"
#include "platform/system/Digest.h"
#include "tests/requests/transfer/TransferTest.h"

namespace Testing {
namespace {

constexpr const char* kEntry = "FileUploadRequestEntry";
constexpr const char* kStart = "startMultipartUploadWithTicket";
constexpr const char* kPart = "multipartUploadWithTicket";
constexpr const char* kEnd = "endMultipartUploadWithTicket";
constexpr const char* kFinal = "uploadFileByTicket";

std::vector<std::byte> ToBytes(const std::string& text)
{
    const auto bytes = std::as_bytes(std::span(text));
    return {bytes.begin(), bytes.end()};
}

std::string Md5Of(std::string_view content)
{
    return System::Base64Encode(System::Md5(std::as_bytes(std::span(content)))).str();
}

LocalCloud::When Part(int index, int times)
{
    return {.endpoint = kPart,
            .matches = [index](const LocalCloud::Request& request) { return request.json.at("partIndex") == index; },
            .times = times};
}

/// What the process has read so far through calls such as read(2), from files and pipes.
std::size_t BytesRead()
{
    std::ifstream io("/proc/self/io");
    for (std::string field; io >> field;) {
        if (std::size_t count = 0; io >> count && field == "rchar:") return count;
    }
    ADD_FAILURE() << "/proc/self/io tells no rchar";
    return 0;
}

class UploadTest : public TransferTest {
protected:
    /// Uploads a file, and calls `change` with its path while the first request to `endpoint` is held.
    OperationError UploadWhile(std::size_t size, const char* endpoint, const auto& change)
    {
        const auto info = DescribeFile(MakeContent(size));
        const auto hold = m_cloud.Script({.endpoint = endpoint}, Fault::Hold());
        auto errors = std::async(std::launch::async, [&] { return Upload(info); });
        EXPECT_TRUE(hold.WaitUntilFired());
        change(info->GetFilePath().str());
        hold.Release();
        return errors.get();
    }

    /// A file that takes no room on the disk.
    SharedPtr<SaveFileInfo> DescribeOversizedFile()
    {
        auto info = DescribeFile("");
        std::filesystem::resize_file(info->GetFilePath().str(), DesignSaveObject::GetFileSize() + 1);
        return info;
    }
};

struct SizeCase {
    std::size_t size = 0;
    std::size_t parts = 0;
};

class UploadSizeTest : public UploadTest, public testing::WithParamInterface<SizeCase> {
protected:
    void ExpectStored(const SharedPtr<SaveFileInfo>& info)
    {
        EXPECT_THAT(Upload(info, m_document), IsClean());
        EXPECT_TRUE(Stored() == m_content);
        // A later download in this process is judged by what was sent, an empty file's length too.
        const auto& document = Cirrel::Model::DocumentIdentifier::From(m_document);
        EXPECT_EQ(document.GetFileSize(), std::ssize(m_content));
        EXPECT_EQ(document.GetFileCheckSum(), Md5Of(m_content));
        EXPECT_EQ(m_cloud.Count(kPart), GetParam().parts);
        EXPECT_EQ(m_cloud.Count(), GetParam().parts == 0 ? 1 : GetParam().parts + 3);

        // The cloud stores what the final request carries, and holds a part only against that part's own MD5.
        for (const LocalCloud::Request& part : m_cloud.Requests(kPart)) {
            const std::size_t offset = (part.json.at("partIndex").get<std::size_t>() - 1) * kPartSize;
            EXPECT_EQ(part.json.at("partMd5"), Md5Of(std::string_view(m_content).substr(offset, kPartSize))) << offset;
        }
    }

    const std::string m_content = MakeContent(GetParam().size);
};

TEST_P(UploadSizeTest, AFileArrivesByteForByte)
{
    ExpectStored(DescribeFile(m_content));
}

TEST_P(UploadSizeTest, MemoryArrivesByteForByte)
{
    const auto info = Describe();
    info->SetData(ToBytes(m_content));
    ExpectStored(info);
}

INSTANTIATE_TEST_SUITE_P(, UploadSizeTest,
                         testing::Values(SizeCase{0, 0}, SizeCase{kPartSize, 0}, SizeCase{kPartSize + 1, 2},
                                         SizeCase{11 * kPartSize + 7, 12}),
                         [](const auto& each) { return std::to_string(each.param.size); });

TEST_F(UploadTest, EachStepSendsItsMembersInOrder)
{
    EXPECT_THAT(Upload(DescribeFile(MakeContent(kPartSize + 1))), IsClean());

    const auto membersOf = [&](const char* endpoint) {
        const Json arguments = m_cloud.Requests(endpoint).at(0).json;
        std::string names;
        for (const auto& member : arguments.items()) {
            names += (names.empty() ? "" : " ") + member.key();
        }
        return names;
    };
    EXPECT_EQ(membersOf(kStart), "contentType filename fileLength fileMd5");
    EXPECT_EQ(membersOf(kPart), "uploadId fileKey chunkSize partIndex partSize partMd5 isLastPart totalParts");
    EXPECT_EQ(membersOf(kEnd), "uploadId fileKey fileLength fileMd5 uploadedKeys");
    EXPECT_EQ(membersOf(kFinal), "filename length md5 contentType fileKey fileTag");
}

TEST_F(UploadTest, Base64IsDecodedOrRefused)
{
    const auto info = Describe();
    info->SetBase64Content("not Base64!");
    EXPECT_THAT(Upload(info), HasError());
    EXPECT_EQ(m_cloud.Count(), 0);

    info->SetBase64Content(System::Base64Encode(ToBytes("picture")));
    EXPECT_THAT(Upload(info), IsClean());
    EXPECT_EQ(Stored(), "picture");
}

TEST_F(UploadTest, APartFileIsItsSaveAsTargetAndIsNeverMadeUp)
{
    const auto upload = [&](ExampleHost::Part& part) {
        const auto object = MakeShared<DesignSaveObject>(part, false);
        object->SetUploadTicket(Describe()->GetUploadTicket());
        FileUploadRequestEntry entry(object);
        entry.Execute();
        return entry.GetOperationError();
    };
    ExampleHost::Part withoutFile{UString()};
    EXPECT_THAT(upload(withoutFile), HasError());
    EXPECT_EQ(Stored(), "old");

    ExampleHost::Part part{UString(m_folder.Write("source.prt", "source"))};
    EXPECT_THAT(upload(part), IsClean());
    EXPECT_EQ(Stored(), "source");

    part.SaveAs(m_folder.Write("target.prt", "target"));
    EXPECT_THAT(upload(part), IsClean());
    EXPECT_EQ(Stored(), "target");
}

TEST_F(UploadTest, AMissingTicketIsAskedForAndKept)
{
    const auto info = DescribeFile("new");
    info->SetUploadTicket("");
    m_cloud.Script({.endpoint = "getUploadTickets"}, Fault::Status(502));
    EXPECT_THAT(List(Upload(info, m_document)), ElementsAre(Filed{kEntry, 500}));
    EXPECT_EQ(m_cloud.Count(), 1);

    EXPECT_THAT(Upload(info, m_document), IsClean());
    EXPECT_EQ(Stored(), "new");
    EXPECT_THAT(m_cloud.Requests(kFinal).at(0).target, HasSubstr("/" + info->GetUploadTicket().str() + "?"));
}

TEST_F(UploadTest, AFileBeyondTheUsualLimitIsRefusedWithoutADocument)
{
    EXPECT_THAT(Upload(DescribeOversizedFile()), HasError());
    EXPECT_EQ(m_cloud.Count(), 0);
}

TEST_F(UploadTest, AFileBeyondTheUsualLimitGetsATicketOfItsOwn)
{
    if (kSanitized) GTEST_SKIP() << "Hashing 2 GiB takes long, and smaller files take the same code past a sanitizer.";

    const auto info = DescribeOversizedFile();
    const UString usualTicket = info->GetUploadTicket();
    m_cloud.Script({.endpoint = kStart}, Fault::Status(503));
    EXPECT_THAT(List(Upload(info, m_document)), ElementsAre(Filed{kEntry, 503}));
    EXPECT_NE(info->GetUploadTicket(), usualTicket);
    EXPECT_EQ(m_cloud.Requests("getUploadTickets").at(0).json["maxBytes"], 2147483649);
    EXPECT_EQ(m_cloud.Requests(kStart).at(0).json["fileLength"], 2147483649);
}

TEST_F(UploadTest, WhatCannotBeSentIsAnError)
{
    EXPECT_THAT(Upload(nullptr), HasError());

    FileUploadRequestEntry withoutPart(DesignSaveObjectPtr{});
    withoutPart.Execute();
    EXPECT_THAT(withoutPart.GetOperationError(), HasError());

    const auto info = DescribeFile("new");
    for (const char* ticket : {"", ".."}) {
        info->SetUploadTicket(ticket);
        EXPECT_THAT(Upload(info), HasError()) << ticket;
    }

    Cirrel::Session::SessionManager::GetInstance()->ClearSessionInfo();
    EXPECT_THAT(Upload(DescribeFile("new")), HasError());
    EXPECT_EQ(m_cloud.Count(), 0);
}

TEST_F(UploadTest, ATicketThatDecodesToADotSegmentOrANulIsNotUsed)
{
    const auto info = DescribeFile("new");
    for (const char* ticket : kDecodedUnsafe) {
        info->SetUploadTicket(ticket);
        EXPECT_THAT(List(Upload(info)), ElementsAre(Filed{kEntry, ErrorCode::Internal})) << ticket;
    }
    EXPECT_EQ(m_cloud.Count(), 0);

    info->SetUploadTicket("a%20b");
    Upload(info);
    ASSERT_EQ(m_cloud.Count(), 1);
    EXPECT_THAT(m_cloud.Requests().at(0).target, testing::StartsWith("/dss/ticket/uploadFileByTicket/a%20b?"));
}

TEST_F(UploadTest, AnUnreadableFileIsFiledAndRaised)
{
    // Memory from address 0 is never mapped, so the file opens but its first read fails.
    constexpr const char* kOpensButCannotBeRead = "/proc/self/mem";
    // Last, because a machine without /proc cannot make its case and ends the test there.
    for (const std::string& path : {m_folder.Path("missing.prt"), std::string(kOpensButCannotBeRead)}) {
        SCOPED_TRACE(path);
        if (path == kOpensButCannotBeRead && !std::ifstream(kOpensButCannotBeRead).is_open()) {
            const std::string why = std::string(kOpensButCannotBeRead) + " does not open: is /proc mounted?";
            if (std::getenv("CIRREL_REQUIRE_ISOLATION") != nullptr) FAIL() << why;
            GTEST_SKIP() << why;
        }
        const auto info = Describe();
        info->SetFilePath(path);
        FileUploadRequestEntry entry(info);

        EXPECT_THAT([&] { entry.Execute(); }, testing::Throws<Error::Exception>(testing::Property(
                                                  &Error::Exception::GetCode, ErrorCode::FileUnreadable)));
        EXPECT_THAT(List(entry.GetOperationError()), ElementsAre(Filed{kEntry, ErrorCode::FileUnreadable}));
        EXPECT_EQ(m_cloud.Count(), 0);
        EXPECT_EQ(Stored(), "old");
    }
}

TEST_F(UploadTest, NoNameInjectsAHeader)
{
    const auto upload = [&](const char* fileName, const char* contentType) {
        const auto info = MakeShared<SaveFileInfo>("gear", fileName, contentType);
        info->SetUploadTicket(Describe()->GetUploadTicket());
        info->SetData(ToBytes("new"));
        return Upload(info);
    };
    EXPECT_THAT(upload("gear.prt", "application/prt\r\nX-Injected: 1"), HasError());
    EXPECT_EQ(m_cloud.Count(), 0);

    constexpr const char* kOddName = "a&b=\"c\" #\r\nX-Injected: 1.prt";
    EXPECT_THAT(upload(kOddName, "application/prt"), IsClean());
    EXPECT_EQ(m_cloud.Requests().at(0).json["filename"], kOddName);
    EXPECT_EQ(m_cloud.Requests().at(0).Header("X-Injected"), "");
}

TEST_F(UploadTest, TheAnswerOfTheStepThatFailedIsReported)
{
    const Json locked = Json::parse(
        R"({"errors": [{"errorCode": "OBJECT_LOCKED", "errorData": [{"message": "one"}, {"message": "two"}]}]})");
    const struct {
        const char* endpoint;
        Fault fault;
        std::vector<int> codes;
    } cases[] = {
        {kStart, Fault::Status(413), {413}},
        {kStart, Fault::WithJson(409, locked), {ErrorCode::ObjectLocked, ErrorCode::ObjectLocked}},
        {kStart, Fault::Status(204, ""), {204}},
        {kPart, Fault::WithJson(507, Json::object()), {507}},
        {kPart, Fault::Status(202), {202}},
        {kEnd, Fault::Status(502), {502}},
        {kEnd, Fault::WithJson(200, locked), {ErrorCode::ObjectLocked, ErrorCode::ObjectLocked}},
        {kFinal, Fault::Status(500), {500}},
        {kFinal, Fault::Status(202), {202}},
        {kFinal, Fault::WithJson(200, locked), {ErrorCode::ObjectLocked, ErrorCode::ObjectLocked}},
        {kFinal, Fault::Reset(), {HttpStatus::BrokenTransfer}},
    };
    const std::string content = MakeContent(kPartSize + 1);
    for (const auto& [endpoint, fault, codes] : cases) {
        SCOPED_TRACE(endpoint + (" " + std::to_string(fault.reply.status)));
        const auto scripted = m_cloud.Script({.endpoint = endpoint, .times = kAlways}, fault);
        const auto values = Upload(DescribeFile(content)).GetErrors(kEntry);
        scripted.Release();

        std::vector<int> filed;
        std::ranges::transform(values, std::back_inserter(filed), &ErrorValue::code);
        EXPECT_EQ(filed, codes);
        EXPECT_EQ(m_cloud.Requests().back().endpoint, endpoint);
        EXPECT_THAT(m_log.Text(), HasSubstr("Failed " + std::string(endpoint) + "\n    Host: " + m_cloud.Url()));
    }
    EXPECT_EQ(Stored(), "old");
}

TEST_F(UploadTest, AnErrorDoesNotShowTheTicketThatTheServiceQuotes)
{
    const auto info = DescribeFile(MakeContent(kPartSize + 1));
    const std::string ticket = info->GetUploadTicket().str();
    Json refusal;
    refusal["errors"][0]["errorData"][0]["message"] = ticket + " is busy; try " + ticket + " later";
    m_cloud.Script({}, Fault::WithJson(409, refusal));

    EXPECT_THAT(Upload(info).GetErrors(kEntry),
                ElementsAre(testing::Field(&ErrorValue::message, "*** is busy; try *** later")));
}

TEST_F(UploadTest, AFinal200IsLoggedAsAFailureButIsNoError)
{
    m_cloud.Script({.endpoint = kFinal}, Fault::Status(200));
    EXPECT_THAT(Upload(DescribeFile("new")), IsClean());
    EXPECT_THAT(m_log.Text(), HasSubstr("    Failure code: 200\nCloud Integration: Upload gear.prt[size: 0.000MB]"));
}

TEST_F(UploadTest, APartIsTriedThreeTimesWithoutWaiting)
{
    const std::string content = MakeContent(kPartSize + 1);
    m_cloud.Script(Part(2, 2), Fault::Status(500));
    EXPECT_THAT(Upload(DescribeFile(content)), IsClean());
    EXPECT_TRUE(Stored() == content);

    const auto fault = m_cloud.Script(Part(2, kAlways), Fault::Status(500));
    EXPECT_THAT(Upload(DescribeFile(content)), HasError());
    EXPECT_EQ(fault.Fired(), 3);
    EXPECT_THAT(m_clock.Sleeps(), testing::IsEmpty());
}

TEST_F(UploadTest, AfterAFailedPartNoFurtherOneIsBegun)
{
    const auto eleventh = m_cloud.Script(Part(11, kAlways), Fault::Status(500));
    m_cloud.Script({.endpoint = kPart, .times = kAlways}, Fault::Status(500));

    EXPECT_THAT(List(Upload(DescribeFile(MakeContent(10 * kPartSize + 1)))), ElementsAre(Filed{kEntry, 500}));
    EXPECT_EQ(eleventh.Fired(), 0);
}

TEST_F(UploadTest, AfterAFailedPartTheFileIsReadNoFurther)
{
    constexpr std::size_t kParts = 20;
    constexpr std::size_t kPartsAtOnce = 10;
    const auto info = DescribeFile("");
    std::filesystem::resize_file(info->GetFilePath().str(), kParts * kPartSize);
    m_cloud.Script({.endpoint = kPart, .times = kAlways}, Fault::Status(500));

    const std::size_t before = BytesRead();
    EXPECT_THAT(List(Upload(info)), ElementsAre(Filed{kEntry, 500}));

    // The checksum reads the whole file, and each part that is under way reads its own; nothing else comes near a MiB.
    const std::size_t read = BytesRead() - before;
    EXPECT_LE(read, (kParts + kPartsAtOnce) * kPartSize + kMiB) << read / kPartSize << " parts";
}

TEST_F(UploadTest, AnAbortedPartDoesNotHideTheOneThatFailed)
{
    // The earlier parts are under way when the third gives up, and break only afterwards.
    const auto failure = m_cloud.Script(Part(3, kAlways), Fault::Status(507));
    const auto stall = m_cloud.Script({.endpoint = kPart, .times = kAlways}, Fault::Stall());
    const auto info = DescribeFile(MakeContent(3 * kPartSize));

    auto errors = std::async(std::launch::async, [&] { return Upload(info); });
    EXPECT_TRUE(failure.WaitUntilFired(3));
    stall.Release();

    EXPECT_THAT(List(errors.get()), ElementsAre(Filed{kEntry, 507}));
    EXPECT_EQ(m_cloud.Count(kEnd) + m_cloud.Count(kFinal), 0);
}

TEST_F(UploadTest, AFileThatChangesOnTheWayIsAnError)
{
    const auto shrink = [](const std::string& path) { std::filesystem::resize_file(path, kMiB); };
    const auto overwrite = [](const std::string& path) { std::fstream(path) << "other bytes"; };
    for (const char* endpoint : {kStart, kEnd}) {
        EXPECT_THAT(UploadWhile(kPartSize + 1, endpoint, shrink), HasError()) << endpoint;
        EXPECT_THAT(UploadWhile(kPartSize + 1, endpoint, overwrite), HasError()) << endpoint;
    }
    EXPECT_EQ(Stored(), "old");

    const auto grow = [](const std::string& path) { std::ofstream(path, std::ios::app) << "more"; };
    EXPECT_THAT(UploadWhile(kMiB, kFinal, grow), HasError());
}

}  // namespace
}  // namespace Testing
