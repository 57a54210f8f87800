/*
 * Looks up entity-table rows and builds show requests for ShowEntity, and wraps both in a ready
 * call for the smoke effect.
 */
#include "game/play/EntityExtension.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "game/datatables/DREntity.h"
#include "game/play/EffectEntity.h"
#include "game/play/EffectEntityData.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

const DREntity* EntityExtension::FindRow(EntityId entityId) {
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DREntity>() : nullptr;
    const DREntity* row = table ? table->GetDataRow(static_cast<int>(entityId)) : nullptr;
    if (!row) Engine::Log::Warning("DREntity has no {0}!", static_cast<int>(entityId));
    return row;
}

EntityExtension::Request EntityExtension::Prepare(const DREntity& row) {
    // The counter is lowered before use, so the first request gets -1 and the next -2. A show that
    // the manager then refuses has still used its number up.
    return Request{--s_SerialId,
                   AssetUtility::GetEntityAsset(fmt::format("{0}/{1}", row.GroupName(), row.AssetName())),
                   row.GroupName()};
}

std::optional<int> EntityExtension::ShowSmoke(Engine::Vec3 position) {
    Framework::EntityManager* entities = GameEntry::Entity();
    if (!entities) return std::nullopt;
    EffectEntityData& data = EffectEntityData::Create(position);
    const std::optional<int> serialId = ShowEntity<EffectEntity>(*entities, EntityId::Smoke, &data);
    // Without a serial id no entity was shown to use the data, so the record taken by Create is
    // given back here.
    if (!serialId) EffectEntityData::Release(data);
    return serialId;
}

}  // namespace GameMain
