// The one log every layer writes to: spdlog's default logger, whose sinks the framework's log service sets
// (stderr and a file in the state directory). Messages use fmt's "{0}" placeholders as they stand.
// The arguments are packed where the call is and formatted in one place, so the formatting code exists
// once in the program rather than once per source file that logs.
#pragma once

#include <fmt/core.h>
#include <spdlog/spdlog.h>

#include <string_view>

namespace Engine::Log {

void Write(spdlog::level::level_enum level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(spdlog::level::debug, format, fmt::make_format_args(args...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(spdlog::level::info, format, fmt::make_format_args(args...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(spdlog::level::warn, format, fmt::make_format_args(args...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(spdlog::level::err, format, fmt::make_format_args(args...));
}

}  // namespace Engine::Log
