/*
 * Gathers a pass's geometry and turns it into one index list cut into batches. Add stores vertices
 * and indices in submission order and notes each item as an entry, together with the clip in force
 * at that moment. Build then sorts the entries alone and hands them in turn to Append, which
 * writes the sorted indices and extends the last batch or opens a new one. The vertices never
 * move, so an entry's offsets stay good after the sort.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace Engine {

void DrawList::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
    m_Items.clear();
    m_SortedIndices.clear();
    m_Batches.clear();
    m_Clips.clear();
    m_Clip = -1;
}

void DrawList::SetClip(std::optional<Rect> clip) {
    if (!clip) {
        m_Clip = -1;
        return;
    }
    // Only a repeat of the current rectangle is folded. Setting A, B, A stores three, which costs
    // no batches because SlotIn compares rectangles by value.
    if (m_Clip >= 0 && m_Clips[static_cast<size_t>(m_Clip)] == *clip) return;
    m_Clip = static_cast<int>(m_Clips.size());
    m_Clips.push_back(*clip);
}

std::optional<Rect> DrawList::ClipOf(const Entry& entry) const {
    if (entry.Clip < 0) return std::nullopt;
    return m_Clips[static_cast<size_t>(entry.Clip)];
}

DrawList::Item DrawList::Add(DrawOrder order, const Material* material, const Texture* texture,
                             int vertexCount, int indexCount) {
    // The offsets are the array sizes before they grow below, so they point at this item's own
    // room.
    Entry e{order.SortingOrder,
            order.Depth,
            static_cast<std::uint32_t>(m_Items.size()),
            material,
            texture,
            m_Clip,
            static_cast<std::uint32_t>(m_Vertices.size()),
            static_cast<std::uint32_t>(vertexCount),
            static_cast<std::uint32_t>(m_Indices.size()),
            static_cast<std::uint32_t>(indexCount)};
    m_Items.push_back(e);
    // Growing may move the whole array, which is why pointers from an earlier Add must not be
    // kept.
    m_Vertices.resize(m_Vertices.size() + static_cast<size_t>(vertexCount));
    m_Indices.resize(m_Indices.size() + static_cast<size_t>(indexCount));
    return {m_Vertices.data() + e.FirstVertex, m_Indices.data() + e.FirstIndex};
}

Vertex* DrawList::AddQuad(DrawOrder order, const Material* material, const Texture* texture) {
    Item item = Add(order, material, texture, 4, 6);
    constexpr std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    std::copy(std::begin(quad), std::end(quad), item.Indices);
    return item.Vertices;
}

void DrawList::Build() {
    std::sort(m_Items.begin(), m_Items.end(), [](const Entry& a, const Entry& b) {
        if (a.SortingOrder != b.SortingOrder) return a.SortingOrder < b.SortingOrder;
        if (a.Depth != b.Depth) return a.Depth > b.Depth;
        // std::sort does not keep equal elements in order, so the submission number decides ties.
        return a.Sequence < b.Sequence;
    });
    m_SortedIndices.reserve(m_Indices.size());
    for (const Entry& e : m_Items) Append(e);
}

int DrawList::SlotIn(DrawBatch& batch, const Entry& entry) const {
    if (batch.BatchMaterial != entry.ItemMaterial || batch.Clip != ClipOf(entry)) return -1;
    // An untextured entry fits whatever textures the batch holds and takes up none of its slots.
    if (!entry.ItemTexture) return 0;
    for (int i = 0; i < batch.TextureCount; ++i)
        if (batch.Textures[static_cast<size_t>(i)] == entry.ItemTexture) return i;
    if (batch.TextureCount == DrawBatch::MaxTextures) return -1;
    batch.Textures[static_cast<size_t>(batch.TextureCount)] = entry.ItemTexture;
    return batch.TextureCount++;
}

void DrawList::Append(const Entry& e) {
    int slot = m_Batches.empty() ? -1 : SlotIn(m_Batches.back(), e);
    if (slot < 0) {
        DrawBatch batch;
        batch.BatchMaterial = e.ItemMaterial;
        batch.Clip = ClipOf(e);
        batch.FirstIndex = static_cast<std::uint32_t>(m_SortedIndices.size());
        m_Batches.push_back(batch);
        // The new batch has this entry's material and clip and no textures yet, so a slot is
        // certain to be found.
        slot = SlotIn(m_Batches.back(), e);
    }
    m_Batches.back().IndexCount += e.IndexCount;
    // Shifts item-based indices to the shared vertex array: a quad whose first vertex is 8 turns
    // 0, 1, 2, 0, 2, 3 into 8, 9, 10, 8, 10, 11.
    for (std::uint32_t i = 0; i < e.IndexCount; ++i)
        m_SortedIndices.push_back(e.FirstVertex + m_Indices[e.FirstIndex + i]);
    if (!e.ItemTexture) return;
    for (std::uint32_t v = 0; v < e.VertexCount; ++v)
        m_Vertices[e.FirstVertex + v].Slot = static_cast<std::uint8_t>(slot);
}

}  // namespace Engine
