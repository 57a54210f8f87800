// Parses JSON text from outside the program (scene and template files, assets, the saved record) with a
// limit on nesting: everything that walks a parsed document recurses, so a document nested thousands deep
// would overflow the stack long after it was read. Stateless.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace Engine {

class JsonText {
public:
    // Arrays and objects inside one another, the outermost counting as 1. Far above anything authored.
    static constexpr int MaxDepth = 128;

    // The document in text; throws nlohmann::json::parse_error for bad syntax and for nesting deeper than
    // MaxDepth (refused while parsing, before anything deeper is built), out_of_range for a number no
    // double holds.
    static nlohmann::json Parse(std::string_view text, bool allowComments);
};

}  // namespace Engine
