/*
 * Turns a pair of GLSL bodies into a linked program: each body gets the header for its platform,
 * is compiled, and the two are linked into the program the object owns. Failures travel back as
 * text, an empty string meaning success, and the shaders and program made so far are deleted on
 * the way out.
 */
#include "platform/backend/gl/shader.h"

#include <vector>

namespace engine::gl {
namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. At least one char is kept, so an object without
    // a log gives an empty string.
    std::vector<char> text(size_t(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 and fills `error` on failure; otherwise the caller owns the shader and must delete it.
GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::string shaderSource(std::string_view body, bool gles) {
    // The version must come before anything else in the source. ES fragment shaders have no
    // default float precision, so the header supplies one.
    std::string head = gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                            : "#version 330 core\n";
    // Restarts the line count, so line numbers in compiler messages match the body and not the
    // header.
    return head + "#line 1\n" + std::string(body);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                                 bool gles) {
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, shaderSource(vertexBody, gles), error);
    if (!vs) return std::string(name) + " vertex shader: " + error;
    GLuint fs = compile(GL_FRAGMENT_SHADER, shaderSource(fragmentBody, gles), error);
    if (!fs) {
        glDeleteShader(vs);
        return std::string(name) + " fragment shader: " + error;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The linked program keeps what it needs; shaders still attached are only marked here and go
    // when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the program is deleted. The id then returns to 0, so the
        // destructor does not delete it a second time.
        std::string message = std::string(name) + " program: " + infoLog(program_, true);
        glDeleteProgram(program_);
        program_ = 0;
        return message;
    }
    return {};
}

} // namespace engine::gl
