// Shader descriptions as designers write them: the game's own shaders all build, and a bad description
// is refused with the file, the JSON path and the fault named.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/render/ShaderProperty.h"
#include "framework_scene/LogCapture.h"
#include "render/RenderContext.h"

namespace Engine::Testing {
namespace {

class ShaderLibraryTest : public RenderTest {
protected:
    void SetUp() override {
        // The base goes first, since the tests need its GL context to build shaders. A failed
        // assertion there returns from the base's SetUp alone; the files are still written, and
        // then the test body is skipped.
        RenderTest::SetUp();
        m_Folder = std::filesystem::path(::testing::TempDir()) / "shaders";
        std::filesystem::create_directories(m_Folder);
        Write("Plain.vert", "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n");
        // _Amount is declared in Tint.glsl alone, so this stage compiles only if the include is
        // resolved.
        Write("Plain.frag",
              "#version 300 es\nprecision mediump float;\n#include \"Tint.glsl\"\nout vec4 o;\nvoid main() { "
              "o = Tint(); }\n");
        Write("Tint.glsl", "uniform float _Amount;\nvec4 Tint() { return vec4(_Amount); }\n");
        Write("Broken.frag", "#version 300 es\nvoid main() { nonsense; }\n");
    }
    // Replaces an existing file. The temporary stream closes at the end of the statement, so the
    // text is on disk before a library reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_Folder / name) << text; }

    std::filesystem::path m_Folder;
};

TEST_F(ShaderLibraryTest, TheGamesShadersAllBuild) {
    ShaderLibrary library;
    // The count covers descriptions read, not shaders built. A folder's shaders build at their
    // first lookup, so the Find calls below are what prove that each one compiles.
    EXPECT_EQ(library.LoadFolder(PINFALL_SOURCE_ASSET_DIR "/GameMain/Shaders"), 7);
    for (const char* name : {"Sprite", "Blit", "Custom/Dissolve", "Custom/FluidSplat", "Custom/Fluid",
                             "Custom/Metaballs_Lava", "Custom/SceneWipe"})
        EXPECT_TRUE(library.Find(name)) << name;
    EXPECT_FALSE(library.Find("Custom/Missing"));
    // An unknown name gives an empty result here as well, so callers must check before using a
    // material.
    EXPECT_FALSE(library.CreateMaterial("Custom/Missing"));
}

TEST_F(ShaderLibraryTest, DescriptionsWithIncludesDefaultsAndBlends) {
    Write("Good.json", R"(// comments are allowed
        {"name": "Test/Good", "vertex": "Plain.vert", "fragment": "Plain.frag", "blend": "additive",
         "properties": {"_Amount": 0.25, "_Tint": [1, 0.5, 0, 1], "_Noise": "white"}})");
    ShaderLibrary library;
    std::string error;
    ASSERT_TRUE(library.LoadFile(m_Folder / "Good.json", error)) << error;
    auto shader = library.Find("Test/Good");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->Blend(), BlendMode::Additive);
    // GL reports -1 for a uniform the linked program does not use, so zero or more proves that the
    // included declaration reached the shader.
    EXPECT_GE(shader->Location(ShaderProperty::Id("_Amount")), 0) << "declared in the included file";
    Material material(shader);
    EXPECT_FLOAT_EQ(material.GetFloat(ShaderProperty::Id("_Amount")), 0.25f);
    // Neither stage declares _Tint, yet the material holds its default: values come from the
    // description, not from the program's uniforms.
    EXPECT_EQ(material.GetColor(ShaderProperty::Id("_Tint")), (Color{1, 0.5f, 0, 1}));
}

TEST_F(ShaderLibraryTest, BadDescriptionsAreRefusedWithTheFaultNamed) {
    struct Case {
        const char* What;
        const char* Json;
        const char* Message;  // the error must contain this
    } cases[] = {
        {"not JSON", "{\"name\": ", "Bad.json: [json.exception.parse_error"},
        {"no name", R"({"vertex": "Plain.vert", "fragment": "Plain.frag"})",
         "Bad.json: /name: must be a string"},
        {"missing file", R"({"name": "X", "vertex": "Nope.vert", "fragment": "Plain.frag"})",
         "Bad.json: /vertex: cannot read 'Nope.vert'"},
        {"unknown blend",
         R"({"name": "X", "vertex": "Plain.vert", "fragment": "Plain.frag", "blend": "multiply"})",
         "Bad.json: /blend: unknown blend 'multiply'"},
        {"bad property",
         R"({"name": "X", "vertex": "Plain.vert", "fragment": "Plain.frag", "properties": {"_A": true}})",
         "Bad.json: /properties/_A: must be a number"},
        {"does not compile", R"({"name": "X", "vertex": "Plain.vert", "fragment": "Broken.frag"})",
         "Bad.json: shader 'X' does not build: fragment stage:"},
    };
    for (const Case& c : cases) {
        Write("Bad.json", c.Json);
        // A new library for each case, so nothing loaded earlier can answer the lookup of X.
        ShaderLibrary library;
        std::string error;
        // LoadFile builds the shader at once, unlike LoadFolder, so a compile error already comes
        // back from this call.
        EXPECT_FALSE(library.LoadFile(m_Folder / "Bad.json", error)) << c.What;
        EXPECT_NE(error.find(c.Message), std::string::npos) << c.What << ": " << error;
        // A refused description must not leave a half-loaded shader under its name.
        EXPECT_FALSE(library.Find("X")) << c.What;
    }
}

// A folder's shaders build when first asked for: one that does not build is read, then refused at its
// first lookup with the fault logged, while the others work.
TEST_F(ShaderLibraryTest, AFolderBuildsEachShaderAtItsFirstLookup) {
    // A folder of its own, because other tests write their Good.json and Bad.json into m_Folder
    // and would change the count. The sources are copied along so that the descriptions find them
    // beside themselves.
    const std::filesystem::path folder = m_Folder / "lazy";
    std::filesystem::create_directories(folder);
    for (const char* name : {"Plain.vert", "Plain.frag", "Tint.glsl", "Broken.frag"})
        std::filesystem::copy_file(m_Folder / name, folder / name, std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "Good.json") << R"({"name": "Test/Good", "vertex": "Plain.vert", "fragment": "Plain.frag"})";
    std::ofstream(folder / "Bad.json") << R"({"name": "Test/Bad", "vertex": "Plain.vert", "fragment": "Broken.frag"})";
    ShaderLibrary library;
    // Bad.json is counted too: its JSON is sound, and its fragment stage has not been compiled
    // yet.
    EXPECT_EQ(library.LoadFolder(folder), 2);
    // Capturing starts before the first lookup, because that is when the build fails and the fault
    // is logged.
    FrameworkTest::LogCapture log;
    EXPECT_FALSE(library.Find("Test/Bad"));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Bad.json: shader 'Test/Bad' does not build: fragment stage:") != std::string::npos;
    }));
    // Creating a material from the refused shader fails too, after the lookup has already turned
    // it down.
    EXPECT_FALSE(library.CreateMaterial("Test/Bad"));
    const auto good = library.Find("Test/Good");
    ASSERT_TRUE(good);
    // The second lookup must return the same object, not a fresh build.
    EXPECT_EQ(library.Find("Test/Good"), good) << "built once";
}

}  // namespace
}  // namespace Engine::Testing
