/*
 * Checks that a notification's listener list may be changed from inside a listener: one listener
 * removes itself and adds another during a pass, and the order of calls over two passes is
 * compared.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/anim/timeline/TimelinePlayer.h"

using namespace Engine;

namespace {

TEST(TimelineNotificationTest, ListenersMayComeAndGoWhileTheyAreTold) {
    World world;
    TimelinePlayer& player = world.CreateObject("Director").AddComponent<TimelinePlayer>();
    TimelineNotification& started = player.Started();
    std::vector<std::string> told;
    int once = 0;
    // Captured by reference, because the id that Remove needs is known only after Add has
    // returned.
    once = started.Add([&](TimelinePlayer&) {
        told.push_back("once");
        started.Remove(once);
        started.Add([&](TimelinePlayer&) { told.push_back("late"); });
    });
    const int kept = started.Add([&](TimelinePlayer& p) {
        EXPECT_EQ(&p, &player);
        told.push_back("kept");
    });
    started.Notify(player);
    EXPECT_EQ(told, (std::vector<std::string>{"once", "kept"}));  // the one added meanwhile waits
    started.Notify(player);
    EXPECT_EQ(told, (std::vector<std::string>{"once", "kept", "kept", "late"}));

    started.Remove(kept);
    started.Clear();
    EXPECT_TRUE(started.Empty());
}

}  // namespace
