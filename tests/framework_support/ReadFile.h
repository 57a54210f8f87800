// A whole file's bytes for a test (empty when it cannot be read): fixtures beside the tests, shipped assets.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace FrameworkTest {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace FrameworkTest
