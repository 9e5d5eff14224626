#pragma once
// A picture for the widgets: RGBA pixels, 8 bits a channel, rows from the top. Loaded from PNG
// by Resources::Load<Sprite>("GUI/...").
#include "platform/resources/Resources.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace longshot {

struct Sprite {
    std::string name;  // the resource name it was loaded by
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4; empty for a loaded, undecoded file
    std::filesystem::path file;        // the PNG it was loaded from, if any

    // Null, with a warning naming the file, for a file stb_image does not take for a picture.
    // Only the header is read: the pixels are decoded when first drawn (Pixels), so a headless
    // run that loads every picture of its scenes pays for none of them.
    static std::shared_ptr<Sprite> LoadImage(const std::filesystem::path& file, std::string name);

    // The pixels, decoded from the file on first use; empty (with a warning) when the file
    // cannot be decoded.
    const std::vector<std::uint8_t>& Pixels() const;

private:
    mutable std::vector<std::uint8_t> decoded_;
    mutable bool decodeTried_ = false;
};

template <>
struct ResourceLoader<Sprite> {
    static constexpr std::array<std::string_view, 1> extensions{".png"};
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, std::string name) {
        return Sprite::LoadImage(file, std::move(name));
    }
};

}  // namespace longshot
