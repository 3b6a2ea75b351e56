// Per-frame vertex data: uploads into a buffer that grows (to twice the need) and is reused after.
#pragma once

#include "platform/backend/gl/gl.h"

#include <vector>

namespace engine::gl {

inline void streamUpload(GLuint buffer, GLsizeiptr& capacity, const std::vector<float>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLsizeiptr bytes = GLsizeiptr(data.size() * sizeof(float));
    if (bytes > capacity) {
        capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.data());
}

} // namespace engine::gl
