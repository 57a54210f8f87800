// The most recent log lines kept in memory for the debugger window: a log sink over a fixed ring of
// fixed-size lines, so logging never allocates for it. Shared by the default logger and its readers.
#pragma once

#include <spdlog/sinks/base_sink.h>

#include <array>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

namespace Framework {

class LogRing : public spdlog::sinks::base_sink<std::mutex> {
public:
    static constexpr std::size_t DefaultLineCount = 256;
    static constexpr std::size_t LineCapacity = 240;  // longer lines are cut
    static constexpr const char* DefaultPattern = "%H:%M:%S.%e [%l] %v";

    explicit LogRing(std::size_t lineCount = DefaultLineCount);

    // Calls visit(level, text) for each kept line, oldest first. Do not log from visit.
    template <class Visit>
    void ForEach(Visit&& visit) {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < m_Count; ++i) {
            const Line& line = m_Lines[(m_Next + m_Lines.size() - m_Count + i) % m_Lines.size()];
            visit(line.Level, std::string_view(line.Text.data(), line.Length));
        }
    }
    std::size_t Count();
    void Clear();

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override {}

private:
    struct Line {
        spdlog::level::level_enum Level = spdlog::level::info;
        std::array<char, LineCapacity> Text{};
        std::size_t Length = 0;
    };

    std::vector<Line> m_Lines;  // sized once
    std::size_t m_Next = 0;     // slot the next line goes to
    std::size_t m_Count = 0;
};

}  // namespace Framework
