/*
 * Builds the program's default logger from three sinks: stderr, the in-memory ring and a rotating
 * file. If the file can't be opened, logging goes on with the other two and the error is reported
 * through the new logger.
 */
#include "framework/log/LogService.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace Framework {
namespace {

constexpr std::size_t MaxFileBytes = 4 * 1024 * 1024;
// Counts the rotated files beside the current one, so the log takes up to about four times
// MaxFileBytes, 16 MiB.
constexpr std::size_t KeptFiles = 3;

}  // namespace

std::optional<spdlog::level::level_enum> LogService::ParseLevel(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, spdlog::level::level_enum>, 4> Levels{{
        {"debug", spdlog::level::debug},
        {"info", spdlog::level::info},
        {"warning", spdlog::level::warn},
        {"error", spdlog::level::err},
    }};
    for (const auto& [name, level] : Levels) {
        // The match is exact and case-sensitive: "warning" is accepted, "warn" and "Warning" give
        // none.
        if (text == name) return level;
    }
    return std::nullopt;
}

void LogService::Initialize(const std::filesystem::path& stateDirectory, spdlog::level::level_enum level) {
    m_Ring = std::make_shared<LogRing>();
    std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>(), m_Ring};

    std::string fileError;
    const std::filesystem::path file = stateDirectory / FileName;
    try {
        std::filesystem::create_directories(stateDirectory);
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), MaxFileBytes,
                                                                               KeptFiles, true));
        m_FilePath = file;
    } catch (const std::exception& fault) {
        // Held until the new default logger is in place, so that the message reaches stderr and
        // the ring.
        fileError = fault.what();
        m_FilePath.clear();
    }

    auto logger = std::make_shared<spdlog::logger>("pinfall", sinks.begin(), sinks.end());
    logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // Must follow the logger's set_pattern, which sets the pattern of every sink, the ring
    // included.
    m_Ring->set_pattern(LogRing::DefaultPattern);  // the debugger window shows the time only
    logger->set_level(level);
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(std::move(logger));
    if (!fileError.empty())
        Engine::Log::Error("Can not open the log file '{0}': {1}", file.string(), fileError);
}

void LogService::SetLevel(spdlog::level::level_enum level) {
    // The logger filters before its sinks, so one call changes stderr, ring and file alike.
    spdlog::default_logger()->set_level(level);
}

}  // namespace Framework
