/*
 * Draws a list of UI triangles over the bound target, in window pixels, with a texture and clip
 * rectangle per command. Init has to succeed first, since Draw relies on its program, vertex array
 * and white texel. Draw uploads the whole list, then walks the commands in order, so later ones
 * blend over earlier ones. TextureFor keeps a GL copy of each texture between frames, stamped with
 * the frame counter by which Evict finds the copies no longer drawn.
 */
#include "engine/render/GlUiPass.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

const char* const kUiVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

const char* const kUiFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Uploads not drawn for this many frames are freed (a texture that went away).
constexpr std::uint64_t kEvictAfterFrames = 120;

// Two floats of position, two of uv and four of colour leave no room for padding, so the vertex
// array can go to GL as raw bytes.
static_assert(sizeof(UiVertex) == 8 * sizeof(float), "UiVertex is uploaded as it is");

}  // namespace

GlUiPass::~GlUiPass() {
    for (auto& [texture, upload] : uploads_by_texture_) {
        glDeleteTextures(1, &upload.texture);
    }
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vao_);
}

bool GlUiPass::Init(std::string& error) {
    if (!program_.Build("UI", kUiVertexShader, kUiFragmentShader, error)) {
        return false;
    }
    u_projection_ = program_.Uniform("u_projection");
    u_texture_ = program_.Uniform("u_texture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, pos_px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    // The index buffer binding is stored in the vertex array, so it is made while that is bound,
    // and Draw gets it back by binding `vao_` alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);

    // Plain-colour commands sample one white texel, so one shader serves both kinds.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with just level 0 the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Gives the GL texture to bind for a command, uploading when there is no copy yet or the copy is
// out of date. A null texture, an empty one or one with too few bytes draws as plain colour
// through the white texel.
unsigned int GlUiPass::TextureFor(const UiTexture* texture) {
    // Four bytes per texel: 64 by 32 needs 8192. A shorter array would make glTexImage2D read past
    // its end.
    const auto expected = static_cast<std::size_t>(texture == nullptr ? 0 : texture->width) *
                          static_cast<std::size_t>(texture == nullptr ? 0 : texture->height) * 4U;
    if (texture == nullptr || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < expected) {
        return white_;
    }
    Upload& u = uploads_by_texture_[texture];
    // Stamped on a cache hit too, or a texture that never changes would be evicted while still on
    // screen.
    u.last_frame = frame_;
    // The map key is just an address, which a new texture may take over from a dead one. Comparing
    // the pixel pointer and size as well as the version catches more of those cases.
    if (u.texture != 0 && u.version == texture->version && u.pixels == texture->rgba.data() &&
        u.width == texture->width && u.height == texture->height) {
        return u.texture;
    }
    if (u.texture == 0) {
        // A changed texture keeps its GL name and has its store replaced, so there is no old copy
        // to free.
        glGenTextures(1, &u.texture);
    }
    glBindTexture(GL_TEXTURE_2D, u.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // UiTexture rows run from the bottom up, as GL expects: uv (0, 0) is the bottom-left texel.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    u.version = texture->version;
    u.pixels = texture->rgba.data();
    u.width = texture->width;
    u.height = texture->height;
    ++uploads_;
    return u.texture;
}

// A copy last drawn in frame 10 survives up to frame 130 and is freed in frame 131. Erasing
// returns the next iterator, so the loop advances by hand only when it keeps an entry.
void GlUiPass::Evict() {
    for (auto it = uploads_by_texture_.begin(); it != uploads_by_texture_.end();) {
        if (frame_ - it->second.last_frame > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = uploads_by_texture_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlUiPass::Draw(const UiDrawList& list, Vec2 size_px, RenderStats& stats) {
    // Counted before the empty-list return, so that copies still age and are freed while no UI is
    // shown.
    ++frame_;
    Evict();
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) {
        return;
    }
    const int uploads_before = uploads_;
    program_.Use();
    // The origin is the bottom-left corner: on an 800 by 600 target the point (400, 300) lands at
    // the centre, (0, 0) in clip space.
    const Mat4 projection = glm::ortho(0.0F, size_px.x, 0.0F, size_px.y, -1.0F, 1.0F);
    glUniformMatrix4fv(u_projection_, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(u_texture_, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao_);
    // Unlike the index buffer, the array buffer binding is not part of the vertex array, so it is
    // set again before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    // Command order alone decides what is on top.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so an opaque target stays opaque: 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiDrawCommand& cmd : list.commands) {
        const std::size_t end = static_cast<std::size_t>(cmd.first_index) + cmd.index_count;
        // A range that is empty or runs past the uploaded indices is skipped and not counted in
        // the stats.
        if (cmd.index_count == 0 || end > list.indices.size()) {
            continue;
        }
        // A negative clip width means no clipping.
        if (cmd.clip_px.z < 0.0F) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            // The edges round outwards so that partly covered pixels stay: x 10.4 with width 20.2
            // ends at 30.6, giving pixels 10 to 31 and w = 21.
            const auto x = static_cast<GLint>(std::floor(cmd.clip_px.x));
            const auto y = static_cast<GLint>(std::floor(cmd.clip_px.y));
            const auto w = static_cast<GLsizei>(std::ceil(cmd.clip_px.x + cmd.clip_px.z)) - x;
            const auto h = static_cast<GLsizei>(std::ceil(cmd.clip_px.y + cmd.clip_px.w)) - y;
            // GL rejects a negative size and would keep the previous rectangle, so it becomes 0,
            // which hides the command.
            glScissor(x, y, w > 0 ? w : 0, h > 0 ? h : 0);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(cmd.texture));
        // With an index buffer bound, the last argument is a byte offset: index 6 starts at byte
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.index_count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(cmd.first_index * sizeof(std::uint32_t)));
        stats.ui_triangles += static_cast<int>(cmd.index_count / 3);
        ++stats.draw_calls;
    }
    // `uploads_` is a running total, so the difference is what this call uploaded.
    stats.ui_texture_uploads += uploads_ - uploads_before;
    // glClear obeys the scissor and the depth mask, so neither is left set for the code that runs
    // next.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
