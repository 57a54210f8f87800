// Common base of the entity manager's event records: which entity (serial id, asset, group) and the note its
// show was given. Derive as `class X final : public EntityEventArgs<X>`; records are pooled and live only
// while they are delivered.
#pragma once

#include <string>
#include <string_view>

#include "framework/event/PooledEventArgs.h"
#include "framework/resource/UserData.h"

namespace Framework {

template <class Derived>
class EntityEventArgs : public PooledEventArgs<Derived> {
public:
    static Derived& Create(int serialId, std::string_view entityAssetName, std::string_view entityGroupName,
                           UserData userData) {
        Derived& record = PooledEventArgs<Derived>::Take();
        record.m_SerialId = serialId;
        record.m_EntityAssetName = entityAssetName;
        record.m_EntityGroupName = entityGroupName;
        record.m_UserData = userData;
        return record;
    }

    int SerialId() const { return m_SerialId; }
    const std::string& EntityAssetName() const { return m_EntityAssetName; }
    const std::string& EntityGroupName() const { return m_EntityGroupName; }
    UserData GetUserData() const { return m_UserData; }

    void Clear() override {
        m_SerialId = 0;
        m_EntityAssetName.clear();
        m_EntityGroupName.clear();
        m_UserData = {};
    }

private:
    int m_SerialId = 0;
    std::string m_EntityAssetName;
    std::string m_EntityGroupName;
    UserData m_UserData;
};

}  // namespace Framework
