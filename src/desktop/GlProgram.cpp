/*
 * Turns GLSL sources into a linked OpenGL program and answers uniform lookups from a cache. Build
 * has to succeed, which it tells by an empty result, before Use or Uniform makes sense. The GL
 * context must be current for all of it, the destructor included.
 */
#include "desktop/GlProgram.h"

#include <vector>

namespace longshot::desktop {
namespace {

std::string Log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // A length of 0 still gets one zero byte, so text.data() is a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum type, std::string_view source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.data();
    // The length goes along because a string_view need not end in a zero.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = Log(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string GlProgram::Build(const char* vertexSource, const char* fragmentSource,
                             std::string_view fragmentDefines) {
    std::string error;
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return "vertex shader: " + error;
    std::string fragmentText = fragmentSource;
    if (!fragmentDefines.empty()) {
        // GLSL wants #version ahead of other code, so the defines go in after the first line
        // break; with no break they go at the end.
        const std::size_t afterVersion = fragmentText.find('\n');
        fragmentText.insert(afterVersion == std::string::npos ? fragmentText.size() : afterVersion + 1,
                            fragmentDefines);
    }
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentText, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return "fragment shader: " + error;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Deleting only flags an attached shader; it lives on until the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) return "link: " + Log(program_, true);
    return {};
}

GLint GlProgram::Uniform(const char* name) {
    auto found = uniforms_.find(std::string_view(name));
    if (found != uniforms_.end()) return found->second;
    GLint location = glGetUniformLocation(program_, name);
    // A name the program lacks gives -1, which is cached too; glUniform calls ignore that
    // location.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace longshot::desktop
