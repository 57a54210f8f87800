/*
 * Turns the text of one table cell into an int, a float or a bool. The two number parsers share
 * one path: spaces are trimmed, a leading plus is dropped, and std::from_chars must then use up
 * the whole rest. The bool parser trims in the same way but compares words. A failure ends in
 * Refuse, which quotes the cell as it was passed in, so a caller gets either a full value or an
 * exception.
 */
#include "game/datatables/TextCell.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "framework/datatable/DataTableException.h"

namespace GameMain {

namespace {

std::string_view TrimSpaces(std::string_view cell) {
    std::size_t first = cell.find_first_not_of(' ');
    // An empty or all-space cell becomes an empty view, which ParseWhole rejects and which matches
    // neither bool word.
    if (first == std::string_view::npos) return {};
    return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

// std::from_chars takes no leading '+', which a number written by hand may carry.
std::string_view WithoutPlus(std::string_view number) {
    // "+5" becomes "5", but "+-5" keeps its plus and so fails instead of being read as -5.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-' && number[1] != '+')
        number.remove_prefix(1);
    return number;
}

template <class T>
bool ParseWhole(std::string_view cell, T& value) {
    std::string_view number = WithoutPlus(TrimSpaces(cell));
    const char* end = number.data() + number.size();
    // Parsing stops at the first character that does not fit: as an int, "1.5" stops at the point,
    // so last is not end and the cell is refused, not cut to 1.
    auto [last, error] = std::from_chars(number.data(), end, value);
    return !number.empty() && error == std::errc() && last == end;
}

[[noreturn]] void Refuse(std::string_view cell, std::string_view type) {
    throw Framework::DataTableException(fmt::format("'{0}' is not {1}.", cell, type));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

int TextCell::ParseInt(std::string_view cell) {
    int value = 0;
    if (!ParseWhole(cell, value)) Refuse(cell, "an int");
    return value;
}

float TextCell::ParseFloat(std::string_view cell) {
    float value = 0;
    // std::from_chars reads "inf" and "nan" as valid floats, so they have to be turned away here.
    if (!ParseWhole(cell, value) || !std::isfinite(value)) Refuse(cell, "a float");
    return value;
}

bool TextCell::ParseBool(std::string_view cell) {
    std::string_view word = TrimSpaces(cell);
    if (EqualsIgnoreCase(word, "true")) return true;
    if (EqualsIgnoreCase(word, "false")) return false;
    Refuse(cell, "a bool (True or False)");
}

}  // namespace GameMain
