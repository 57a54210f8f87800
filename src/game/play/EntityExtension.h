// Shows display entities by their entity-table row: asset and group from the row, serial ids -1, -2, ...
// for the run of the program. Stateless apart from that counter; main thread only.
#pragma once

#include <optional>
#include <string>

#include "framework/entity/EntityManager.h"
#include "framework/resource/UserData.h"
#include "game/play/EntityId.h"

namespace GameMain {

class DREntity;

class EntityExtension {
public:
    // Shows row entityId's asset with logic T; its serial id, or none: the row is missing (warning
    // "DREntity has no {0}!", no serial id used up) or the manager refused the show (it says why).
    template <class T>
    static std::optional<int> ShowEntity(Framework::EntityManager& entityComponent, EntityId entityId,
                                         Framework::UserData userData = {}) {
        const DREntity* row = FindRow(entityId);
        if (!row) return std::nullopt;
        const Request request = Prepare(*row);
        if (!entityComponent.ShowEntity<T>(request.SerialId, request.AssetPath, request.GroupName, 0,
                                           userData))
            return std::nullopt;
        return request.SerialId;
    }

    // Shows the smoke effect at position; its serial id, or none.
    static std::optional<int> ShowSmoke(Engine::Vec3 position);

private:
    struct Request {
        int SerialId = 0;
        std::string AssetPath;
        std::string GroupName;
    };

    static const DREntity* FindRow(EntityId entityId);
    static Request Prepare(const DREntity& row);

    static inline int s_SerialId = 0;
};

}  // namespace GameMain
