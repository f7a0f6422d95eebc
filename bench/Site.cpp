/*
 * Plays a local cloud against its two clients and checks what each of them moved. The host saves
 * the parts first; the `curl` downloads then fetch the designs that this left in the project, so
 * they depend on an earlier run that saved. Each run ends by draining the cloud's request log
 * through `TakeRequests`, which supplies both the request count and the start of `curl`'s timing.
 * Folders of fetched files are compared with `m_parts` and then deleted, so the next run starts
 * without them.
 */
#include "bench/Site.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/Process.h"
#include "examples/host/demo/Cart.h"
#include "platform/http/HttpMessage.h"

namespace Bench {
namespace {

namespace fs = std::filesystem;
namespace HttpStatus = Quor::System::Http::HttpStatus;

constexpr auto kUser = "ada";
constexpr auto kCurlFolder = "fetched";

}  // namespace

// `m_project` is made by `m_cloud`, so `m_cloud` must stay declared before it in the class.
Site::Site(std::string library, Checksums parts)
    : m_library(std::move(library)),
      m_parts(std::move(parts)),
      m_cloud({.dataFolder = "cloud"}),
      m_project(m_cloud.AddProject(kSpace, kProject, kProject))
{
    m_cloud.AddUser(kUser, kAccessKey, kSecretKey);
}

HostReport Site::RunHost(const std::string& work, bool namedStaging)
{
    const HostReport report = Bench::RunHost({m_library, m_cloud.Url(), work, namedStaging});
    // Draining the log here also keeps the host's requests out of the next `Time`, which takes the
    // first entry as its start.
    m_hostRequests = TakeRequests().size();
    // `kSaveAndOpen` passes both this test and the next, so it gets both checks.
    if (work != kOpen) ExpectStored();
    if (work != kSave) CheckAndRemove(kCacheFolder);
    return report;
}

double Site::CurlDownloads(std::size_t parallel)
{
    const double seconds = Fetch(parallel);
    CheckAndRemove(kCurlFolder);
    return seconds;
}

Site::FetchAndHash Site::CurlDownloadsAndMd5sum()
{
    FetchAndHash seconds{.fetch = Fetch(/*parallel=*/1)};
    std::vector<std::string> command{"md5sum"};
    // Lists one level only, which suffices because `Fetch` puts every file directly into the
    // folder.
    for (const auto& file : fs::directory_iterator(kCurlFolder)) {
        command.push_back(file.path().string());
    }
    // `Measure` flushes first, so writing back the fetched files is not charged to the hash. The
    // wall time includes starting `md5sum`.
    seconds.hash = Measure([&] { Run(command); }).wall;
    CheckAndRemove(kCurlFolder);
    return seconds;
}

double Site::Fetch(std::size_t parallel)
{
    fs::create_directory(kCurlFolder);
    Curl curl(m_cloud.Url());
    // Tickets are issued before `Time` starts `curl`, so issuing them is not in the result.
    for (const LocalCloud::Design& design : m_cloud.Designs(m_project)) {
        curl.AddDownload(m_cloud.IssueDownloadTicket(design.master.urn),
                         fs::path(kCurlFolder) / design.master.fileName);
    }
    return Time(curl, parallel);
}

double Site::CurlUpload()
{
    const std::string& checksum = m_parts.at(kTopName);
    // A project of its own keeps this design out of `m_project`, whose designs `Fetch` downloads
    // and `ExpectStored` compares with `m_parts`.
    const LocalCloud::Design design =
        m_cloud.AddDesign(m_cloud.AddProject(kSpace, "reference"), {.fileName = kTopName, .content = std::nullopt});
    Curl curl(m_cloud.Url());
    curl.AddUpload(m_cloud.IssueUploadTicket(design.master.urn), fs::path(kPartsFolder) / kTopName, checksum);
    const double seconds = Time(curl, /*parallel=*/1);
    Expect(m_cloud.GetDesign(design.urn).master.md5 == checksum, "the cloud does not hold what curl sent");

    // Frees the disk.
    m_cloud.ChangeDesign(design.urn, "", kUser);
    return seconds;
}

/// From the arrival of its first request: starting the program and reading a long configuration are set-up.
double Site::Time(const Curl& curl, std::size_t parallel)
{
    FlushFiles();
    curl.Run(parallel);
    // Taken before the log is read and checked, so that work is not counted. If `curl` starts at 0
    // s, its first request arrives at 0.05 s and it ends at 1.05 s, the result is 1 s. Without any
    // request, `at(0)` throws.
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - TakeRequests().at(0).arrival).count();
}

void Site::ExpectStored() const
{
    Checksums stored;
    for (const LocalCloud::Design& design : m_cloud.Designs(m_project)) {
        const std::string& name = design.master.fileName;
        const Names children = ExampleHost::Demo::ReadOccurrences((fs::path(kPartsFolder) / name).string());
        // Compares only the number of children with the names in the local part file, not which
        // designs they are.
        Expect(design.children.size() == children.size(), name + " lacks children");
        stored[name] = design.master.md5;
    }
    // Comparing whole maps catches a missing or extra name as well as a changed checksum.
    Expect(stored == m_parts, "the cloud does not hold the parts as they were saved");
}

void Site::CheckAndRemove(const std::string& folder) const
{
    // On a mismatch this throws before the removal, so the files stay for inspection.
    Expect(ReadChecksums(folder) == m_parts, "the files in " + folder + " are not those that were saved");
    fs::remove_all(folder);
}

std::vector<LocalCloud::Request> Site::TakeRequests()
{
    std::vector<LocalCloud::Request> requests = m_cloud.Requests();
    // Cleared before the check, so a refused request is reported once and does not fail the next
    // call too.
    m_cloud.ClearRequests();
    for (const LocalCloud::Request& request : requests) {
        // Accepts 200 to 204; a redirect such as 302 throws like an error.
        const bool succeeded = request.status >= HttpStatus::Ok && request.status <= HttpStatus::NoContent;
        Expect(succeeded, request.endpoint + " got " + std::to_string(request.status));
    }
    return requests;
}

}  // namespace Bench
