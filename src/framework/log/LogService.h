// Sets up the one log of the program (spdlog's default logger, written through Engine::Log): stderr, a
// file in the state directory and the in-memory ring of recent lines. Owned by the application's start-up.
#pragma once

#include <spdlog/common.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "framework/log/LogRing.h"

namespace Framework {

class LogService {
public:
    static constexpr const char* FileName = "pinfall.log";

    // "debug", "info", "warning" or "error"; none for anything else.
    static std::optional<spdlog::level::level_enum> ParseLevel(std::string_view text);

    // Replaces the default logger. The file is stateDirectory/pinfall.log, started fresh each run with the
    // last runs kept beside it; when it cannot be opened, that is logged and stderr and the ring go on.
    void Initialize(const std::filesystem::path& stateDirectory, spdlog::level::level_enum level);
    void SetLevel(spdlog::level::level_enum level);

    // The recent lines, for the debugger window; none before Initialize.
    const std::shared_ptr<LogRing>& Ring() const { return m_Ring; }
    // Empty when there is no log file.
    const std::filesystem::path& FilePath() const { return m_FilePath; }

private:
    std::shared_ptr<LogRing> m_Ring;
    std::filesystem::path m_FilePath;
};

}  // namespace Framework
