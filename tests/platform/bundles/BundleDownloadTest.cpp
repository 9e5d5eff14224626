// Downloads against a real HTTP server on 127.0.0.80: the cache keyed by address and version,
// failures that leave nothing cached, and an abort while the server stalls.
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "BundleZip.h"
#include "platform/bundles/BundleDownload.h"
#include "platform/log/Logging.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"

using longshot::test::TestAddress;

namespace longshot {
namespace {

using namespace std::chrono_literals;
const std::string kHost = TestAddress("127.0.0.80");

// Serves the bundle, a 404, a page that is no archive, and a request that stalls until released.
class ContentServer {
public:
    // The handlers run on the server's threads, so what they share with a test is atomic or
    // guarded by mutex_. The member bundle is neither: it is read without a lock and must stay
    // unchanged while the server runs.
    ContentServer() {
        server_.Get("/AssetBundles/Android/weaponsettings", [this](const auto&, auto& answer) {
            ++bundleRequests;
            answer.set_content(bundle, "application/octet-stream");
        });
        server_.Get("/html/weaponsettings", [this](const auto&, auto& answer) {
            ++otherRequests;
            answer.set_content("<html>Maintenance</html>", "text/html");
        });
        server_.Get("/body/weaponsettings", [this](const auto&, auto& answer) {
            ++bodyRequests;
            std::lock_guard lock(mutex_);
            answer.set_content(body, "application/octet-stream");
        });
        server_.Get("/stall/weaponsettings", [this](const auto&, auto& answer) {
            // Set before the wait, so a test that sees it knows its request has reached the server
            // and is being held there.
            stalled = true;
            std::unique_lock lock(mutex_);
            // The predicate lets the handler through at once if Release() came first, and the 20 s
            // limit ends the wait even when nobody releases it.
            released_.wait_for(lock, 20s, [this] { return release_; });
            answer.set_content(bundle, "application/octet-stream");
        });
        // httplib calls this for answers with an error status, so a path without a handler, such
        // as /missing/weaponsettings, is counted here.
        server_.set_error_handler([this](const auto&, auto&) { ++otherRequests; });
        // The system picks a free port. It is stored before the thread starts, so Url() can read
        // it without a lock.
        port_ = server_.bind_to_any_port(kHost);
        // The loop below holds the constructor until the server runs, so the first request of a
        // test finds it listening and the destructor stops a server that has really started.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    // The order matters: a stalled handler is woken first, or the join would wait for it for up to
    // 20 s. stop() then ends the listening loop, and the thread must be joined before its
    // std::thread member is destroyed.
    ~ContentServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    // What /body/weaponsettings answers with a 200 from now on.
    void SetBody(std::string bytes) {
        std::lock_guard lock(mutex_);
        body = std::move(bytes);
    }
    // The flag changes under the mutex, so a handler that has just tested it and is about to sleep
    // cannot miss the notification. It is not set back: after one Release() later requests to
    // /stall are answered without a wait.
    void Release() {
        std::lock_guard lock(mutex_);
        release_ = true;
        released_.notify_all();
    }
    std::string Url(const std::string& path) const {
        return "http://" + std::string(kHost) + ":" + std::to_string(port_) + path;
    }

    std::string bundle = test::MakeZip({{"LevelXP.json", R"({"LevelXP":[{"XP":0,"LEVEL":1}]})"}});
    std::atomic<int> bundleRequests{0};
    std::atomic<int> bodyRequests{0};
    // Counts the /html answers and the error answers together.
    std::atomic<int> otherRequests{0};
    std::atomic<bool> stalled{false};

private:
    std::string body;  // guarded by mutex_
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

class BundleDownloadTest : public ::testing::Test {
protected:
    void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }

    // Polls for at most 2000 times 5 ms, about 10 s, so a hung download becomes a failed
    // expectation and not a hung test. The expectation is not fatal, and the caller gets the
    // request back either way.
    std::unique_ptr<BundleDownload> StartAndWait(const std::string& url, int version,
                                                 BundleDownload::RequiredFiles required = {}) {
        auto download = BundleDownload::Start(url, version, cache_, {}, std::move(required));
        for (int i = 0; i < 2000 && !download->isDone(); ++i) std::this_thread::sleep_for(5ms);
        EXPECT_TRUE(download->isDone());
        return download;
    }
    std::vector<std::filesystem::path> CachedPaths() const {
        std::vector<std::filesystem::path> paths;
        std::error_code ec;
        // With the error_code a directory that cannot be opened gives an empty walk and no
        // exception.
        for (const auto& file : std::filesystem::recursive_directory_iterator(dir_.path(), ec))
            if (file.path().extension() == ".bundle") paths.push_back(file.path());
        return paths;
    }
    int CachedFiles() const {
        int count = 0;
        std::error_code ec;
        // The walk covers the whole of dir_, not just the folder of cache_, so a bundle kept
        // anywhere else below it would be counted too.
        for (const auto& file : std::filesystem::recursive_directory_iterator(dir_.path(), ec))
            count += file.path().extension() == ".bundle";
        return count;
    }

    // The order of these members matters: cache_ lies inside dir_, and url_ needs the port that
    // server_ has bound. Destruction runs the other way, so the server has stopped before the
    // directory goes.
    test::TempDir dir_;
    BundleCache cache_{dir_ / "cache"};
    ContentServer server_;
    const std::string url_ = server_.Url("/AssetBundles/Android/weaponsettings");
};

TEST_F(BundleDownloadTest, DownloadsOnceThenOpensTheCachedVersionWithoutARequest) {
    auto first = StartAndWait(url_, 7);
    EXPECT_EQ(first->error(), "");
    EXPECT_FALSE(first->fromCache());
    EXPECT_EQ(first->progress(), 1.0f);
    auto bundle = first->bundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name, "weaponsettings");
    EXPECT_EQ(bundle->LoadTextAsset("LevelXP.json"), R"({"LevelXP":[{"XP":0,"LEVEL":1}]})");
    EXPECT_EQ(server_.bundleRequests, 1);

    // The same version again while the first is open: served from the cache, and refused as a
    // second open archive of the name, as the engine refuses it.
    auto second = StartAndWait(url_, 7);
    EXPECT_TRUE(second->fromCache());
    EXPECT_FALSE(second->bundle());
    EXPECT_NE(second->error().find("weaponsettings"), std::string::npos) << second->error();

    bundle->Unload(true);
    // A cached version is open when Start returns: the caller polls no worker for it.
    auto third = BundleDownload::Start(url_, 7, cache_);
    ASSERT_TRUE(third->isDone());
    ASSERT_TRUE(third->bundle()) << third->error();
    EXPECT_TRUE(third->fromCache());
    EXPECT_EQ(server_.bundleRequests, 1);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);

    // A new version downloads and replaces the old one in the cache.
    third->bundle()->Unload(true);
    auto newer = StartAndWait(url_, 8);
    EXPECT_TRUE(newer->bundle());
    EXPECT_FALSE(newer->fromCache());
    EXPECT_EQ(server_.bundleRequests, 2);
    EXPECT_EQ(CachedFiles(), 1);
    EXPECT_FALSE(cache_.Load(url_, 7));
    EXPECT_TRUE(cache_.Load(url_, 8));
    // Another address with the same version is another entry.
    EXPECT_FALSE(cache_.Load(url_ + "2", 8));
}

TEST_F(BundleDownloadTest, FailuresAreLoggedWithTheAddressAndNeverCached) {
    struct Case {
        std::string url;
        std::string error;  // part of the request's error text
    } cases[] = {
        {server_.Url("/missing/weaponsettings"), "404"},
        {server_.Url("/html/weaponsettings"), "not a bundle archive"},
        // Nothing listens on this one.
        {TestAddress("http://127.0.0.81:9/AssetBundles/Android/weaponsettings"), ""},
        {"file:///etc/passwd", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each case, so the line looked for below cannot come from the case before.
        Logging::Memory().Clear();
        // The second attempt uses the same address and version, so a failure that had been cached
        // would show up here.
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto download = StartAndWait(c.url, 1);
            EXPECT_NE(download->error(), "");
            // Where the case gives an empty text, find() returns 0 and this passes for any
            // message; the check above for a non-empty error is then the one that counts.
            EXPECT_NE(download->error().find(c.error), std::string::npos) << download->error();
            EXPECT_FALSE(download->bundle());
            EXPECT_FALSE(download->fromCache());
        }
        EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Error, c.url));
        EXPECT_EQ(CachedFiles(), 0);
    }
    // Each failed attempt asked the server again: nothing was taken from a cache.
    EXPECT_EQ(server_.otherRequests, 4);
    EXPECT_EQ(server_.bundleRequests, 0);
}

TEST_F(BundleDownloadTest, DestroyingARequestAbortsTheStalledTransferAndJoins) {
    HttpFetchLimits slow;
    slow.lowSpeedSeconds = 60;  // the time-out would take a minute: only the abort is quick
    auto download = BundleDownload::Start(server_.Url("/stall/weaponsettings"), 3, cache_, slow);
    // Waits until the handler holds the request, so the destructor below meets a transfer in
    // progress and not one that has yet to connect.
    for (int i = 0; i < 2000 && !server_.stalled; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(server_.stalled);
    EXPECT_FALSE(download->isDone());

    const auto before = std::chrono::steady_clock::now();
    // The destructor has to abort the transfer itself. The 5 s bound lies below both the 20 s
    // stall and the 60 s low-speed limit, so waiting for either of them would fail the test.
    download.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    // Comes after the timing, so it cannot be the server's answer that ended the request.
    server_.Release();
    EXPECT_EQ(CachedFiles(), 0);

    // Cancel() on a live request ends it as a failure, with nothing cached either; a cancel is
    // ours, not a failure of the transfer, and is not logged as one.
    Logging::Memory().Clear();
    auto cancelled = BundleDownload::Start(server_.Url("/stall/weaponsettings"), 3, cache_, slow);
    cancelled->Cancel();
    // Asked without polling: by the time Cancel() returns, the request must have ended.
    EXPECT_TRUE(cancelled->isDone());
    EXPECT_EQ(cancelled->error(), "cancelled");
    EXPECT_FALSE(cancelled->bundle());
    EXPECT_FALSE(Logging::Memory().Contains(Logging::Level::Error, "failed"));
}

TEST_F(BundleDownloadTest, ADamagedCachedCopyIsFetchedAgainAndTheDefaultCacheIsUsable) {
    // Store() reports no error for bytes that are no zip, so it is left to the download to notice
    // the damage when it opens the entry.
    ASSERT_EQ(cache_.Store(url_, 5, "not a zip"), "");
    auto download = StartAndWait(url_, 5);
    ASSERT_TRUE(download->bundle()) << download->error();
    EXPECT_FALSE(download->fromCache());
    EXPECT_EQ(server_.bundleRequests, 1);
    // The good bytes now stand under the same address and version in place of the damaged ones.
    EXPECT_EQ(cache_.Load(url_, 5), server_.bundle);
    download->bundle()->Unload(true);

    // The default cache is set for the whole process and starts out unset. This line holds only
    // while other tests in the program clear it again when they are done.
    EXPECT_FALSE(Caching::ready());
    Caching::SetCacheDirectory(dir_ / "default");
    EXPECT_TRUE(Caching::ready());
    // The "default" folder is new and separate from cache_, so round 0 downloads although cache_
    // already holds version 5, and round 1 opens the copy that round 0 stored.
    for (int round = 0; round < 2; ++round) {
        auto viaDefault = BundleDownload::Start(url_, 5);
        for (int i = 0; i < 2000 && !viaDefault->isDone(); ++i) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(viaDefault->bundle()) << viaDefault->error();
        EXPECT_EQ(viaDefault->fromCache(), round == 1);
        viaDefault->bundle()->Unload(true);
    }
    // One request for the damaged copy and one for round 0.
    EXPECT_EQ(server_.bundleRequests, 2);
    Caching::SetCacheDirectory({});
}

// Whatever the cache directory holds where the bundle should be, the download replaces it with
// the server's bundle and nothing escapes as an exception.
TEST_F(BundleDownloadTest, ACachedEntryThatIsNotTheBundleIsReplacedByADownload) {
    // The archive of other files is a valid zip, so this list alone tells that it is not the
    // bundle.
    const BundleDownload::RequiredFiles required = {"LevelXP.json"};
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& entry)> damage;
    } cases[] = {
        {"a zero-length file", [](const auto& entry) { std::ofstream(entry, std::ios::trunc); }},
        {"a directory",
         [](const auto& entry) {
             // The entry becomes a folder with something in it, which neither a plain remove nor a
             // file renamed over it can clear away.
             std::filesystem::remove(entry);
             std::filesystem::create_directories(entry / "inside");
             std::ofstream(entry / "inside" / "file") << "x";
         }},
        {"bytes that are no archive", [](const auto& entry) { std::ofstream(entry) << "junk"; }},
        {"an archive of other files",
         [](const auto& entry) {
             std::ofstream(entry) << test::MakeZip({{"other.json", "{}"}});
         }},
        {"a file where the address's folder should be",
         [](const auto& entry) {
             // The parent path is now a plain file, so the new copy cannot be written until that
             // file has made way for a folder.
             std::filesystem::remove_all(entry.parent_path());
             std::ofstream(entry.parent_path()) << "x";
         }},
    };
    int version = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The five cases use versions 21 to 25, so no case can open a copy that an earlier one
        // mended.
        ++version;
        ASSERT_EQ(cache_.Store(url_, version, server_.bundle), "");
        const auto entries = CachedPaths();
        // A single path is found because storing a version replaces the one before it; that path
        // is the entry the case then damages.
        ASSERT_EQ(entries.size(), 1u);
        c.damage(entries.front());
        // Taken before the start, so the count below shows exactly one new request whatever the
        // earlier cases used.
        const int requests = server_.bundleRequests;

        auto download = StartAndWait(url_, version, required);
        ASSERT_TRUE(download->bundle()) << download->error();
        EXPECT_FALSE(download->fromCache());
        EXPECT_EQ(server_.bundleRequests, requests + 1);
        EXPECT_EQ(cache_.Load(url_, version), server_.bundle);
        download->bundle()->Unload(true);

        // Mended: the next start opens the cached copy without asking.
        auto again = StartAndWait(url_, version, required);
        EXPECT_TRUE(again->fromCache());
        EXPECT_EQ(server_.bundleRequests, requests + 1);
        ASSERT_TRUE(again->bundle()) << again->error();
        again->bundle()->Unload(true);
    }
}

// A 200 whose body is not the bundle fails the request and leaves nothing cached, so the
// server's mend reaches the next start.
TEST_F(BundleDownloadTest, AnAnswerThatIsNotTheBundleIsNeverCached) {
    const BundleDownload::RequiredFiles required = {"LevelXP.json"};
    const std::string url = server_.Url("/body/weaponsettings");
    const struct {
        const char* name;
        std::string body;
        const char* error;
    } cases[] = {
        {"an empty body", "", "not a bundle archive"},
        {"a page", "<html>Maintenance</html>", "not a bundle archive"},
        {"an archive without the tables", test::MakeZip({{"other.json", "{}"}}),
         "lacks LevelXP.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.SetBody(c.body);
        auto failed = StartAndWait(url, 4, required);
        EXPECT_NE(failed->error().find(c.error), std::string::npos) << failed->error();
        EXPECT_FALSE(failed->bundle());
        EXPECT_EQ(CachedFiles(), 0);

        // The address and the version stay the same, so if the bad answer had been kept, the next
        // start would find it instead of asking again.
        server_.SetBody(server_.bundle);
        const int requests = server_.bodyRequests;
        auto mended = StartAndWait(url, 4, required);
        ASSERT_TRUE(mended->bundle()) << mended->error();
        EXPECT_EQ(server_.bodyRequests, requests + 1);
        mended->bundle()->Unload(true);
        // Every case uses version 4, so the good copy must go, or the next case would open it and
        // never see its bad body.
        ASSERT_EQ(cache_.Remove(url, 4), "");
    }
}

// A data directory under a plain file, or one the user cannot write: one warning naming it, and
// the bundle still arrives, downloaded each time since nothing can keep it.
class UnusableCacheDirectory : public BundleDownloadTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(UnusableCacheDirectory, IsWarnedAboutOnceAndDoneWithout) {
    const bool readOnly = GetParam();
    std::filesystem::path unusable;
    if (readOnly) {
        // root writes anywhere: the case can only be shown to another user.
        if (::geteuid() == 0) GTEST_SKIP() << "root may write in a read-only directory";
        unusable = dir_ / "readonly";
        std::filesystem::create_directories(unusable);
        // Reading and entering stay allowed while creating anything inside does not, so the
        // directory looks usable until the first write.
        std::filesystem::permissions(
            unusable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    } else {
        std::ofstream(dir_ / "plain") << "a file, not a directory";
        // A path that runs through a plain file can be neither opened nor created as a directory.
        unusable = dir_ / "plain" / "bundles";
    }
    Logging::Memory().Clear();
    Caching::SetCacheDirectory(unusable);
    // ready() tells that a directory has been set, not that it can be written.
    EXPECT_TRUE(Caching::ready());
    // Two rounds show both halves of the rule: the second downloads again, yet adds no second
    // warning.
    for (int round = 0; round < 2; ++round) {
        auto download = BundleDownload::Start(url_, 6);
        for (int i = 0; i < 2000 && !download->isDone(); ++i) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(download->bundle()) << download->error();
        EXPECT_FALSE(download->fromCache());
        download->bundle()->Unload(true);
    }
    EXPECT_EQ(server_.bundleRequests, 2);
    int warnings = 0;
    // Whatever is not Info counts, so a logged error would break the total of one just as a
    // repeated warning would.
    for (const auto& line : Logging::Memory().Lines())
        warnings += line.level != Logging::Level::Info;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, unusable.string()));
    // Clears the process-wide setting, so a later test starts without a default cache.
    Caching::SetCacheDirectory({});
    // TempDir removes what it can write in.
    if (readOnly) std::filesystem::permissions(unusable, std::filesystem::perms::owner_all);
}

// false runs the path below a plain file, true the read-only directory.
INSTANTIATE_TEST_SUITE_P(UnderAFileOrReadOnly, UnusableCacheDirectory, ::testing::Bool());

TEST(BundleNames, TheLastPathSegmentNamesTheBundle) {
    EXPECT_EQ(BundleNameOf("http://h:80/AssetBundles/Android/weaponsettings"), "weaponsettings");
    // The query and the fragment are cut off, so ?v=3 does not become part of the name.
    EXPECT_EQ(BundleNameOf("http://h/a/weaponsettings?v=3#x"), "weaponsettings");
    // A slash at the end is skipped; otherwise the last segment, and with it the name, would be
    // empty.
    EXPECT_EQ(BundleNameOf("http://h/a/weaponsettings/"), "weaponsettings");
}

TEST(BundleNames, LoggedAddressesLeaveOutCredentialsAndQueries) {
    // The port and the path stay, which is enough to tell which server and which bundle a log line
    // means.
    EXPECT_EQ(LoggableUrl("http://user:secret@h:8080/a/weaponsettings?token=abc"),
              "http://h:8080/a/weaponsettings");
}

}  // namespace
}  // namespace longshot
