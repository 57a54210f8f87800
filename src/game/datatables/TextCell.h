// The text rules of a table cell's primitive types: int, float and bool.
// Stateless; a cell that does not parse throws DataTableException saying what it is not.
#pragma once

#include <string_view>

namespace GameMain {

class TextCell {
public:
    // Decimal, optional sign; surrounding spaces are allowed.
    static int ParseInt(std::string_view cell);
    // Decimal with a point (0.25), exponents allowed; must be finite.
    static float ParseFloat(std::string_view cell);
    // "True" or "False", letter case free.
    static bool ParseBool(std::string_view cell);
};

}  // namespace GameMain
