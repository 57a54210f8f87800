// The build cuts the fonts to the characters the game's files hold; a table, form or scene whose text has
// a character the cut fonts lack would show the player a box instead.
#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Utf8.h"
#include "render/RenderContext.h"

namespace Engine::Testing {
namespace {

using FontCoverageTest = RenderTest;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(FontCoverageTest, TheCutFontsHoldEveryCharacterOfTheTextAssets) {
    const std::vector<std::string> files = Font::DefaultFiles(PINFALL_SOURCE_ASSET_DIR);
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files)
        EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(PINFALL_BUILD_FONT_DIR))
            << "the game should draw with the fonts cut by the build, not " << file;
    std::string missing;
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PINFALL_SOURCE_ASSET_DIR)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".txt" && extension != ".json")) continue;
        const std::string text = ReadFile(entry.path());
        for (size_t i = 0; i < text.size();) {
            const char32_t c = Utf8::Next(text, i);
            if (c < 0x20 || c == 0xFEFF) continue;  // tabs, line ends and a byte-order mark are never drawn
            ++checked;
            if (s_Font->Provides(c)) continue;
            missing += entry.path().lexically_relative(PINFALL_SOURCE_ASSET_DIR).string() + ": U+" +
                       fmt::format("{:04X}", static_cast<std::uint32_t>(c)) + "\n";
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_FALSE(s_Font->Provides(U'\u4E02')) << "a character no asset uses should have been cut away";
    EXPECT_EQ(missing, "") << "characters the cut fonts lack (rebuild to cut them again; a character "
                              "neither system font has needs another face)";
}

}  // namespace
}  // namespace Engine::Testing
