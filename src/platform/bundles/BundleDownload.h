#pragma once
// A bundle request: the archive at an address, through the cache at a version. A cached version
// opens without any request, at once, on the thread that starts the request; otherwise the worker downloads it, checks that it is a bundle (an
// archive that opens, holds something and holds every required file) and only then stores it,
// so a bad answer is never cached. A cached copy that fails the same check is removed (or moved
// aside) and downloaded again. Polled from the main thread; the worker touches nothing of the
// engine.
//
// Destroying the request (or Cancel) aborts a running transfer and joins the worker.
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/bundles/HttpFetch.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace longshot {

class BundleDownload {
public:
    // The files an archive must hold to count as the bundle asked for.
    using RequiredFiles = std::vector<std::string>;

    // Through the cache of Caching (Caching::ready() must be true first).
    static std::unique_ptr<BundleDownload> Start(std::string url, std::int32_t version,
                                                 RequiredFiles required = {});
    static std::unique_ptr<BundleDownload> Start(std::string url, std::int32_t version,
                                                 BundleCache cache, HttpFetchLimits limits = {},
                                                 RequiredFiles required = {});

    ~BundleDownload();
    BundleDownload(const BundleDownload&) = delete;
    BundleDownload& operator=(const BundleDownload&) = delete;

    // Aborts a running transfer and waits for the worker: a request not yet done then fails
    // with "cancelled"; one that had finished keeps its outcome.
    void Cancel();

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Why the request failed; empty while running and on success.
    const std::string& error() const;
    float progress() const;
    // Whether the archive came from the cache (meaningful once done).
    bool fromCache() const { return isDone() && fromCache_; }
    const std::string& url() const { return url_; }

    // The archive, opened under the bundle's name (the address's last path segment) on the first
    // call after a successful finish; null before, on failure, or when an archive of that name
    // is already open (error() then says so). Main thread.
    std::shared_ptr<AssetBundle> bundle();

private:
    BundleDownload(std::string url, std::int32_t version, BundleCache cache, HttpFetchLimits limits,
                   RequiredFiles required);
    // Opens a cached copy that is the bundle and marks the request done; false when there is
    // none (a damaged copy is removed first).
    bool OpenFromCache();
    void Run();  // the worker: the download
    // The bytes opened as an archive, or why they are not the bundle.
    ZipArchive::Opened OpenBundle(std::string bytes) const;

    const std::string url_;
    const std::int32_t version_;
    const BundleCache cache_;
    const HttpFetchLimits limits_;
    const RequiredFiles required_;
    HttpFetch fetch_;

    // Written by the worker before done_ is set, read by the main thread after.
    std::string error_;
    bool fromCache_ = false;
    std::unique_ptr<ZipArchive> archive_;
    std::atomic<bool> done_{false};

    std::shared_ptr<AssetBundle> bundle_;  // main thread
    std::thread worker_;
};

// The name an archive at this address is listed under: the last segment of its path.
std::string BundleNameOf(const std::string& url);

}  // namespace longshot
