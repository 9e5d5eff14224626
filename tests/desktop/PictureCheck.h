#pragma once
// Compares a rendered frame with the picture stored beside the tests (tests/desktop/pictures):
// each channel of each pixel may differ by a little (Mesa versions round differently), and a few
// pixels a thousand may differ more (glyph edges). On a failure the frame and a difference image
// (red where pixels differ, the stored picture dimmed elsewhere) are written to the test
// directory and named in the message. LONGSHOT_UPDATE_PICTURES=1 stores the frame instead; a
// picture not stored yet fails and is written for review.
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace longshot::test {

inline constexpr int kChannelTolerance = 12;
inline constexpr double kOutlierShare = 0.002;

inline std::filesystem::path PicturesDir() {
    return LONGSHOT_PICTURES_DIR;
}

inline std::filesystem::path FailureDir() {
    const char* tmp = std::getenv("LONGSHOT_TEST_TMP");
    std::filesystem::path dir = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "pictures";
    std::filesystem::create_directories(dir);
    return dir;
}

inline ::testing::AssertionResult MatchesPicture(const RgbaImage& frame, const std::string& name) {
    const std::filesystem::path stored = PicturesDir() / (name + ".png");
    const char* update = std::getenv("LONGSHOT_UPDATE_PICTURES");
    if (update && std::string(update) == "1") {
        std::string error = WritePng(stored, frame);
        if (!error.empty()) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess() << "stored " << stored;
    }
    const std::filesystem::path actual = FailureDir() / (name + ".actual.png");
    auto expected = ReadPng(stored);
    if (!expected) {
        WritePng(actual, frame);
        return ::testing::AssertionFailure() << "no stored picture " << stored << "; the frame is "
                                             << actual << " (LONGSHOT_UPDATE_PICTURES=1 stores it)";
    }
    if (expected->width != frame.width || expected->height != frame.height) {
        WritePng(actual, frame);
        return ::testing::AssertionFailure()
               << "the frame is " << frame.width << "x" << frame.height << ", " << stored << " is "
               << expected->width << "x" << expected->height << "; the frame is " << actual;
    }
    RgbaImage diff = *expected;
    std::size_t outliers = 0;
    int worst = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); i += 4) {
        int delta = 0;
        for (std::size_t c = 0; c < 3; ++c)
            delta = std::max(delta, std::abs(int(frame.pixels[i + c]) - int(expected->pixels[i + c])));
        worst = std::max(worst, delta);
        const bool off = delta > kChannelTolerance;
        outliers += off;
        for (std::size_t c = 0; c < 3; ++c)
            diff.pixels[i + c] = off ? (c == 0 ? 255 : 0) : static_cast<std::uint8_t>(expected->pixels[i + c] / 4);
        diff.pixels[i + 3] = 255;
    }
    const auto allowed = static_cast<std::size_t>(kOutlierShare * frame.width * frame.height);
    if (outliers <= allowed) return ::testing::AssertionSuccess();
    const std::filesystem::path difference = FailureDir() / (name + ".diff.png");
    WritePng(actual, frame);
    WritePng(difference, diff);
    return ::testing::AssertionFailure()
           << outliers << " pixels differ from " << stored << " by more than " << kChannelTolerance
           << " (at most " << allowed << " may; the largest difference is " << worst
           << "); the frame is " << actual << ", the difference " << difference;
}

}  // namespace longshot::test
