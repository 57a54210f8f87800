// The (key, value) pairs a keyed row builds from its numbered columns: key k holds column k's value.
// A plain value inside its row; lookups outside the keys or the index range throw DataTableException.
#pragma once

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <utility>

#include "framework/datatable/DataTableException.h"

namespace GameMain {

template <class TValue, int N>
class KeyedArray {
public:
    using Pair = std::pair<int, TValue>;

    static constexpr int Count = N;

    // Pair index gets key index + 1 and value.
    void Set(int index, TValue value) { m_Pairs[static_cast<std::size_t>(index)] = {index + 1, value}; }

    // The value of the first pair with key id; operation names the caller in the error.
    TValue Get(int id, std::string_view operation) const {
        for (const Pair& pair : m_Pairs) {
            if (pair.first == id) return pair.second;
        }
        throw Framework::DataTableException(fmt::format("{0} with invalid id '{1}'.", operation, id));
    }

    TValue GetAt(int index, std::string_view operation) const {
        if (index < 0 || index >= N) {
            throw Framework::DataTableException(
                fmt::format("{0} with invalid index '{1}'.", operation, index));
        }
        return m_Pairs[static_cast<std::size_t>(index)].second;
    }

    const std::array<Pair, N>& Pairs() const { return m_Pairs; }

private:
    std::array<Pair, N> m_Pairs{};
};

}  // namespace GameMain
