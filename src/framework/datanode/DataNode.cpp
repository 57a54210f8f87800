/*
 * Finds, overwrites and removes typed values by key; the map's transparent comparison lets each
 * lookup take a string_view without building a string.
 */
#include "framework/datanode/DataNode.h"

#include "engine/Log.h"

namespace Framework {

bool DataNode::Remove(std::string_view key) {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return false;
    m_Values.erase(it);
    return true;
}

void DataNode::Store(std::string_view key, DataValue value) {
    // Existing keys are overwritten in place: no new node, no new key string.
    if (auto it = m_Values.find(key); it != m_Values.end()) {
        it->second = std::move(value);
    } else {
        m_Values.emplace(std::string(key), std::move(value));
    }
}

const DataValue* DataNode::FindValue(std::string_view key) const {
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : &it->second;
}

// Find calls this only for a key that exists, so a missing key stays silent and held has a type to
// name.
void DataNode::WarnWrongType(std::string_view key, const DataValue& held, const char* asked) {
    Engine::Log::Warning("Key '{0}' holds a value of type {1}, not {2}.", key, TypeName(held), asked);
}

}  // namespace Framework
