#pragma once
// The core of the multi-scene scheduler: groups by alias, one loader per scene name, and the
// transition that brings a target group on screen (Goto). It holds all state; the manager
// component SceneSchedulerNative owns it and runs its routines.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "lua/LuaRef.h"
#include "resources/scenes/SceneGroup.h"
#include "resources/scenes/SceneLoader.h"

namespace engine {
class AsyncOperation;
class Behaviour;
class GameObject;
}

// A map that walks its entries in the order their keys were first added.
template <class K, class V>
class InsertionOrderedMap {
public:
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V& Add(const K& key, V value) {
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<std::pair<K, V>> entries_;
    std::unordered_map<K, std::size_t> index_;
};

// The engine's unload of unused assets that a collecting transition waits for.
struct AssetUnloadWait {
    std::shared_ptr<engine::AsyncOperation> ao;
    bool IsDone() const;
};

class SceneScheduler {
public:
    static constexpr const char* TEMP_SCENE_NAME = "_TEMPSCENE_";
    // The placeholder scene was made active by Clear and goes at the next switch.
    static inline bool s_tempSceneActive = false;
    // Native memory has no collector; the transition's full collection is counted so it shows.
    static inline int s_runtimeCollections = 0;

    // Routines run on `host`, so stopping its routines stops a whole transition.
    explicit SceneScheduler(engine::Behaviour* host);
    ~SceneScheduler();

    void AddScene(int alias, const std::string& sceneName);
    void SetMainScene(int alias, const std::string& sceneName);
    void SetPreloadScene(int alias);
    void RegisterLuaCallback(lua::LuaFunction loaded, lua::LuaFunction finish);
    void RegisterLuaCheckLoading(lua::LuaFunction check, float weight);
    void Goto(int alias);
    void Clear();
    void Clear(int alias);
    engine::GameObject* Find(const std::string& path);
    float LoadProgress() const;

    bool InLoading() const { return m_inLoading; }
    bool GCFlag() const { return m_gcFlag; }
    bool IsBusy() const { return m_bIsBusy; }
    int CurAlias() const { return m_curAlias; }
    const std::shared_ptr<SceneGroup>* Group(int alias) { return m_groups.Find(alias); }
    SceneLoader* Scene(const std::string& name);
    const std::shared_ptr<SceneGroup>& LoadingGroup() const { return m_loadingGroup; }
    int CheckCount() const { return m_checkCount; }
    float CheckProgress() const { return m_checkProgress; }

    float FadeDuration = 0.5f;
    bool NeedLoading = true;
    bool KeepLoading = false;
    bool ForceGC = false;

private:
    bool ResolveGroups(int fromAlias, int toAlias, std::shared_ptr<SceneGroup>& from, std::shared_ptr<SceneGroup>& to);
    std::shared_ptr<SceneGroup> CollectLoadingGroup(const std::shared_ptr<SceneGroup>& from,
                                                    const std::shared_ptr<SceneGroup>& to);
    void HideLoadingGroup();
    void SwitchActive(const SceneGroup& loading, const SceneGroup& to);
    void DecideGC();
    void CountCheck();
    bool CheckLoadingStep();
    bool CallCheckLoading();
    engine::Routine CreateGotoRoutine(int alias);
    engine::Routine CreateCheckLoadingWait();
    std::function<bool()> CheckLoadingTest();
    static std::function<bool()> UnloadTest(const AssetUnloadWait& wait);
    void StartRoutine(engine::Routine routine);
    static bool IsLoadingAB();

    // An error raised by a script function is logged with its traceback; the transition goes on.
    static void CallLuaFunc(const lua::LuaFunction& fn);
    // A raising check counts as ready (true); a missing function answers false.
    static bool CallLuaBool(const lua::LuaFunction& fn);
    static void ReleaseLuaFunc(lua::LuaFunction& fn);

    engine::Behaviour* m_host;
    InsertionOrderedMap<int, std::shared_ptr<SceneGroup>> m_groups;
    InsertionOrderedMap<std::string, std::shared_ptr<SceneLoader>> m_scenes;
    int m_curAlias = 0;
    bool m_bIsBusy = false;
    std::shared_ptr<SceneGroup> m_loadingGroup;
    lua::LuaFunction m_luaLoadedFunc, m_luaFinishFunc, m_luaCheckLoading;
    float m_checkProgress = 0.0f;
    float m_checkWeight = 0.0f;
    int m_checkCount = 0;
    bool m_inLoading = false;
    bool m_gcFlag = false;
};
