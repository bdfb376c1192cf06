#pragma once
// A set of scenes the scheduler shows together. Members keep their insertion order, which decides
// the load order and the order of every set operation's result.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

class SceneLoader;

class SceneGroup {
public:
    using LoaderPtr = std::shared_ptr<SceneLoader>;

    // The shared group without members that stands for "no group yet".
    static const std::shared_ptr<SceneGroup>& EMPTY();

    // A member already in the group is not added again.
    void AddSceneLoader(const LoaderPtr& loader);
    // The first member of that name becomes the main scene; no match keeps the previous one.
    void SetMainScene(const std::string& sceneName);
    SceneLoader* MainScene() const { return m_mainScene.get(); }
    bool NeedPreload() const { return m_needPreload; }
    void SetNeedPreload(bool value) { m_needPreload = value; }

    const std::vector<LoaderPtr>& Loaders() const { return m_loaders; }
    bool Contains(const SceneLoader* loader) const;

    // True for a group without members.
    bool IsLoaded() const;
    // The members' mean progress; 1 for a group without members.
    float LoadProgress() const;
    void SetVisible(bool visible);
    void UnloadScene();
    // Loads the members that are not loaded, one after another in the group's order.
    engine::Routine LoadScene();

    // `result` (a new group when none) receives every member of `other`, then this group's others.
    std::shared_ptr<SceneGroup> Union(const SceneGroup& other, std::shared_ptr<SceneGroup> result = nullptr) const;
    // This group's members that `other` holds, in this group's order.
    std::shared_ptr<SceneGroup> Intersection(const SceneGroup& other) const;
    // The symmetric difference: this group's members not in `other`, then `other`'s not in this.
    std::shared_ptr<SceneGroup> Difference(const SceneGroup& other) const;

private:
    std::vector<LoaderPtr> m_loaders;
    LoaderPtr m_mainScene;
    bool m_needPreload = false;
};
