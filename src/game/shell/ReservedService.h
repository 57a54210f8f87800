// A framework service that GameEntry lists but the game's own code never calls (configuration, downloads,
// files, state machines, localisation, network, object pools, web requests). Each is its own type, so no
// two entries can be mixed up. Owned by GameApplication.
#pragma once

namespace GameMain {

template <class Tag>
class ReservedService {};

struct ConfigTag;
struct DownloadTag;
struct FileSystemTag;
struct FsmTag;
struct LocalizationTag;
struct NetworkTag;
struct ObjectPoolTag;
struct WebRequestTag;

using ConfigService = ReservedService<ConfigTag>;
using DownloadService = ReservedService<DownloadTag>;
using FileSystemService = ReservedService<FileSystemTag>;
using FsmService = ReservedService<FsmTag>;
using LocalizationService = ReservedService<LocalizationTag>;
using NetworkService = ReservedService<NetworkTag>;
using ObjectPoolService = ReservedService<ObjectPoolTag>;
using WebRequestService = ReservedService<WebRequestTag>;

}  // namespace GameMain
