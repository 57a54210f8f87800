// The game's entry for loading a table by name (table name -> row type through the registry), and the
// text readers of compound cells. Stateless; the registry is built once, on first use.
#pragma once

#include <string_view>

#include "engine/Math.h"
#include "framework/resource/UserData.h"
#include "game/datatables/Color32.h"

namespace Framework {
class DataTableManager;
}

namespace GameMain {

class DataTableExtension {
public:
    static constexpr std::string_view DataRowClassPrefixName = "GameMain.DR";
    static constexpr std::string_view DataSplitSeparators = "\t";
    static constexpr std::string_view DataTrimSeparators = "\"";
    // The load priority of a table asset among the game's resource requests.
    static constexpr int DataTableAssetPriority = 100;

    // Loads table dataTableName ("Level", or "Level_Extra" for a second table of one row type) from
    // dataTableAssetName. An invalid name or an unknown row type logs a warning and starts nothing; otherwise
    // the read completes on a later frame with a load success or failure event carrying userData.
    static void LoadDataTable(Framework::DataTableManager& dataTableComponent, std::string_view dataTableName,
                              std::string_view dataTableAssetName, Framework::UserData userData = {});

    // Whether "GameMain.DR..." names a registered row type.
    static bool HasDataRowType(std::string_view dataRowClassName);

    // Compound cells, their parts separated by ",". Each throws DataTableException when malformed.
    static Color32 ParseColor32(std::string_view value);          // four integers 0 ... 255: r, g, b, a
    static Engine::Color ParseColor(std::string_view value);      // four reals: r, g, b, a
    static Engine::Quat ParseQuaternion(std::string_view value);  // four reals: x, y, z, w
    static Engine::Rect ParseRect(std::string_view value);        // four reals: x, y, width, height
    static Engine::Vec2 ParseVector2(std::string_view value);
    static Engine::Vec3 ParseVector3(std::string_view value);
    static Engine::Vec4 ParseVector4(std::string_view value);
};

}  // namespace GameMain
