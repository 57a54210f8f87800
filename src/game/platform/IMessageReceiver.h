// A component that takes the host's messages by name (see HostMessages). Implemented by components; the
// messages reach it on the main thread.
#pragma once

#include <string_view>

namespace GameMain {

class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;

    // True when it knows the method and acted on it.
    virtual bool OnHostMessage(std::string_view method, std::string_view argument) = 0;
};

}  // namespace GameMain
