// Published by the entity manager when an entity could not be shown (unreadable or bad template, or no logic
// of the asked type on its root); nothing of it stays. A pooled record of the event bus.
#pragma once

#include <string>
#include <string_view>

#include "framework/entity/EntityEventArgs.h"

namespace Framework {

class ShowEntityFailureEventArgs final : public EntityEventArgs<ShowEntityFailureEventArgs> {
public:
    static ShowEntityFailureEventArgs& Create(int serialId, std::string_view entityAssetName,
                                              std::string_view entityGroupName, std::string_view errorMessage,
                                              UserData userData) {
        ShowEntityFailureEventArgs& record =
            EntityEventArgs::Create(serialId, entityAssetName, entityGroupName, userData);
        record.m_ErrorMessage = errorMessage;
        return record;
    }

    // Names the template file and what is wrong with it.
    const std::string& ErrorMessage() const { return m_ErrorMessage; }

    void Clear() override {
        EntityEventArgs::Clear();
        m_ErrorMessage.clear();
    }

private:
    std::string m_ErrorMessage;
};

}  // namespace Framework
