/*
 * Turns the result forms' videos and video-won skins into analytics events; each call hands its
 * name-and-value pairs straight to the platform and keeps no state of its own.
 */
#include "game/ui/results/ResultReports.h"

#include <array>
#include <string>

#include "game/platform/PlatformComponent.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

void ResultReports::TrackAdShow(int levelId, std::string_view position, bool success) {
    PlatformComponent* platform = GameEntry::Platform();
    if (!platform) return;
    // Names and values alternate, so a new parameter needs two entries here and the array size
    // must grow by two.
    const std::array<EventValue, 8> params{"level_id_new",   levelId,
                                           "ad_type",        "rewarded",
                                           "ad_pos",         std::string(position),
                                           "ad_success_new", success ? "true" : "false"};
    platform->TrackEvent("zk_ad_show", params);
}

void ResultReports::TrackSkinFromAd(int skinId, int ownedSkins) {
    if (PlatformComponent* platform = GameEntry::Platform())
        platform->TrackEvent("zk_skin", "skin_id_new", skinId, "get_way", std::string("ad"), "skin_num_new",
                             ownedSkins);
}

}  // namespace GameMain
