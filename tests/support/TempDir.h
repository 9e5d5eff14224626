#pragma once
// A fresh directory for one test (data directories, databases, caches), removed afterwards.
// Lives under $LONGSHOT_TEST_TMP when CTest sets it, else under the system's temp directory.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace longshot::test {

class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("LONGSHOT_TEST_TMP");
        std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
        std::random_device rd;
        std::error_code ec;
        std::filesystem::create_directories(root, ec);
        for (;;) {
            path_ = root / ("longshot-" + std::to_string(rd()) + std::to_string(rd()));
            if (std::filesystem::create_directory(path_, ec)) break;
            // Only a name taken by another test is worth another draw; anything else would
            // fail the same way for ever.
            if (!ec && std::filesystem::exists(path_)) continue;
            std::fprintf(stderr, "TempDir: cannot create %s: %s\n", path_.c_str(),
                         ec ? ec.message().c_str() : "not created");
            std::abort();
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace longshot::test
