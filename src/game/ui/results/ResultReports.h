// The analytics reports of the result forms: a rewarded video asked for or paid out, and a skin won by a
// video (a level's end is LevelProgress's). Static only; through GameEntry's platform, and nothing without
// one.
#pragma once

#include <string_view>

namespace GameMain {

class ResultReports {
public:
    static constexpr std::string_view CoinAdPosition = "coin";
    static constexpr std::string_view SkinAdPosition = "skin";
    static constexpr std::string_view TipAdPosition = "tip";

    // "zk_ad_show" with "level_id_new", "ad_type" "rewarded", "ad_pos" and "ad_success_new" as the text
    // "true" (paid out) or "false" (asked for).
    static void TrackAdShow(int levelId, std::string_view position, bool success);
    // "zk_skin" with "skin_id_new", "get_way" "ad" and "skin_num_new", the skins owned now.
    static void TrackSkinFromAd(int skinId, int ownedSkins);
};

}  // namespace GameMain
