/*
 * Counts ids up from 1, so 0 is never handed out.
 */
#include "framework/event/EventArgs.h"

namespace Framework {

int NextEventId() {
    static int next = 0;
    return ++next;
}

}  // namespace Framework
