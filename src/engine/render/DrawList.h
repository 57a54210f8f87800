// One camera pass worth of submitted geometry, sorted and cut into as few batches as textures, materials
// and clip rectangles allow. Owned by the Renderer; cleared at the start of every pass, its memory kept.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/DrawOrder.h"
#include "engine/render/Vertex.h"

namespace Engine {

class Material;
class Texture;

struct DrawBatch {
    static constexpr int MaxTextures = 4;  // texture units a batch samples from, one per vertex Slot

    const Material* BatchMaterial = nullptr;  // none: the renderer's default
    std::array<const Texture*, MaxTextures> Textures{};
    int TextureCount = 0;
    std::optional<Rect> Clip;  // the part of the target it may touch, in its pixels; none: all of it
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
};

class DrawList {
public:
    // Room for one item's geometry; valid until the next Add. Indices are written 0-based within the item.
    struct Item {
        Vertex* Vertices;
        std::uint32_t* Indices;
    };

    // Empties the list; what is added next is not clipped.
    void Clear();
    // Items added from now on are cut to `clip`, in the target's pixels (origin lower-left); none: uncut.
    void SetClip(std::optional<Rect> clip);
    Item Add(DrawOrder order, const Material* material, const Texture* texture, int vertexCount,
             int indexCount);
    // A quad of four vertices, corners in order around it; its indices are written here.
    Vertex* AddQuad(DrawOrder order, const Material* material, const Texture* texture);

    // Sorts the items and makes the batches; vertex slots are filled in. Call once, after the last Add.
    void Build();

    std::span<const Vertex> Vertices() const { return m_Vertices; }
    std::span<const std::uint32_t> Indices() const { return m_SortedIndices; }
    std::span<const DrawBatch> Batches() const { return m_Batches; }
    int ItemCount() const { return static_cast<int>(m_Items.size()); }

private:
    struct Entry {
        int SortingOrder;
        float Depth;
        std::uint32_t Sequence;
        const Material* ItemMaterial;
        const Texture* ItemTexture;
        int Clip;  // into m_Clips; -1: uncut
        std::uint32_t FirstVertex, VertexCount;
        std::uint32_t FirstIndex, IndexCount;
    };

    // The slot of the entry's texture in the batch, or -1 when the entry needs a new batch.
    int SlotIn(DrawBatch& batch, const Entry& entry) const;
    std::optional<Rect> ClipOf(const Entry& entry) const;
    void Append(const Entry& entry);

    std::vector<Vertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
    std::vector<Entry> m_Items;
    std::vector<std::uint32_t> m_SortedIndices;
    std::vector<DrawBatch> m_Batches;
    std::vector<Rect> m_Clips;
    int m_Clip = -1;
};

}  // namespace Engine
