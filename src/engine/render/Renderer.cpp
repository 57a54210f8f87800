/*
 * Takes a frame from the first clear to the final counts. Between BeginCamera and EndCamera the
 * Painter merely gathers items in m_List; EndCamera uploads them and draws them batch by batch.
 * Blit draws a full-screen pass at once and shares BindTarget and UseMaterial with the camera
 * passes. m_InCamera keeps the two kinds of pass apart, and m_TargetArea and m_ScissorBox record
 * what GL was last told about the target.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/Log.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderProperty.h"

namespace Engine {
namespace {

// Looked up once at start-up, so that finding a uniform while drawing compares integers instead of
// names.
const int ViewProjectionId = ShaderProperty::Id("_ViewProjection");
const int TimeId = ShaderProperty::Id("_Time");
const int TexelSizeId = ShaderProperty::Id("_MainTex_TexelSize");

// Records the layout into the bound vertex array, reading from the buffer bound to GL_ARRAY_BUFFER
// at the time, so both must be bound first. The attribute numbers have to match the inputs of the
// vertex shaders.
void DescribeVertex() {
    constexpr GLsizei stride = sizeof(Vertex);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, Local)));
    glEnableVertexAttribArray(2);
    // Normalized: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, Rgba)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, Shape)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, Softness)));
    glEnableVertexAttribArray(5);
    // The integer variant, so the shader gets whole numbers. It reads two bytes, Kind's first one
    // and the one after it.
    glVertexAttribIPointer(5, 2, GL_UNSIGNED_BYTE, stride, at(offsetof(Vertex, Kind)));
}

void SetBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // The source is added unscaled, so shaders must output colours already multiplied by alpha:
    // half-transparent white is (0.5, 0.5, 0.5, 0.5) and lets half of the background through.
    glBlendFunc(GL_ONE, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(const ShaderLibrary& shaders) {
    std::shared_ptr<Material> sprite = shaders.CreateMaterial("Sprite");
    std::shared_ptr<Material> copy = shaders.CreateMaterial("Blit");
    // Submit and the accessors dereference these materials unchecked, so a Renderer is not made
    // without both.
    if (!sprite || !copy) {
        Log::Error("Renderer: cannot draw without the \"Sprite\" and \"Blit\" shaders");
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(sprite), std::move(copy)));
}

Renderer::Renderer(std::shared_ptr<Material> sprite, std::shared_ptr<Material> copy)
    : m_DefaultMaterial(std::move(sprite)),
      m_CopyMaterial(std::move(copy)),
      m_White(Texture::FromImage(Image::Blank(1, 1, Color::White()), false)),
      m_Painter(m_List) {
    glGenVertexArrays(1, &m_VertexArray);
    glGenVertexArrays(1, &m_EmptyVertexArray);
    glGenBuffers(1, &m_VertexBuffer);
    glGenBuffers(1, &m_IndexBuffer);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    // This binding is stored in the vertex array, unlike that of GL_ARRAY_BUFFER, and comes back
    // whenever the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    DescribeVertex();
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &m_VertexBuffer);
    glDeleteBuffers(1, &m_IndexBuffer);
    glDeleteVertexArrays(1, &m_VertexArray);
    glDeleteVertexArrays(1, &m_EmptyVertexArray);
}

void Renderer::BeginFrame(Vec2 drawableSize, Rect view, double time) {
    m_Stats = {};
    m_View = view;
    m_Time = static_cast<float>(time);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor box, and the bars lie outside the view, so the test is off until
    // the whole screen is cleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, static_cast<GLsizei>(drawableSize.x), static_cast<GLsizei>(drawableSize.y));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

void Renderer::BindTarget(RenderTexture* target) {
    m_TargetArea = target
                       ? Rect{0, 0, static_cast<float>(target->Width()), static_cast<float>(target->Height())}
                       : m_View;
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->Framebuffer() : 0);
    glViewport(static_cast<GLint>(m_TargetArea.x), static_cast<GLint>(m_TargetArea.y),
               static_cast<GLsizei>(m_TargetArea.width), static_cast<GLsizei>(m_TargetArea.height));
    // No box computed in Scissor has a negative size, so this one matches none and forces the next
    // call through to GL.
    m_ScissorBox = {-1, -1, -1, -1};
    Scissor(std::nullopt);
}

void Renderer::Scissor(const std::optional<Rect>& clip) {
    const Rect& area = m_TargetArea;
    Rect cut = clip ? *clip : Rect{0, 0, area.width, area.height};
    // Edges round to the nearest pixel edge, so clips that meet neither overlap nor leave a gap; the
    // target's own edges (the letterbox in the drawable) bound them.
    auto edge = [](float origin, float at, float size) {
        // `at` is relative to the target and `origin` moves it into the framebuffer. With a view
        // at x = 100 and 800 wide, 10.4 gives 110, and -20 is held at 100.
        return static_cast<int>(origin + std::clamp(std::round(at), 0.0f, size));
    };
    int x0 = edge(area.x, cut.x, area.width), x1 = edge(area.x, cut.x + cut.width, area.width);
    int y0 = edge(area.y, cut.y, area.height), y1 = edge(area.y, cut.y + cut.height, area.height);
    // GL rejects a negative width or height; a clip turned inside out becomes an empty box
    // instead.
    std::array<int, 4> box{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (box == m_ScissorBox) return;
    m_ScissorBox = box;
    glScissor(box[0], box[1], box[2], box[3]);
}

void Renderer::BeginCamera(const OrthoCamera& camera, RenderTexture* target) {
    if (m_InCamera) {
        Log::Error("Renderer: a camera pass began inside another; the first is drawn now");
        // Has to come before BindTarget: EndCamera draws into whatever is bound, which is still
        // the first pass's target.
        EndCamera();
    }
    BindTarget(target);
    float width = target ? static_cast<float>(target->Width()) : m_View.width;
    float height = target ? static_cast<float>(target->Height()) : m_View.height;
    // A target without height gets an aspect of 1 instead of a division by zero.
    m_ViewProjection = camera.ViewProjection(height > 0 ? width / height : 1);
    m_Painter.SetWorldPerPixel(camera.WorldPerPixel(std::max(height, 1.0f)));
    if (camera.ClearBackground) {
        Color c = camera.Background;
        // Multiplied by alpha to suit the blending: red at alpha 0.5 clears to (0.5, 0, 0, 0.5).
        glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        // BindTarget has just set the scissor box to the full target, so clearing the view leaves
        // the bars alone.
        glClear(GL_COLOR_BUFFER_BIT);
    }
    m_List.Clear();
    m_InCamera = true;
    ++m_Stats.Passes;
}

void Renderer::EndCamera() {
    if (!m_InCamera) return;
    m_InCamera = false;
    m_List.Build();
    m_Stats.Items += m_List.ItemCount();
    m_Stats.Vertices += static_cast<int>(m_List.Vertices().size());
    // An empty pass ends here, already counted and with its background cleared.
    if (m_List.Batches().empty()) return;
    // Must precede the index upload, since GL_ELEMENT_ARRAY_BUFFER means the buffer of the bound
    // vertex array.
    glBindVertexArray(m_VertexArray);
    auto vertices = m_List.Vertices();
    auto indices = m_List.Indices();
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    // Replacing the whole store lets the driver supply fresh memory instead of waiting for earlier
    // draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    for (const DrawBatch& batch : m_List.Batches()) Submit(batch);
    // The last batch may have been clipped; what follows on this target should not inherit its
    // box.
    Scissor(std::nullopt);
    glBindVertexArray(0);
}

void Renderer::UseMaterial(const Material& material) {
    const Shader& shader = material.GetShader();
    // Comes first because glUniform writes to the program in use. Uniforms the shader lacks have
    // location -1 and are skipped.
    glUseProgram(shader.Program());
    SetBlend(shader.Blend());
    if (int location = shader.Location(ViewProjectionId); location >= 0)
        glUniformMatrix4fv(location, 1, GL_FALSE, m_ViewProjection.m);
    if (int location = shader.Location(TimeId); location >= 0) glUniform1f(location, m_Time);
    material.Apply(*m_White);
}

void Renderer::Submit(const DrawBatch& batch) {
    Scissor(batch.Clip);
    UseMaterial(batch.BatchMaterial ? *batch.BatchMaterial : *m_DefaultMaterial);
    for (int i = 0; i < DrawBatch::MaxTextures; ++i) {
        // Slots the batch leaves free get the white texture, so no sampler sees a picture left
        // over from an earlier batch.
        const Texture* texture =
            i < batch.TextureCount ? batch.Textures[static_cast<size_t>(i)] : m_White.get();
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, texture->Handle());
    }
    // GL wants the start in bytes: first index 6 is offset 24.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<size_t>(batch.FirstIndex) * sizeof(std::uint32_t)));
    ++m_Stats.DrawCalls;
}

void Renderer::Blit(const Texture& source, RenderTexture* destination, const Material& material) {
    // Binding another target here would send the open pass's shapes there, as EndCamera does not
    // bind its own again.
    if (m_InCamera) {
        Log::Error("Renderer: a full-screen pass cannot run inside a camera pass");
        return;
    }
    BindTarget(destination);
    // This array has no attributes enabled, so the material's vertex stage must place the three
    // vertices by itself, from gl_VertexID for instance.
    glBindVertexArray(m_EmptyVertexArray);
    UseMaterial(material);
    if (int location = material.GetShader().Location(TexelSizeId); location >= 0) {
        auto w = static_cast<float>(source.Width()), h = static_cast<float>(source.Height());
        // A 200 by 100 source gives (0.005, 0.01, 200, 100).
        glUniform4f(location, 1 / w, 1 / h, w, h);
    }
    // Shader::ReadUniforms points "_MainTex" at unit 0. Binding after UseMaterial gives the source
    // the last word on that unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.Handle());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++m_Stats.DrawCalls;
    ++m_Stats.Passes;
}

void Renderer::EndFrame() {
    if (m_InCamera) {
        Log::Error("Renderer: the frame ended inside a camera pass; it is drawn now");
        // Closed before the error check and the copy of the counts, so that both include this
        // pass.
        EndCamera();
    }
    ReportGlErrors();
    m_LastStats = m_Stats;
}

void Renderer::ReportGlErrors() {
    if (GLenum error = glGetError(); error != GL_NO_ERROR)
        Log::Error("Renderer: GL error {0:#x} in this frame", error);
}

Image Renderer::CaptureView() const {
    auto w = static_cast<int>(m_View.width), h = static_cast<int>(m_View.height);
    Image image = Image::Blank(w, h);
    std::vector<std::uint8_t> rows(image.Pixels.size());
    // The last pass may have left a render texture bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(m_View.x), static_cast<GLint>(m_View.y), w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                 rows.data());
    // GL reads bottom row first; the image keeps the top row first.
    size_t stride = static_cast<size_t>(w) * 4;
    // With 3 rows, image row 0 takes row 2 as GL delivered it.
    for (int y = 0; y < h; ++y)
        std::memcpy(&image.Pixels[static_cast<size_t>(y) * stride],
                    &rows[static_cast<size_t>(h - 1 - y) * stride], stride);
    // Byte 3 of a pixel is its alpha. Blending can leave it below 255, which would make the
    // picture see-through.
    for (size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
    return image;
}

}  // namespace Engine
