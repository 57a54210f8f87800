// A framework service that GameEntry lists but the game's own code never calls (configuration, downloads,
// files, state machines, localisation, network, object pools, web requests). Each is its own type, so no
// two entries can be mixed up, and each names itself for the debugger. Owned by GameApplication.
#pragma once

#include <string_view>

namespace GameMain {

template <class Tag>
class ReservedService {
public:
    static constexpr std::string_view Name = Tag::Name;
};

struct ConfigTag {
    static constexpr std::string_view Name = "Config";
};
struct DownloadTag {
    static constexpr std::string_view Name = "Download";
};
struct FileSystemTag {
    static constexpr std::string_view Name = "FileSystem";
};
struct FsmTag {
    static constexpr std::string_view Name = "Fsm";
};
struct LocalizationTag {
    static constexpr std::string_view Name = "Localization";
};
struct NetworkTag {
    static constexpr std::string_view Name = "Network";
};
struct ObjectPoolTag {
    static constexpr std::string_view Name = "ObjectPool";
};
struct WebRequestTag {
    static constexpr std::string_view Name = "WebRequest";
};

using ConfigService = ReservedService<ConfigTag>;
using DownloadService = ReservedService<DownloadTag>;
using FileSystemService = ReservedService<FileSystemTag>;
using FsmService = ReservedService<FsmTag>;
using LocalizationService = ReservedService<LocalizationTag>;
using NetworkService = ReservedService<NetworkTag>;
using ObjectPoolService = ReservedService<ObjectPoolTag>;
using WebRequestService = ReservedService<WebRequestTag>;

}  // namespace GameMain
