/*
 * Keeps one table, made on first use, in which an id is the name's position in Names: the first
 * new name gets 0, the next 1, and a repeated name its earlier id.
 */
#include "engine/render/ShaderProperty.h"

#include <deque>
#include <unordered_map>

namespace Engine {
namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct PropertyTable {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> Ids;  // looked up without copying
    std::deque<std::string> Names;  // a deque keeps the names in place as it grows
};

PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

}  // namespace

int ShaderProperty::Id(std::string_view name) {
    PropertyTable& table = Table();
    auto found = table.Ids.find(name);
    if (found != table.Ids.end()) return found->second;
    int id = static_cast<int>(table.Names.size());
    table.Names.emplace_back(name);
    table.Ids.emplace(table.Names.back(), id);
    return id;
}

const std::string& ShaderProperty::Name(int id) {
    // Throws std::out_of_range for an id never given out; a negative one becomes a huge index and
    // throws too.
    return Table().Names.at(static_cast<size_t>(id));
}

}  // namespace Engine
