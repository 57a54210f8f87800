// Small helpers shared by the data-table tests: parse a table from a string, capture the log, bytes.
#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableException.h"

namespace PinfallTest {

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

using Bytes = std::vector<std::uint8_t>;

// Parses content as the file assetName (".bytes" binary, else text) into a fresh table.
template <class TRow>
std::unique_ptr<Framework::DataTable<TRow>> ParseTable(std::string_view assetName,
                                                       std::span<const std::uint8_t> content) {
    auto table = std::make_unique<Framework::DataTable<TRow>>();
    table->ParseData(assetName, content);
    return table;
}

template <class TRow>
std::unique_ptr<Framework::DataTable<TRow>> ParseText(std::string_view text,
                                                      std::string_view assetName = "Test.txt") {
    return ParseTable<TRow>(assetName, AsBytes(text));
}

// The message of the DataTableException that call throws, or "no error".
inline std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Framework::DataTableException& e) {
        return e.what();
    }
    return "no error";
}

// Routes the default logger into a string for the life of the object.
class LogCapture {
public:
    LogCapture() : m_Previous(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_Stream);
        sink->set_pattern("%l: %v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    ~LogCapture() { spdlog::set_default_logger(m_Previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const { return m_Stream.str(); }

private:
    std::shared_ptr<spdlog::logger> m_Previous;
    std::ostringstream m_Stream;
};

}  // namespace PinfallTest
