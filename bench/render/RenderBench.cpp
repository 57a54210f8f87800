// One busy frame: 2000 sprites of one texture and 50 lines of text, drawn headless with the offscreen
// driver. Reports draw calls, heap allocations per frame (zero in steady play) and time per frame: "CPU"
// is the game thread's own time, "Time" the wall clock including the software rasteriser.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdint>

#include "common/AllocationCounter.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLibrary.h"

namespace Engine {
namespace {

struct Scene {
    std::unique_ptr<Window> View;
    std::unique_ptr<ShaderLibrary> Shaders;
    std::unique_ptr<Renderer> Draw;
    std::unique_ptr<Font> Text;
    Sprite Picture;

    Scene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        View = Window::Open(WindowSettings::Exact(540, 960));
        if (!View) return;
        Shaders = std::make_unique<ShaderLibrary>();
        Shaders->LoadFolder(PINFALL_SOURCE_ASSET_DIR "/GameMain/Shaders");
        Draw = Renderer::Create(*Shaders);
        Text = Font::LoadDefault(PINFALL_SOURCE_ASSET_DIR, 48);
        Image image = Image::Blank(64, 64, {1, 0.6f, 0.2f, 1});
        Picture = Sprite{Texture::FromImage(image), {}, {0.5f, 0.5f}, 200, {}};
    }

    void Frame() {
        const ViewLayout& layout = View->Layout();
        Draw->BeginFrame(layout.DrawableSize, layout.View, 0);
        OrthoCamera camera;
        Draw->BeginCamera(camera);
        Painter& p = Draw->Draw();
        for (int i = 0; i < 2000; ++i) {
            Vec3 at{static_cast<float>(i % 40) * 0.07f - 1.4f, static_cast<float>(i / 40) * 0.2f - 4.9f, 0};
            p.DrawSprite(Mat4::TRS(at, Quat::FromZ(static_cast<float>(i)), Vec3::One()), Picture,
                         Color::White(), {i % 4, static_cast<float>(i % 5)});
        }
        TextStyle style;
        style.Size = 0.25f;
        style.Tint = Color::Black();
        for (int i = 0; i < 50; ++i)
            p.DrawText(Mat4::TRS({0, static_cast<float>(i) * 0.19f - 4.7f, 0}, {}, Vec3::One()), *Text,
                       "第1关 Level 1", style, {5, 0});
        Draw->EndCamera();
        Draw->EndFrame();
    }
};

void Frame2000SpritesAnd50Texts(benchmark::State& state) {
    static Scene scene;
    if (!scene.Draw || !scene.Text) {
        state.SkipWithError("no offscreen GL ES 3.0 renderer");
        return;
    }
    scene.Frame();  // the first frame rasterises the glyphs and sizes the buffers
    glFinish();
    const std::uint64_t allocations = Bench::AllocationCount(), own = Bench::ProgramAllocationCount();
    {
        const Bench::AllocationTrace trace;
        for (auto _ : state) {
            scene.Frame();
            glFinish();
        }
    }
    // Read before the counters below, whose map allocates.
    const std::uint64_t made = Bench::AllocationCount() - allocations;
    const std::uint64_t madeHere = Bench::ProgramAllocationCount() - own;
    const RenderStats& stats = scene.Draw->FrameStats();
    state.counters["DrawCalls"] = stats.DrawCalls;
    state.counters["Items"] = stats.Items;
    state.counters["AllocsPerFrame"] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
    // The rest are the GL driver's own.
    state.counters["GameAllocsPerFrame"] = static_cast<double>(madeHere) / static_cast<double>(state.iterations());
}
BENCHMARK(Frame2000SpritesAnd50Texts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine

BENCHMARK_MAIN();
