// The analytics reports of the result forms: the end of a level, a rewarded video asked for or paid out,
// and a skin won by a video. Static only; through GameEntry's platform, and nothing without one.
#pragma once

#include <string_view>

namespace GameMain {

class ResultReports {
public:
    static constexpr std::string_view Success = "success";
    static constexpr std::string_view Fail = "fail";
    static constexpr std::string_view CoinAdPosition = "coin";
    static constexpr std::string_view SkinAdPosition = "skin";
    static constexpr std::string_view TipAdPosition = "tip";

    // How the level run began, from the data node: "tip" over "restart" over "normal".
    static std::string_view StartType();
    // "zk_level_end" with "level_id_new", "start_type" and "level_result".
    static void TrackLevelEnd(int levelId, std::string_view levelResult);
    // "zk_ad_show" with "level_id_new", "ad_type" "rewarded", "ad_pos" and "ad_success_new" as the text
    // "true" (paid out) or "false" (asked for).
    static void TrackAdShow(int levelId, std::string_view position, bool success);
    // "zk_skin" with "skin_id_new", "get_way" "ad" and "skin_num_new", the skins owned now.
    static void TrackSkinFromAd(int skinId, int ownedSkins);
};

}  // namespace GameMain
