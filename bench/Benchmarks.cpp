#include "bench/Benchmarks.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "bench/Site.h"
#include "platform/data_management/RequestQueue.h"
#include "platform/system/Log.h"

namespace Bench {
namespace {

namespace fs = std::filesystem;
using Quor::System::Format;
using Figures = std::vector<Figure>;

constexpr int kRuns = 5;
constexpr std::size_t kWorkers = Quor::DataManagement::Services::RequestQueue::kDefaultWorkers;
constexpr std::chrono::milliseconds kDelay{20};

constexpr std::size_t kKib = 1024;
constexpr std::size_t kPartBytes = 64 * kKib;
constexpr std::size_t kHugePartBytes = kKib * kKib * kKib;
/// Small, so that the work per byte hides no work that grows with the count.
constexpr std::size_t kTinyPartBytes = kKib;

constexpr int kSubAssemblies = 20;
constexpr int kPartsPerSubAssembly = 50;
constexpr int kSavedParts = 500;
constexpr int kFewParts = 1'000;
constexpr int kManyParts = 10'000;

/// One quantity, in each of several runs.
struct Series {
    double Median() const
    {
        std::vector<double> sorted = runs;
        std::ranges::sort(sorted);
        return sorted.at(sorted.size() / 2);
    }

    std::string Describe() const
    {
        const auto [least, most] = std::ranges::minmax(runs);
        return label + Format(" %.3f (%.3f to %.3f)", Median(), least, most).str();
    }

    std::string label;
    std::vector<double> runs;
};

Figure Ratio(const Series& measured, const Series& reference)
{
    return {measured.Median() / reference.Median(), measured.Describe() + ", " + reference.Describe()};
}

Figure RatioToLimit(const Series& measured, std::size_t requests)
{
    const double limit = std::chrono::duration<double>(kDelay * requests).count() / kWorkers;
    return {measured.Median() / limit,
            measured.Describe() + Format(", limit s %.3f (%zu requests)", limit, requests).str()};
}

Figures OpenAssembly(const std::string& library)
{
    Names subAssemblies;
    for (int i = 0; i < kSubAssemblies; ++i) {
        const std::string stem = "sub" + std::to_string(i);
        WritePart(subAssemblies.emplace_back(stem + ".prt"), WriteParts(stem, kPartsPerSubAssembly, kPartBytes),
                  kPartBytes);
    }
    WritePart(kTopName, subAssemblies, kPartBytes);

    Site site(library, ReadChecksums(kPartsFolder));
    site.RunHost(kSave);
    site.SetDelay(kDelay);

    Series module{"module s"};
    Series curl{"curl s"};
    for (int run = 0; run < kRuns; ++run) {
        module.runs.push_back(site.RunHost(kOpen).open.wall);
        curl.runs.push_back(site.CurlDownloads(kWorkers));
    }
    return {RatioToLimit(module, site.HostRequests()), Ratio(module, curl)};
}

Figures SaveParts(const std::string& library)
{
    WriteParts("part", kSavedParts, kPartBytes);
    const Checksums parts = ReadChecksums(kPartsFolder);

    Series module{"module s"};
    std::size_t requests = 0;
    for (int run = 0; run < kRuns; ++run) {
        Site site(library, parts);
        site.SetDelay(kDelay);
        module.runs.push_back(site.RunHost(kSave).save.wall);
        requests = site.HostRequests();
    }
    return {RatioToLimit(module, requests)};
}

double TimeUploadReference(Site& site)
{
    const double hashing = Measure([] { Run({"md5sum", fs::path(kPartsFolder) / kTopName}); }).wall;
    return hashing + site.CurlUpload() + site.CurlUpload();
}

Figures TransferHugePart(const std::string& library)
{
    WritePart(kTopName, {}, kHugePartBytes);
    const Checksums parts = ReadChecksums(kPartsFolder);

    Series upload{"module s"};
    Series curlUpload{"md5sum and curl twice s"};
    Series download{"module s"};
    Series curlDownload{"curl s"};
    Series curlDownloadAndHash{"curl and md5sum s"};
    Series peak{"host MiB"};
    for (int run = 0; run < kRuns; ++run) {
        Site site(library, parts);
        const HostReport host = site.RunHost(kSaveAndOpen);
        upload.runs.push_back(host.save.wall);
        download.runs.push_back(host.open.wall);
        peak.runs.push_back(host.peakMib);
        const Site::FetchAndHash curl = site.CurlDownloadsAndMd5sum();
        curlDownload.runs.push_back(curl.fetch);
        curlDownloadAndHash.runs.push_back(curl.fetch + curl.hash);
        curlUpload.runs.push_back(TimeUploadReference(site));
    }
    return {Ratio(upload, curlUpload),
            Ratio(download, curlDownload),
            Ratio(download, curlDownloadAndHash),
            {std::ranges::max(peak.runs), peak.Describe()}};
}

using SaveAndOpen = HostReport(const std::string& library);

HostReport OverRest(const std::string& library)
{
    return Site(library, ReadChecksums(kPartsFolder)).RunHost(kSaveAndOpen);
}

HostReport OverRestStagingUnderNames(const std::string& library)
{
    return Site(library, ReadChecksums(kPartsFolder)).RunHost(kSaveAndOpen, /*namedStaging=*/true);
}

HostReport ThroughConnector(const std::string& library)
{
    fs::remove_all(kConnector);
    return RunHost({library, kConnector, kSaveAndOpen});
}

template <SaveAndOpen saveAndOpen>
Figures Grow(const std::string& library)
{
    const auto cpuFor = [&](int parts) {
        fs::remove_all(kPartsFolder);
        WritePart(kTopName, WriteParts("part", parts, kTinyPartBytes), kTinyPartBytes);
        const HostReport host = saveAndOpen(library);
        return host.save.cpu + host.open.cpu;
    };

    Series few{std::to_string(kFewParts) + " parts CPU s"};
    Series many{std::to_string(kManyParts) + " parts CPU s"};
    for (int run = 0; run < kRuns; ++run) {
        few.runs.push_back(cpuFor(kFewParts));
        many.runs.push_back(cpuFor(kManyParts));
    }
    return {Ratio(many, few)};
}

}  // namespace

std::vector<Benchmark> AllBenchmarks()
{
    return {
        {{"open-vs-limit", "open-vs-curl"}, OpenAssembly},
        {{"save-vs-limit"}, SaveParts},
        {{"upload-vs-curl", "download-vs-curl", "download-vs-curl-md5", "transfer-peak-mib"}, TransferHugePart},
        {{"growth-rest"}, Grow<OverRest>},
        {{"growth-connector"}, Grow<ThroughConnector>},
        {{"growth-named"}, Grow<OverRestStagingUnderNames>},
    };
}

}  // namespace Bench
