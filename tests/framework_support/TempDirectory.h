// A fresh directory under the system's temporary folder for one test, removed with everything in it
// when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace FrameworkTest {

class TempDirectory {
public:
    TempDirectory() {
        std::random_device seed;
        m_Path = std::filesystem::temp_directory_path() / ("pinfall-test-" + std::to_string(seed()));
        std::filesystem::create_directories(m_Path);
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

    // Writes text to the file at relative (folders made as needed) and returns its full path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const {
        const std::filesystem::path file = m_Path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path m_Path;
};

}  // namespace FrameworkTest
