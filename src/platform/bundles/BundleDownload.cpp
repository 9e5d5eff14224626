#include "platform/bundles/BundleDownload.h"

#include "platform/log/Log.h"

namespace longshot {
namespace {

// error() returns a reference, so it needs a lasting empty string to give out while the worker may
// still be writing error_.
const std::string kEmpty;

}  // namespace

std::string BundleNameOf(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    while (!path.empty() && path.back() == '/') path.pop_back();
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<BundleDownload> BundleDownload::Start(std::string url, std::int32_t version,
                                                      RequiredFiles required) {
    return Start(std::move(url), version, Caching::defaultCache(), {}, std::move(required));
}

std::unique_ptr<BundleDownload> BundleDownload::Start(std::string url, std::int32_t version,
                                                      BundleCache cache, HttpFetchLimits limits,
                                                      RequiredFiles required) {
    std::unique_ptr<BundleDownload> download(
        new BundleDownload(std::move(url), version, std::move(cache), limits, std::move(required)));
    // A cached copy opens here, on the caller's thread: the caller finds the request done at once
    // instead of polling a worker a frame later (a launch with the bundle cached waits for it).
    if (download->OpenFromCache()) return download;
    download->worker_ = std::thread([raw = download.get()] { raw->Run(); });
    return download;
}

BundleDownload::BundleDownload(std::string url, std::int32_t version, BundleCache cache,
                               HttpFetchLimits limits, RequiredFiles required)
    : url_(std::move(url)),
      version_(version),
      cache_(std::move(cache)),
      limits_(limits),
      required_(std::move(required)) {}

BundleDownload::~BundleDownload() {
    Cancel();
}

void BundleDownload::Cancel() {
    // The fetch is cancelled before the join; the other way round, the join would wait for the
    // whole transfer. joinable() makes a second Cancel harmless.
    fetch_.Cancel();
    if (worker_.joinable()) worker_.join();
}

const std::string& BundleDownload::error() const {
    return isDone() ? error_ : kEmpty;
}

float BundleDownload::progress() const {
    // A cache hit never uses fetch_, so its 1.0 comes from the finished state; a failed request
    // keeps the progress it had reached.
    return isDone() && error_.empty() ? 1.0f : fetch_.progress();
}

// An empty body opens as an archive of nothing, and an archive of something else opens too:
// neither is the bundle, and neither may stay in the cache to break every later start.
ZipArchive::Opened BundleDownload::OpenBundle(std::string bytes) const {
    ZipArchive::Opened opened = ZipArchive::FromMemory(std::move(bytes));
    if (!opened.archive) return opened;
    if (opened.archive->entryCount() == 0) return {nullptr, "the archive holds no files"};
    for (const std::string& file : required_)
        if (!opened.archive->Contains(file)) return {nullptr, "the archive lacks " + file};
    return opened;
}

bool BundleDownload::OpenFromCache() {
    const std::string shown = LoggableUrl(url_);
    if (auto cached = cache_.Load(url_, version_)) {
        auto opened = OpenBundle(std::move(*cached));
        if (opened.archive) {
            archive_ = std::move(opened.archive);
            fromCache_ = true;
            done_.store(true, std::memory_order_release);
            return true;
        }
        // A damaged copy (the disk, or a build that cached what we no longer accept) is fetched
        // again.
        Debug::LogWarning(
            "Bundle cache: the copy of {} version {} is not a bundle ({}); downloading it again",
            shown, version_, opened.error);
        if (std::string error = cache_.Remove(url_, version_); !error.empty())
            Debug::LogWarning("Bundle cache: {}", error);
    }
    return false;
}

void BundleDownload::Run() {
    const std::string shown = LoggableUrl(url_);
    HttpFetchResult fetched = fetch_.Get(url_, limits_);
    if (!fetched.error.empty()) {
        error_ = fetched.error;
        if (error_ != "cancelled")
            Debug::LogError("Bundle download from {} failed: {}", shown, error_);
        done_.store(true, std::memory_order_release);
        return;
    }
    auto opened = OpenBundle(fetched.body);
    if (!opened.archive) {
        error_ = "the answer is not a bundle archive (" + opened.error + ")";
        Debug::LogError("Bundle download from {} failed: {}", shown, error_);
        done_.store(true, std::memory_order_release);
        return;
    }
    // A cache that cannot be written costs a download next time, not this bundle.
    if (std::string stored = cache_.Store(url_, version_, fetched.body); !stored.empty())
        Debug::LogWarning("Bundle cache: {} version {} not stored: {}", shown, version_, stored);
    archive_ = std::move(opened.archive);
    done_.store(true, std::memory_order_release);
}

std::shared_ptr<AssetBundle> BundleDownload::bundle() {
    if (bundle_ || !isDone() || !archive_) return bundle_;
    // Moves archive_ away, so listing is tried once: after a name clash, later calls find archive_
    // null and return null. Writing error_ here is in order because the worker has already set
    // done_ and no longer touches it.
    auto loaded = AssetBundle::Load(BundleNameOf(url_), {std::move(archive_), {}});
    if (!loaded.bundle) {
        error_ = loaded.error;
        Debug::LogError("Bundle from {}: {}", LoggableUrl(url_), error_);
    }
    bundle_ = loaded.bundle;
    return bundle_;
}

}  // namespace longshot
