// The chapter's mechanisms drawn through the real renderer in an offscreen window: a bolt with the hint's
// hand swiping over it and its highlight, a parallel bolt, coins, stones and two chests (one opened), each
// found where it stands; a dissolved chest leaves nothing drawn. With PINFALL_MECHANISM_SHEET set, the
// picture is also written to that PNG path (docs/screenshots/mechanisms.png).
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/host/WindowDriver.h"
#include "engine/render/scene/Camera.h"
#include "game/hints/HintComponents.h"
#include "game/hints/TipController.h"
#include "game/mechanisms/TreasureElement.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

constexpr int Width = 540, Height = 400;
constexpr float HalfHeight = 3.7f;
constexpr float Ppu = Height / (2 * HalfHeight);
constexpr Color Sky{0.62f, 0.84f, 0.96f, 1};

bool IsSky(Color c) {
    return std::fabs(c.r - Sky.r) + std::fabs(c.g - Sky.g) + std::fabs(c.b - Sky.b) < 0.05f;
}

class MechanismDrawingTest : public MechanismRig {
protected:
    void SetUp() override {
        GameMain::RegisterHintComponents(types);
        WindowDriverSettings settings;
        settings.Window = WindowSettings::Exact(Width, Height);
        settings.Window.ViewAspect = static_cast<float>(Width) / Height;
        settings.AssetRoot = PINFALL_SOURCE_ASSET_DIR;
        settings.FixedFrameTime = true;
        m_Driver = WindowDriver::Open(world, settings);
        ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
        Camera& camera = world.CreateObject("View").AddComponent<Camera>();
        camera.SetOrthographicSize(HalfHeight);
        camera.SetBackground(Sky);
        loader.LoadScene(Json::parse(R"({ "objects": [
            { "name": "Ground", "position": [0, -2.75], "components": [
              { "type": "ShapeRenderer", "m_Shape": "RoundedRect", "m_Size": [9.6, 0.3], "m_Radius": 0.08,
                "m_FillColor": "#7BC043", "m_OutlineColor": "#2E5E1A", "m_OutlineWidth": 0.035 } ] },
            { "template": "ElementTemplates/Bolt", "name": "Bolt", "position": [-3.7, 0.2], "rotation": 0 },
            { "template": "ElementTemplates/BoltParallel", "name": "Parallel", "position": [0.2, 2.3] },
            { "template": "ElementTemplates/Coin", "name": "Coin0", "position": [-1.9, -2.38] },
            { "template": "ElementTemplates/Coin", "name": "Coin1", "position": [-1.45, -2.38] },
            { "template": "ElementTemplates/Coin", "name": "Coin2", "position": [-1.67, -2.0] },
            { "template": "ElementTemplates/Stone", "name": "Stone0", "position": [-0.5, -2.45] },
            { "template": "ElementTemplates/Stone", "name": "Stone1", "position": [-0.2, -2.47], "rotation": 40 },
            { "template": "ElementTemplates/Treasure", "name": "Chest", "position": [1.2, -2.6] },
            { "template": "ElementTemplates/Treasure", "name": "OpenChest", "position": [3.4, -2.6] },
            { "template": "ElementTemplates/TipController", "name": "Tip",
              "overrides": { "": { "TipController": { "m_HandleElements": ["Bolt"], "m_TipIntervals": [0.1] } } } }
        ] })"),
                         "Drawing.json", 1);
    }
    void TearDown() override { m_Driver.reset(); }

    GameMain::TreasureElement& Chest(const char* name) {
        return *world.FindRoot(name)->GetComponent<GameMain::TreasureElement>();
    }
    Image Draw(float seconds) {
        m_Driver->Run(static_cast<long>(std::lround(seconds * 60)));
        return m_Driver->GetRenderer().CaptureView();
    }
    static Color At(const Image& image, Vec2 world) {
        return image.At(static_cast<int>(Width / 2.0f + world.x * Ppu),
                        static_cast<int>(Height / 2.0f - world.y * Ppu));
    }
    // Pixels of a box of the world that are not sky.
    static int Drawn(const Image& image, Vec2 min, Vec2 max) {
        int drawn = 0;
        for (float y = min.y; y < max.y; y += 0.04f)
            for (float x = min.x; x < max.x; x += 0.04f) drawn += !IsSky(At(image, {x, y}));
        return drawn;
    }

    std::unique_ptr<WindowDriver> m_Driver;
};

TEST_F(MechanismDrawingTest, EveryPieceIsDrawnWhereItStandsAndTheHintSwipesOverTheBolt) {
    Chest("OpenChest").PlayAnimation("Open");
    GameMain::TipController::Instance()->StartTip();
    const Image image = Draw(0.75f);
    if (const char* path = std::getenv("PINFALL_MECHANISM_SHEET")) {
        EXPECT_TRUE(image.SavePng(path));
    }
    const Color pin = At(image, {-3.62f, -0.6f});
    EXPECT_GT(pin.b, 0.7f);                                  // steel
    EXPECT_GT(Drawn(image, {-1.6f, 2.1f}, {2, 2.5f}), 300);  // the rail
    const Color coin = At(image, {-1.45f, -2.54f});
    EXPECT_GT(coin.r, 0.85f);
    EXPECT_LT(coin.b, 0.4f);
    EXPECT_GT(Drawn(image, {-0.65f, -2.6f}, {-0.05f, -2.3f}), 40);  // stones
    EXPECT_GT(Drawn(image, {0.5f, -2.55f}, {1.9f, -1.6f}), 600);    // the closed chest
    // The opened chest shows the dark inside of its lid standing on the rear edge, where the shut lid's
    // lighter front was, and its glow above the base.
    const Color inside = At(image, {2.82f, -1.6f});
    EXPECT_GT(inside.r, 0.4f);
    EXPECT_LT(inside.r, 0.65f);
    EXPECT_LT(inside.b, 0.2f);
    const Color glow = At(image, {3.0f, -1.45f});
    EXPECT_GT(glow.r, 0.8f);
    EXPECT_LT(glow.b, glow.g);  // warm, not sky
    // The hand is under way along the bolt, its white glove beside it.
    const GameMain::TipController& tip = *GameMain::TipController::Instance();
    ASSERT_TRUE(tip.ShownGesture());
    const Vec3 hand = tip.m_TipHand->Position();
    EXPECT_GT(hand.y, tip.ShownGesture()->Start.y);
    EXPECT_GT(Drawn(image, {hand.x, hand.y - 1}, {hand.x + 0.6f, hand.y}), 100);
}

TEST_F(MechanismDrawingTest, ADissolvedChestLeavesNothingDrawn) {
    Chest("Chest").Dissolve();
    const Image image = Draw(1.2f);
    EXPECT_EQ(Drawn(image, {0.5f, -2.5f}, {1.9f, -1.6f}), 0);
    EXPECT_GT(Drawn(image, {2.7f, -2.5f}, {4.1f, -1.6f}), 600);  // the other one stays
}

}  // namespace
}  // namespace MechanismTest
