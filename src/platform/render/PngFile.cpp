/*
 * Writes and reads RGBA pictures through stb, reporting failure as a message or as nullopt.
 */
#include "platform/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace longshot {

std::string WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    // The encoder trusts the dimensions, so a shorter buffer would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return "the picture is empty";
    // stb reports only that it failed; clearing errno keeps an older error out of the message.
    errno = 0;
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4))
        return "cannot write " + file.string() + (errno ? std::string(": ") + std::strerror(errno) : "");
    return {};
}

std::optional<RgbaImage> ReadPng(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The last argument makes stb convert to four channels, whatever the file holds.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    RgbaImage image{width, height, {pixels, pixels + static_cast<std::size_t>(width) * height * 4}};
    stbi_image_free(pixels);
    return image;
}

}  // namespace longshot
