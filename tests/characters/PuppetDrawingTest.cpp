// The puppets drawn through the real renderer in an offscreen window: every hero skin, the hero's and
// the companion's states, the three monsters' states, facing either way, and a dissolve that leaves
// nothing behind. With PINFALL_CHARACTER_SHEET or PINFALL_MONSTER_SHEET set, the sheets are also written to
// those PNG paths (docs/screenshots/characters.png, monsters.png).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "characters/CharacterRig.h"
#include "engine/host/WindowDriver.h"
#include "engine/render/scene/Camera.h"

namespace CharacterTest {

namespace {

constexpr int Width = 540, Height = 360;
constexpr float HalfHeight = 3.2f;
constexpr float PixelsPerUnit = Height / (2 * HalfHeight);
constexpr Engine::Color Sky{0.62f, 0.84f, 0.96f, 1};

struct Cell {
    std::string Name;
    std::string Template;
    int Skin = 1;
    std::string State;
    float X = 0, Floor = 0;
    bool FacesLeft = false;
};

// Row by row: the seven skins, the hero's states, the companion's.
std::vector<Cell> Sheet(int skins) {
    std::vector<Cell> cells;
    for (int i = 0; i < skins; ++i)
        cells.push_back(
            {fmt::format("Skin{0}", i + 1), "Role", i + 1, i % 2 ? "Run" : "Idle", -3.9f + 1.3f * i, 1.5f});
    const char* heroStates[] = {"Idle", "Run", "Fall", "Dead", "Victory", "Fail02", "ClimbUp", "Run"};
    for (int i = 0; i < 8; ++i)
        cells.push_back(
            {fmt::format("Hero{0}", i), "Role", 1, heroStates[i], -4.2f + 1.2f * i, -0.6f, i == 7});
    const char* womanStates[] = {"Idle", "Run", "Fall", "Dead", "Victory", "Fail02", "Run"};
    for (int i = 0; i < 7; ++i)
        cells.push_back(
            {fmt::format("Woman{0}", i), "Woman", 1, womanStates[i], -3.9f + 1.3f * i, -2.7f, i == 6});
    return cells;
}

// A row per monster: its states, then running the other way.
std::vector<Cell> MonsterSheet() {
    std::vector<Cell> cells;
    const char* monsters[] = {"Goblin", "Skeleton", "Ogre"};
    const char* states[] = {"Idle", "Run", "Fall", "Attack", "Dead", "Run"};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6; ++i)
            cells.push_back({fmt::format("{0}{1}", monsters[row], i), monsters[row], 1, states[i],
                             -3.6f + 1.45f * i, 1.5f - 2.1f * row, i == 5});
    return cells;
}

std::string Ground(float top) {
    return fmt::format(R"({{"name": "Ground{0}", "layer": "Wall", "position": [0, {1}], "components": [
        {{"type": "BoxCollider", "m_Size": [10, 0.3]}},
        {{"type": "ShapeRenderer", "m_Shape": "RoundedRect", "m_Size": [9.8, 0.3], "m_Radius": 0.08,
          "m_FillColor": "#7BC043", "m_OutlineColor": "#2E5E1A", "m_OutlineWidth": 0.035}}]}})",
                       top, top - 0.15f);
}

}  // namespace

class PuppetDrawingTest : public CharacterRig {
protected:
    void SetUp() override {
        Engine::WindowDriverSettings settings;
        settings.Window = Engine::WindowSettings::Exact(Width, Height);
        settings.Window.ViewAspect = static_cast<float>(Width) / Height;
        settings.AssetRoot = PINFALL_SOURCE_ASSET_DIR;
        settings.FixedFrameTime = true;
        m_Driver = Engine::WindowDriver::Open(m_World, settings);
        ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
        Engine::Camera& camera = m_World.CreateObject("Camera").AddComponent<Engine::Camera>();
        camera.SetOrthographicSize(HalfHeight);
        camera.SetBackground(Sky);
        Load(fmt::format(R"({{"objects": [{0}, {1}, {2}]}})", Ground(1.5f), Ground(-0.6f), Ground(-2.7f)));
    }
    void TearDown() override { m_Driver.reset(); }

    // Places each cell's character wearing its skin (fixed when a hero is created), in its state.
    GameMain::HumanoidElement& Place(const Cell& c) {
        Saved().CurrentSkin = c.Skin;
        Load(fmt::format(R"({{"objects": [{0}]}})", Instance(c.Name, c.Template, c.X, c.Floor)));
        auto& character = Element<GameMain::HumanoidElement>(c.Name);
        if (c.FacesLeft) character.GetTransform().SetRotation(Engine::Quat::AngleAxis(-90, {0, 1, 0}));
        character.ApplayAnimatorRotation();
        character.PlayAnimation(c.State);
        if (c.State == "Dead") character.SetDead();
        return character;
    }
    Engine::Image Draw(float seconds) {
        m_Driver->Run(static_cast<long>(std::lround(seconds * 60)));
        return m_Driver->GetRenderer().CaptureView();
    }

    // Pixels of a character's box (feet at its floor, 1.7 units tall) that are not sky.
    static int DrawnPixels(const Engine::Image& image, const Cell& c) {
        int drawn = 0;
        for (float y = c.Floor + 0.05f; y < c.Floor + 1.7f; y += 0.04f)
            for (float x = c.X - 0.5f; x < c.X + 0.5f; x += 0.04f) {
                const int px = static_cast<int>(Width / 2.0f + x * PixelsPerUnit);
                const int py = static_cast<int>(Height / 2.0f - y * PixelsPerUnit);
                const Engine::Color pixel = image.At(px, py);
                drawn +=
                    std::fabs(pixel.r - Sky.r) + std::fabs(pixel.g - Sky.g) + std::fabs(pixel.b - Sky.b) >
                    0.05f;
            }
        return drawn;
    }

    std::unique_ptr<Engine::WindowDriver> m_Driver;
};

TEST_F(PuppetDrawingTest, EverySkinAndStateShowsAFigureEitherWayItFaces) {
    const std::vector<Cell> cells = Sheet(Skins().Count());
    for (const Cell& c : cells) Place(c);
    const Engine::Image image = Draw(0.55f);
    if (const char* path = std::getenv("PINFALL_CHARACTER_SHEET")) {
        EXPECT_TRUE(image.SavePng(path));
    }
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.Name + " " + c.State + (c.FacesLeft ? " facing left" : ""));
        // A figure a third of its box or more, not an edge-on sliver.
        EXPECT_GT(DrawnPixels(image, c), 250);
    }
}

TEST_F(PuppetDrawingTest, EveryMonsterStateShowsAFigureEitherWayItFaces) {
    const std::vector<Cell> cells = MonsterSheet();
    for (const Cell& c : cells) Place(c);
    // Mid-blow: the weapon arm is up.
    const Engine::Image image = Draw(0.3f);
    if (const char* path = std::getenv("PINFALL_MONSTER_SHEET")) {
        EXPECT_TRUE(image.SavePng(path));
    }
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.Name + " " + c.State + (c.FacesLeft ? " facing left" : ""));
        EXPECT_GT(DrawnPixels(image, c), 200);
    }
}

TEST_F(PuppetDrawingTest, ADissolvedCharacterLeavesNothingDrawn) {
    const std::vector<Cell> cells = {{"Hero", "Role", 1, "Idle", -2, -0.6f},
                                     {"Woman", "Woman", 1, "Idle", 0, -0.6f},
                                     {"Ogre", "Ogre", 1, "Idle", 2, -0.6f}};
    for (const Cell& c : cells) Place(c).Dissolve();
    const Engine::Image image = Draw(3);
    for (const Cell& c : cells) EXPECT_EQ(DrawnPixels(image, c), 0) << c.Name;
}

}  // namespace CharacterTest
