#pragma once
// Pictures as PNG files, RGBA rows from the top: screenshots and the picture tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace longshot {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
};

// Empty on success, else why the file could not be written.
std::string WritePng(const std::filesystem::path& file, const RgbaImage& image);
std::optional<RgbaImage> ReadPng(const std::filesystem::path& file);

}  // namespace longshot
