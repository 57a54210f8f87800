/*
 * Keeps frame times in a ring and averages the ones recorded so far.
 */
#include "framework/debugger/Debugger.h"

#include <algorithm>

namespace Framework {

void Debugger::RecordFrame(float seconds) {
    m_Frames[m_Next] = seconds * 1000.0f;
    m_Next = (m_Next + 1) % FrameHistory;
    m_Recorded = std::min(m_Recorded + 1, FrameHistory);
}

float Debugger::AverageFrameMilliseconds() const {
    if (m_Recorded == 0) return 0;
    float sum = 0;
    // Walks back from the newest: with m_Next 2 it reads slots 1, 0, then 119.
    for (std::size_t i = 0; i < m_Recorded; ++i)
        sum += m_Frames[(m_Next + FrameHistory - 1 - i) % FrameHistory];
    return sum / static_cast<float>(m_Recorded);
}

}  // namespace Framework
