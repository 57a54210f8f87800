// Catches what the code under test writes to the log, one line per message as "level: text", and puts the
// previous logger back when the test ends.
#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

namespace FrameworkTest {

class LogCapture {
public:
    LogCapture()
        : m_Previous(spdlog::default_logger()),
          m_Sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
        m_Sink->set_pattern("%l: %v");
        auto logger = std::make_shared<spdlog::logger>("test", m_Sink);
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(m_Previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines = m_Sink->last_formatted();
        for (std::string& line : lines)
            if (!line.empty() && line.back() == '\n') line.pop_back();
        return lines;
    }

private:
    std::shared_ptr<spdlog::logger> m_Previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_Sink;
};

}  // namespace FrameworkTest
