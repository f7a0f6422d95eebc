#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "backends/cloud/Cloud.h"
#include "bench/Curl.h"
#include "bench/Host.h"
#include "bench/PartFiles.h"

namespace Bench {

/// A new local cloud in this process, with one project, and its two clients: the host and `curl`. Both move the files
/// of `kPartsFolder`. Every call checks that the bytes have arrived and that no request was refused, or throws.
class Site {
public:
    /// `parts` are the checksums of the files of `kPartsFolder`.
    Site(std::string library, Checksums parts);

    void SetDelay(std::chrono::milliseconds delay) { m_cloud.SetDelay(delay); }

    /// The host starts with an empty cache.
    HostReport RunHost(const std::string& work, bool namedStaging = false);
    /// How many requests the cloud received from the last `RunHost`.
    std::size_t HostRequests() const { return m_hostRequests; }

    struct FetchAndHash {
        double fetch = 0;
        double hash = 0;
    };

    /// The seconds in which `curl` fetches the file of every design, `parallel` at a time.
    double CurlDownloads(std::size_t parallel);
    /// Those in which `curl` fetches them one at a time, and then those of one `md5sum` of them all: the work of a
    /// client that checks what it fetched.
    FetchAndHash CurlDownloadsAndMd5sum();
    /// The seconds in which `curl` uploads `kTopName` as the first content of another design.
    double CurlUpload();

private:
    /// Into `kCurlFolder`.
    double Fetch(std::size_t parallel);
    double Time(const Curl& curl, std::size_t parallel);
    void ExpectStored() const;
    void CheckAndRemove(const std::string& folder) const;
    /// The requests that have come since the last call.
    std::vector<LocalCloud::Request> TakeRequests();

    const std::string m_library;
    const Checksums m_parts;
    LocalCloud::Cloud m_cloud;
    const LocalCloud::Container m_project;
    std::size_t m_hostRequests = 0;
};

}  // namespace Bench
