#pragma once
#include <epoxy/gl.h>

#include <string>

// A linked pair of GLSL shaders. Sources are written without a #version line in the subset
// shared by GLSL 3.30 and GLSL ES 3.00; the right header is put in front for the running
// context. Needs a current OpenGL context for its whole life.
class ShaderProgram {
public:
    // Attribute slots every program uses for mesh vertices.
    static constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUV = 3;

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False (with the compiler's words logged) when a stage fails to compile or link.
    bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody);
    GLuint id() const { return program_; }
    // -1 for a name the program does not use.
    GLint Uniform(const char* name) const;

private:
    GLuint program_ = 0;
};
