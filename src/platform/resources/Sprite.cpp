#include "platform/resources/Sprite.h"

#include "platform/log/Log.h"

#include <stb_image.h>

namespace longshot {

std::shared_ptr<Sprite> Sprite::LoadImage(const std::filesystem::path& file, std::string name) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Debug::LogWarning("Resources: cannot read picture {}: {}", file.string(),
                          stbi_failure_reason());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = width;
    sprite->height = height;
    sprite->pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return sprite;
}

}  // namespace longshot
