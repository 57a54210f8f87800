// The one log every layer writes to: spdlog's default logger, whose sinks the framework's log service sets
// (stderr and a file in the state directory). Messages use fmt's "{0}" placeholders as they stand.
#pragma once

#include <spdlog/spdlog.h>

#include <string_view>

namespace Engine::Log {

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::debug(format, std::forward<Args>(args)...);
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::info(format, std::forward<Args>(args)...);
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::warn(format, std::forward<Args>(args)...);
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::error(format, std::forward<Args>(args)...);
}

}  // namespace Engine::Log
