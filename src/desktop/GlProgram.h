#pragma once
// A linked GLSL 3.30 program with its uniforms looked up by name once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace longshot::desktop {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns the compiler's log.
    std::string Build(const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace longshot::desktop
