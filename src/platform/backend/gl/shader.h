// Shader programs. Sources are written once in the common part of GLSL 3.30 and GLSL ES 3.00; only
// the first lines differ, so the same renderer runs on a desktop GL 3.3 core context and on GLES 3.0.
#pragma once

#include "platform/backend/gl/gl.h"

#include <string>
#include <string_view>

namespace engine::gl {

// "#version 330 core" or "#version 300 es" with default precisions, then the body.
std::string shaderSource(std::string_view body, bool gles);

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Empty on success, else the compiler's or linker's message naming the program.
    std::string build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, bool gles);
    GLuint id() const { return program_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void use() const { glUseProgram(program_); }

private:
    GLuint program_ = 0;
};

} // namespace engine::gl
