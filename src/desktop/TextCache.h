#pragma once
// Texts drawn by SDL2_ttf into textures, white on clear so the widget's colour tints them, kept
// while they are drawn and let go some frames after they were last used.
#include <epoxy/gl.h>

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace longshot::desktop {

struct TextTexture {
    GLuint texture = 0;
    int width = 0;  // pixels
    int height = 0;
};

class TextCache {
public:
    TextCache(std::string regularFont, std::string boldFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Empty when the regular font cannot be used; lastError says which file and why (the caller
    // logs it once as a warning).
    bool ready() const { return !regular_.empty(); }
    const std::string& lastError() const { return error_; }

    // The text at that pixel size, wrapped at wrapWidth pixels (0: only at line breaks), its
    // lines aligned 0 left, 1 centre, 2 right; smaller where a word is wider than the line.
    const TextTexture* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                           int align);
    // Frees what was not used for a while; called once a frame.
    void EndFrame();

private:
    TTF_Font* Font(int pixelSize, bool bold);
    // The largest size up to pixelSize at which no word of the text is wider than wrapWidth.
    int FittingSize(const std::string& text, int pixelSize, bool bold, int wrapWidth);

    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        TextTexture made;
        std::uint64_t lastUsed = 0;
    };
    std::string regular_, bold_, error_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace longshot::desktop
