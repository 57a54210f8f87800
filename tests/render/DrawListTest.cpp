// Sorting and batching of one camera pass, without a GPU: items land in sorting order, then far to near,
// then as submitted, and batches break only where a texture, a material or a clip forces it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/render/DrawList.h"

namespace Engine {
namespace {

// Stand-ins: the list compares textures and materials by identity only and never touches them.
const Texture* FakeTexture(int i) {
    return reinterpret_cast<const Texture*>(static_cast<std::uintptr_t>(0x1000 + 16 * i));
}
const Material* FakeMaterial(int i) {
    return reinterpret_cast<const Material*>(static_cast<std::uintptr_t>(0x9000 + 16 * i));
}

// Marks each quad with its submission number in Position.x, to read the drawing order back.
void AddMarked(DrawList& list, int mark, DrawOrder order, const Texture* texture = nullptr,
               const Material* material = nullptr) {
    Vertex* v = list.AddQuad(order, material, texture);
    for (int i = 0; i < 4; ++i) v[i].Position = {static_cast<float>(mark), 0};
}

std::vector<int> DrawnOrder(const DrawList& list) {
    std::vector<int> marks;
    auto indices = list.Indices();
    for (size_t i = 0; i < indices.size(); i += 6)
        marks.push_back(static_cast<int>(list.Vertices()[indices[i]].Position.x));
    return marks;
}

TEST(DrawListTest, SortsBySortingOrderThenFarToNearThenSubmission) {
    DrawList list;
    AddMarked(list, 0, {1, 0});
    AddMarked(list, 1, {0, 0});
    AddMarked(list, 2, {0, 5});  // farther: under item 1
    AddMarked(list, 3, {0, 0});  // same place as 1: after it
    AddMarked(list, 4, {-1, -3});
    AddMarked(list, 5, {1, 2});
    list.Build();
    EXPECT_EQ(DrawnOrder(list), (std::vector<int>{4, 2, 1, 3, 5, 0}));
}

TEST(DrawListTest, BatchesBreakOnlyForMaterialsOrAFifthTexture) {
    struct Case {
        const char* What;
        std::vector<int> Textures;   // per item; -1 for an untextured shape
        std::vector<int> Materials;  // per item; -1 for the default
        size_t Batches;
    } cases[] = {
        {"shapes only", {-1, -1, -1}, {-1, -1, -1}, 1},
        {"one texture among shapes", {0, -1, 0, -1}, {-1, -1, -1, -1}, 1},
        {"four textures interleaved", {0, 1, 2, 3, 0, 1, 2, 3}, {-1, -1, -1, -1, -1, -1, -1, -1}, 1},
        {"a fifth texture", {0, 1, 2, 3, 4}, {-1, -1, -1, -1, -1}, 2},
        {"material, default, material", {-1, -1, -1}, {0, -1, 0}, 3},
        {"two materials in runs", {0, 0, 1, 1}, {0, 0, 1, 1}, 2},
    };
    for (const Case& c : cases) {
        DrawList list;
        for (size_t i = 0; i < c.Textures.size(); ++i)
            AddMarked(list, static_cast<int>(i), {}, c.Textures[i] < 0 ? nullptr : FakeTexture(c.Textures[i]),
                      c.Materials[i] < 0 ? nullptr : FakeMaterial(c.Materials[i]));
        list.Build();
        EXPECT_EQ(list.Batches().size(), c.Batches) << c.What;
        std::uint32_t indices = 0;
        for (const DrawBatch& b : list.Batches()) indices += b.IndexCount;
        EXPECT_EQ(indices, list.Indices().size()) << c.What;
    }
}

TEST(DrawListTest, EachTexturedVertexNamesItsBatchSlot) {
    DrawList list;
    AddMarked(list, 0, {}, FakeTexture(7));
    AddMarked(list, 1, {}, FakeTexture(3));
    AddMarked(list, 2, {}, FakeTexture(7));
    list.Build();
    ASSERT_EQ(list.Batches().size(), 1u);
    const DrawBatch& batch = list.Batches()[0];
    for (std::uint32_t index : list.Indices()) {
        const Vertex& v = list.Vertices()[index];
        EXPECT_EQ(batch.Textures[v.Slot], FakeTexture(v.Position.x == 1 ? 3 : 7));
    }
}

TEST(DrawListTest, BatchesBreakWhereTheClipChangesAndEachKeepsItsItemsClip) {
    using Clip = std::optional<Rect>;
    const Rect a{0, 0, 100, 50}, b{10, 20, 30, 40};
    struct Case {
        const char* What;
        std::vector<Clip> Clips;  // set before each item, in submission order
        std::vector<int> Orders;  // each item's sorting order
        std::vector<Clip> Batches;
    } cases[] = {
        {"one clip set again for every item", {a, a, a}, {0, 0, 0}, {a}},
        {"uncut, cut, uncut", {{}, a, {}}, {0, 0, 0}, {{}, a, {}}},
        {"two clips in runs", {a, a, b, b}, {0, 0, 0, 0}, {a, b}},
        {"an item keeps its clip when sorted past others", {a, b, a}, {0, 1, 0}, {a, b}},
    };
    for (const Case& c : cases) {
        DrawList list;
        for (size_t i = 0; i < c.Clips.size(); ++i) {
            list.SetClip(c.Clips[i]);
            AddMarked(list, static_cast<int>(i), {c.Orders[i], 0});
        }
        list.Build();
        std::vector<Clip> batches;
        for (const DrawBatch& batch : list.Batches()) batches.push_back(batch.Clip);
        EXPECT_EQ(batches, c.Batches) << c.What;
        list.Clear();
        AddMarked(list, 0, {});
        list.Build();
        EXPECT_FALSE(list.Batches()[0].Clip) << c.What << ": the next pass starts uncut";
    }
}

TEST(DrawListTest, ClearKeepsNothingOfTheLastPass) {
    DrawList list;
    AddMarked(list, 0, {}, FakeTexture(0));
    list.Build();
    list.Clear();
    list.Build();
    EXPECT_TRUE(list.Batches().empty());
    EXPECT_TRUE(list.Indices().empty());
    EXPECT_EQ(list.ItemCount(), 0);
}

}  // namespace
}  // namespace Engine
