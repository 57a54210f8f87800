// Reads one text-table line into a row: cell 1 is the Id, cells 3, 4, ... the fields in order.
// A field visitor of DataRow; it lives for one parse and views the caller's line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace GameMain {

class TextRowReader {
public:
    // Splits the line at the tab and trims every cell of its leading and trailing quote characters.
    explicit TextRowReader(std::string_view line);

    int ReadId();
    void operator()(std::string_view field, int& value);
    void operator()(std::string_view field, float& value);
    void operator()(std::string_view field, bool& value);
    void operator()(std::string_view field, std::string& value);

private:
    static constexpr std::size_t IdCell = 1;
    static constexpr std::size_t FirstFieldCell = 3;

    template <class Parse>
    void ReadCell(std::size_t index, std::string_view field, Parse&& parse);

    std::vector<std::string_view> m_Cells;
    std::size_t m_NextCell = FirstFieldCell;
};

}  // namespace GameMain
