#pragma once
// A linked GLSL 3.30 program with its uniforms looked up by name once.
#include <epoxy/gl.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace longshot::desktop {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns the compiler's log. `fragmentDefines` (#define lines)
    // go right after the fragment source's #version line.
    std::string Build(const char* vertexSource, const char* fragmentSource,
                      std::string_view fragmentDefines = {});
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name);

private:
    // Looked up by the caller's literal every draw: no std::string is built for the search.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> uniforms_;
};

}  // namespace longshot::desktop
