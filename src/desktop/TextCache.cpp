#include "desktop/TextCache.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace longshot::desktop {
namespace {

// A text not drawn for this many frames is dropped (a counter that changes every second would
// otherwise pile up textures).
constexpr std::uint64_t kKeepFrames = 90;

bool Readable(const std::string& file) {
    return !file.empty() && std::ifstream(file).good();
}

// The text's words, split at spaces and line breaks.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Wrapping breaks a word wider than its line inside it ("КАМУФ" over "ЛЯЖ" on a narrow button):
// we draw the text smaller instead, down to this share of its size, so every word stays whole.
constexpr int kSmallestShareInTenths = 6;

}  // namespace

int TextCache::FittingSize(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    if (wrapWidth <= 0) return pixelSize;
    const std::vector<std::string> words = Words(text);
    const int smallest = std::max(1, pixelSize * kSmallestShareInTenths / 10);
    int size = pixelSize;
    for (; size > smallest; --size) {
        TTF_Font* font = Font(size, bold);
        if (!font) return pixelSize;
        bool fits = true;
        for (const std::string& word : words) {
            int width = 0, height = 0;
            if (TTF_SizeUTF8(font, word.c_str(), &width, &height) == 0 && width > wrapWidth) {
                fits = false;
                break;
            }
        }
        if (fits) break;
    }
    return size;
}

TextCache::TextCache(std::string regularFont, std::string boldFont) {
    // Tried once here, so that the player's log names a bad file when the window opens rather
    // than at the first text drawn.
    const auto problem = [](const std::string& file) -> std::string {
        if (!Readable(file)) return "font file '" + file + "' cannot be read";
        TTF_Font* probe = TTF_OpenFont(file.c_str(), 12);
        if (!probe) return "font file '" + file + "' holds no font (" + TTF_GetError() + ")";
        TTF_CloseFont(probe);
        return {};
    };
    const std::string regular = problem(regularFont);
    const std::string bold = problem(boldFont);
    if (!regular.empty()) {
        error_ = regular + ": texts are not drawn";
        if (!bold.empty()) error_ += "; " + bold;
        return;
    }
    regular_ = std::move(regularFont);
    if (!bold.empty()) {
        error_ = bold + ": bold texts are drawn in the regular font";
        bold_ = regular_;
    } else {
        bold_ = std::move(boldFont);
    }
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.made.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    auto [at, added] = fonts_.try_emplace({pixelSize, bold}, nullptr);
    // A failed open stays in the map as null, so the same size and weight is not tried again on
    // every draw.
    if (added) {
        at->second = TTF_OpenFont((bold ? bold_ : regular_).c_str(), pixelSize);
        if (!at->second) error_ = TTF_GetError();
        if (at->second) TTF_SetFontHinting(at->second, TTF_HINTING_LIGHT);
    }
    return at->second;
}

const TextTexture* TextCache::Get(const std::string& text, int pixelSize, bool bold,
                                  int wrapWidth, int align) {
    if (!ready() || text.empty() || pixelSize <= 0) return nullptr;
    Key key{text, pixelSize, bold, wrapWidth, align};
    if (auto found = entries_.find(key); found != entries_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.made;
    }
    TTF_Font* font = Font(FittingSize(text, pixelSize, bold, wrapWidth), bold);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface) return nullptr;
    // Bytes R, G, B, A in memory, as GL_RGBA reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    Entry entry;
    entry.lastUsed = frame_;
    entry.made.width = rgba->w;
    entry.made.height = rgba->h;
    glGenTextures(1, &entry.made.texture);
    glBindTexture(GL_TEXTURE_2D, entry.made.texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    auto [at, added] = entries_.emplace(std::move(key), entry);
    return &at->second.made;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 survives at frame_ 100 (difference 90) and goes at 101.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.made.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace longshot::desktop
