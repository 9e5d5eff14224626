/*
 * Splits loading in two: LoadImage keeps the path and the size, and Pixels later opens the same
 * file, checks it against that size and caches the bytes.
 */
#include "platform/resources/Sprite.h"

#include "platform/log/Log.h"

#include <stb_image.h>

namespace longshot {

std::shared_ptr<Sprite> Sprite::LoadImage(const std::filesystem::path& file, std::string name) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(file.c_str(), &width, &height, &channels)) {
        Debug::LogWarning("Resources: cannot read picture {}: {}", file.string(),
                          stbi_failure_reason());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = width;
    sprite->height = height;
    sprite->file = file;
    return sprite;
}

const std::vector<std::uint8_t>& Sprite::Pixels() const {
    // Pixels filled in directly win over the file. After a failed try decoded_ is still empty and
    // is returned at once, so a picture drawn every frame warns once.
    if (!pixels.empty() || file.empty() || decodeTried_) return pixels.empty() ? decoded_ : pixels;
    decodeTried_ = true;
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds, so a 10 x 5 picture gives 200 bytes.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data || w != width || h != height) {
        Debug::LogWarning("Resources: cannot decode picture {}: {}", file.string(),
                          data ? "its size changed" : stbi_failure_reason());
        if (data) stbi_image_free(data);
        return decoded_;
    }
    decoded_.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return decoded_;
}

}  // namespace longshot
