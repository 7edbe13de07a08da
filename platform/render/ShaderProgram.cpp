/*
 * Turns two shader bodies into a linked program: Build compiles each stage behind a version
 * header, fixes the attribute slots, links, and only then replaces the program held before. A
 * failure at any step logs the driver's message and leaves the earlier program in use.
 */
#include "platform/render/ShaderProgram.h"

#include <vector>

#include "platform/core/Log.h"

namespace {
std::string Header() {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    // ES fragment shaders have no default float precision, so the header must supply one.
    return "#version 300 es\nprecision highp float;\n";
}

// Returns 0 on failure, after deleting the shader object.
GLuint CompileStage(const std::string& name, GLenum stage, const char* body) {
    const std::string source = Header() + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so an empty log still reads as a valid string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    Log::Error("Shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + log.data());
    glDeleteShader(shader);
    return 0;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
    const GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertexBody);
    const GLuint fs = CompileStage(name, GL_FRAGMENT_SHADER, fragmentBody);
    // Both stages are compiled before this check, so errors in both are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Slots take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kNormal, "a_normal");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kUV, "a_uv");
    glLinkProgram(program);
    // Attached shaders are only marked here; they go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("Shader '" + name + "' does not link: " + log.data());
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

GLint ShaderProgram::Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }
