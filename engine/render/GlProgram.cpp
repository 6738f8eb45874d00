/*
 * Builds one GL program out of two shader sources and keeps its id until destruction. Build
 * compiles the vertex shader, then the fragment shader, then links; the first step that fails puts
 * the driver's log into the error text and deletes what the attempt had created. Use and Uniform
 * work on the id Build stored, so they belong after a Build that returned true.
 */
#include "engine/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <vector>

namespace engine {

namespace {

// GL counts the closing zero in the length and reports 0 when there is no log. The buffer
// therefore has at least one zeroed char, and reading it as a C string is valid in both cases.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, with the shader already deleted and its log in `log`; on success `log` is
// left alone and the caller owns the shader.
GLuint Compile(GLenum kind, const char* source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

bool GlProgram::Build(std::string_view label, const char* vertex_source,
                      const char* fragment_source, std::string& error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex_source, log);
    if (vs == 0) {
        error = "GlRenderer: the " + std::string(label) + " vertex shader does not compile: " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment_source, log);
    if (fs == 0) {
        // The vertex shader did compile, so it has to be released here.
        glDeleteShader(vs);
        error =
            "GlRenderer: the " + std::string(label) + " fragment shader does not compile: " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Both are still attached, so this only marks them: GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(id_, static_cast<GLsizei>(text.size()), nullptr, text.data());
        error = "GlRenderer: the " + std::string(label) + " shaders do not link: " + text.data();
        glDeleteProgram(id_);
        // Back to 0 so that the destructor does not delete the same id again.
        id_ = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

}  // namespace engine
