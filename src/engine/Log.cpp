/*
 * Formats packed arguments and passes the text to spdlog's default logger, returning before any
 * formatting when the level is off.
 */
#include "engine/Log.h"

namespace Engine::Log {

void Write(spdlog::level::level_enum level, fmt::string_view format, fmt::format_args args) {
    spdlog::logger* logger = spdlog::default_logger_raw();
    if (!logger->should_log(level)) return;
    fmt::memory_buffer text;
    fmt::vformat_to(fmt::appender(text), format, args);
    logger->log(level, spdlog::string_view_t(text.data(), text.size()));
}

}  // namespace Engine::Log
