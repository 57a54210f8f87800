#include "game/ui/results/ResultReports.h"

#include <array>
#include <string>

#include "framework/datanode/DataNode.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

std::string_view ResultReports::StartType() {
    const Framework::DataNode* node = GameEntry::DataNode();
    if (!node) return "normal";
    if (node->Get(Constant::Game::CurrentLevelNeedTip, false)) return "tip";
    if (node->Get(Constant::Game::CurrentLevelIsRestart, false)) return "restart";
    return "normal";
}

void ResultReports::TrackLevelEnd(int levelId, std::string_view levelResult) {
    if (PlatformComponent* platform = GameEntry::Platform())
        platform->TrackEvent("zk_level_end", "level_id_new", levelId, "start_type", std::string(StartType()),
                             "level_result", std::string(levelResult));
}

void ResultReports::TrackAdShow(int levelId, std::string_view position, bool success) {
    PlatformComponent* platform = GameEntry::Platform();
    if (!platform) return;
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
