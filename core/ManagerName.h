/*
 * Holds the string keys by which code registers and looks up managers, as TestGame does with Game
 * and IScriptHost::Find with Lua. Identifier and text can differ (Timer is "TimeManager"), so pass
 * the constant. Changing a text also breaks callers that spell it out, as ProfilingAids_test does
 * with "GameManager".
 */
#pragma once
// Names under which the managers are registered with the facade.
namespace ManagerName {
inline constexpr const char* Lua = "LuaManager";
inline constexpr const char* Game = "GameManager";
inline constexpr const char* Timer = "TimeManager";
inline constexpr const char* Panel = "PanelManager";
inline constexpr const char* Network = "NetworkManager";
inline constexpr const char* Resource = "ResourceManager";
inline constexpr const char* Thread = "ThreadManager";
inline constexpr const char* ObjectPool = "ObjectPoolManager";
inline constexpr const char* UserInput = "UserInput";
inline constexpr const char* SceneLoad = "SceneLoadManager";
inline constexpr const char* PushMgr = "PushMgr";
inline constexpr const char* AudioMgr = "AudioMgr";
inline constexpr const char* BundleManager = "BundleManager";
inline constexpr const char* LoginManager = "LoginManager";
inline constexpr const char* SceneScheduler = "SceneScheduler";
inline constexpr const char* DownloadManager = "DownloadManager";
}  // namespace ManagerName
