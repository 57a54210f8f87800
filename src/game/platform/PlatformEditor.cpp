/*
 * Answers on the spot where a phone host would answer later: a reward request or back key becomes
 * a message through the sender, and an event becomes one log line.
 */
#include "game/platform/PlatformEditor.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/Log.h"

namespace GameMain {

void PlatformEditor::Init() {
    m_TrackEventStringBuilder.reserve(BuilderCapacity);
}

void PlatformEditor::ShowRewardAd(const std::string& tag) {
    if (m_SendMessage) m_SendMessage(PlatformObjectName, RewardAdSuccessMessage, tag);
}

void PlatformEditor::OnPressEscape() {
    if (m_SendMessage) m_SendMessage(PlatformObjectName, BackPressedMessage, {});
}

void PlatformEditor::TrackEvent(std::string_view eventName, const EventProperties& properties) {
    m_TrackEventStringBuilder.clear();
    auto out = std::back_inserter(m_TrackEventStringBuilder);
    fmt::format_to(out, "EventName:{0}, ", eventName);
    for (const auto& [key, value] : properties) {
        fmt::format_to(out, "{0}:", key);
        std::visit([&](const auto& held) { fmt::format_to(out, "{0}, ", held); }, value);
    }
    // Passed as an argument rather than as the format, so braces in a name or value are not read
    // as placeholders.
    Engine::Log::Info("{0}", m_TrackEventStringBuilder);
}

}  // namespace GameMain
