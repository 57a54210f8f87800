// Whole frames of a busy level drawn through the WindowDriver with the offscreen driver: 1500 shapes,
// 300 sprites, 40 texts and 20 ropes under two cameras (one through a full-screen pass), 100 of them moved
// by drawn poses. Reports the heap allocations one warm frame makes (the goal is none) and time per
// frame: "CPU" is the game thread's own time, "Time" the wall clock including the software rasteriser.
#include <benchmark/benchmark.h>

#include "common/OffscreenFrames.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/ShapeRenderer.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/render/scene/TextRenderer.h"

namespace Engine {
namespace {

// Every tenth object drawn a little to the right of where it is simulated.
class EveryTenth : public IDrawnPoseSource {
public:
    explicit EveryTenth(World& world) : m_World(world) {}
    void CollectDrawnPoses(float, std::vector<DrawnPose>& out) override {
        const auto& roots = m_World.Roots();
        for (size_t i = 0; i < roots.size(); i += 10) {
            const Transform& t = roots[i]->GetTransform();
            out.push_back({&t, t.Position() + Vec3{0.01f, 0, 0}, t.Rotation()});
        }
    }

private:
    World& m_World;
};

struct Level {
    World Scene;
    std::unique_ptr<WindowDriver> Driver;
    std::unique_ptr<EveryTenth> Poses;

    Level() {
        Driver = Bench::OpenOffscreenWindow(Scene);
        if (!Driver) return;
        Build();
        Poses = std::make_unique<EveryTenth>(Scene);
        Driver->GetRenderSystem().SetDrawnPoseSource(Poses.get());
    }
    ~Level() {
        if (Driver) Driver->GetRenderSystem().SetDrawnPoseSource(nullptr);
    }

    SceneObject& At(const char* name, int i, int columns) {
        SceneObject& o = Scene.CreateObject(name);
        o.GetTransform().SetPosition({static_cast<float>(i % columns) * 0.1f - 2.5f,
                                      static_cast<float>(i / columns) * 0.2f - 4.5f, 0});
        return o;
    }

    void Build() {
        Scene.CreateObject("Camera").AddComponent<Camera>().SetOrthographicSize(4.8f);
        Camera& fluid = Scene.CreateObject("FluidCamera").AddComponent<Camera>();
        fluid.SetOrthographicSize(4.8f);
        fluid.SetDepth(1);
        fluid.SetClearBackground(false);
        fluid.SetCullingMask(1u << 4);
        fluid.SetPassShaders({"Blit"});
        for (int i = 0; i < 1500; ++i) {
            auto& shape = At("Shape", i, 50).AddComponent<ShapeRenderer>();
            shape.SetKind(i % 2 ? ShapeKind::Circle : ShapeKind::RoundedRect);
            shape.SetSize({0.08f, 0.08f});
            shape.SetRadius(0.04f);
            shape.SetStyle(ShapeStyle::Outlined({1, 0.5f, 0.2f, 1}, Color::Black(), 0.01f));
            shape.SetSortingOrder(i % 3);
            if (i % 5 == 0) shape.Owner().SetLayer(4);
        }
        for (int i = 0; i < 300; ++i) {
            auto& sprite = At("Sprite", i, 30).AddComponent<SpriteRenderer>();
            sprite.SetSprite(Sprite{m_Picture, {}, {0.5f, 0.5f}, 400, {}});
        }
        for (int i = 0; i < 40; ++i) {
            auto& text = At("Text", i * 3, 12).AddComponent<TextRenderer>();
            text.SetText("第1关 Level 1");
            text.SetFontSize(0.2f);
        }
        const Vec2 rope[] = {{0, 0}, {0.1f, -0.3f}, {0.15f, -0.6f}, {0.1f, -0.9f}, {0, -1.2f}};
        for (int i = 0; i < 20; ++i) At("Rope", i * 7, 20).AddComponent<LineRenderer>().SetPoints(rope);
    }

    std::shared_ptr<Texture> m_Picture = Texture::FromImage(Image::Blank(32, 32, {0.2f, 0.6f, 1, 1}));
};

void BM_BusyLevelFrame(benchmark::State& state) {
    static Level level;
    if (!level.Driver) {
        state.SkipWithError("no offscreen GL ES 3.0 window");
        return;
    }
    Bench::MeasureFrames(state, *level.Driver);
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine

BENCHMARK_MAIN();
