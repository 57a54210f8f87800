/*
 * Formats each log message into the next slot of a fixed ring, overwriting the oldest line once
 * the ring is full. Writing, counting and clearing share the sink's mutex.
 */
#include "framework/log/LogRing.h"

#include <algorithm>

namespace Framework {
namespace {

// At most capacity bytes of text, never ending inside a UTF-8 character (the game logs Chinese text).
std::size_t CutLength(std::string_view text, std::size_t capacity) {
    if (text.size() <= capacity) return text.size();
    // If a three-byte character fills bytes 239 to 241 and capacity is 240, text[240] is a
    // continuation byte, so the length steps back to 239 and drops the whole character.
    std::size_t length = capacity;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return length;
}

}  // namespace

// At least one line, because sink_it_ takes m_Next modulo the size.
LogRing::LogRing(std::size_t lineCount) : m_Lines(std::max<std::size_t>(lineCount, 1)) {
    set_pattern(DefaultPattern);
}

std::size_t LogRing::Count() {
    std::lock_guard lock(mutex_);
    return m_Count;
}

void LogRing::Clear() {
    std::lock_guard lock(mutex_);
    m_Count = 0;
    m_Next = 0;
}

void LogRing::sink_it_(const spdlog::details::log_msg& message) {
    spdlog::memory_buf_t formatted;
    formatter_->format(message, formatted);
    std::string_view text(formatted.data(), formatted.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);

    Line& line = m_Lines[m_Next];
    line.Level = message.level;
    line.Length = CutLength(text, line.Text.size());
    std::copy_n(text.data(), line.Length, line.Text.data());
    m_Next = (m_Next + 1) % m_Lines.size();
    m_Count = std::min(m_Count + 1, m_Lines.size());
}

}  // namespace Framework
