// The data node: typed values (bool, int, float, string) under string keys, for the current run only.
// Owned by the game's service registry; the settings store keeps its values in one too.
#pragma once

#include <concepts>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Framework {

using DataValue = std::variant<bool, int, float, std::string>;

template <class T>
concept DataValueType =
    std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, std::string>;

class DataNode {
public:
    using Map = std::map<std::string, DataValue, std::less<>>;

    // Replaces whatever key held, whatever its type.
    template <DataValueType T>
    void Set(std::string_view key, T value) {
        Store(key, DataValue(std::move(value)));
    }
    void Set(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

    // The value under key, or none when the key is missing or holds another type (logged as a warning:
    // two places disagree on what the key means).
    template <DataValueType T>
    const T* Find(std::string_view key) const {
        const DataValue* value = FindValue(key);
        if (!value) return nullptr;
        if (const T* typed = std::get_if<T>(value)) return typed;
        WarnWrongType(key, *value, TypeNameOf<T>());
        return nullptr;
    }
    // The value under key, or fallback as Find would give none.
    template <DataValueType T>
    T Get(std::string_view key, T fallback = T{}) const {
        const T* value = Find<T>(key);
        return value ? *value : fallback;
    }
    std::string Get(std::string_view key, const char* fallback) const {
        return Get(key, std::string(fallback));
    }

    bool Has(std::string_view key) const { return FindValue(key) != nullptr; }
    // False when there was nothing under key.
    bool Remove(std::string_view key);
    void Clear() { m_Values.clear(); }
    std::size_t Count() const { return m_Values.size(); }
    // Every key and value in key order, for the debugger and for storage.
    const Map& Values() const { return m_Values; }

    // "bool", "int", "float" or "string".
    template <DataValueType T>
    static constexpr const char* TypeNameOf() {
        if constexpr (std::same_as<T, bool>) return "bool";
        if constexpr (std::same_as<T, int>) return "int";
        if constexpr (std::same_as<T, float>) return "float";
        return "string";
    }
    static const char* TypeName(const DataValue& value) {
        return std::visit([](const auto& held) { return TypeNameOf<std::decay_t<decltype(held)>>(); }, value);
    }

private:
    void Store(std::string_view key, DataValue value);
    const DataValue* FindValue(std::string_view key) const;
    static void WarnWrongType(std::string_view key, const DataValue& held, const char* asked);

    Map m_Values;
};

}  // namespace Framework
