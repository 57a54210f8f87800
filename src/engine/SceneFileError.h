// The one error a bad scene or template file raises: it names the file, the JSON path and what is wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

class SceneFileError : public std::runtime_error {
public:
    SceneFileError(const std::string& file, const std::string& jsonPath, const std::string& what)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + what) {}
};

}  // namespace Engine
