// The material a UI image may draw with instead of the plain batch: a shader by name ("Custom/SceneWipe")
// and this image's own values of its properties, floats and small pixel tables read as textures (texel by
// texel, unfiltered and not premultiplied). The values are kept without a GL context (headless, tests) and
// reach the material, and the tables the GPU, when the image is next drawn. A plain member of UIImage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/MaterialProperties.h"

namespace Engine {

class Material;
class RenderAssets;
class Texture;
class TypeRegistry;

class UIMaterial {
public:
    const std::string& ShaderName() const { return m_ShaderName; }
    bool Empty() const { return m_ShaderName.empty(); }

    void SetFloat(int propertyId, float value);
    // The value set, else 0.
    float GetFloat(int propertyId) const;
    // A table of texels handed to the sampler of that property; replacing it uploads it again.
    void SetTable(int propertyId, Image table);
    // The table set for that property; none before one is set.
    const Image* GetTable(int propertyId) const;

    // The material with this image's values, made once from the shader's shared one; none without a
    // shader name, without a GL context, or when the shader is missing.
    const Material* Resolve(RenderAssets* assets);

private:
    friend void RegisterUIComponents(TypeRegistry& types);

    struct Table {
        int Id;
        Image Pixels;
        std::shared_ptr<Texture> Uploaded;  // none until drawn, and again after each change
    };

    std::string m_ShaderName;
    std::vector<MaterialProperties::Entry<float>> m_Floats;
    std::vector<Table> m_Tables;
    std::shared_ptr<Material> m_Material;
    const RenderAssets* m_MaterialFrom = nullptr;
};

}  // namespace Engine
