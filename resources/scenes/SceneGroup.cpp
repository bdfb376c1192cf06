/*
 * Keeps an ordered list of scene loaders without duplicates, told apart by pointer, and passes
 * loading, unloading and visibility on to each. The set operations share the loaders instead of
 * copying them, so a scene loaded through one group counts as loaded in another. They do not carry
 * the main scene over.
 */
#include "resources/scenes/SceneGroup.h"

#include <algorithm>

#include "resources/scenes/SceneLoader.h"

// One instance serves all callers, so a loader added to it would show up for each of them.
const std::shared_ptr<SceneGroup>& SceneGroup::EMPTY() {
    static const auto empty = std::make_shared<SceneGroup>();
    return empty;
}

bool SceneGroup::Contains(const SceneLoader* loader) const {
    return std::any_of(m_loaders.begin(), m_loaders.end(), [&](const LoaderPtr& l) { return l.get() == loader; });
}

void SceneGroup::AddSceneLoader(const LoaderPtr& loader) {
    if (loader && !Contains(loader.get())) m_loaders.push_back(loader);
}

// The first match wins; an unknown name leaves the main scene as it was.
void SceneGroup::SetMainScene(const std::string& sceneName) {
    for (const auto& loader : m_loaders) {
        if (loader->SceneName == sceneName) {
            m_mainScene = loader;
            return;
        }
    }
}

// An empty group counts as loaded, in line with its progress of 1.
bool SceneGroup::IsLoaded() const {
    return std::all_of(m_loaders.begin(), m_loaders.end(), [](const LoaderPtr& l) { return l->IsLoaded(); });
}

float SceneGroup::LoadProgress() const {
    if (m_loaders.empty()) return 1.0f;
    float sum = 0.0f;
    for (const auto& loader : m_loaders) sum += loader->LoadProgress();
    // A plain average in which each scene weighs the same: 1.0, 0.5 and 0.0 give 0.5.
    return sum / static_cast<float>(m_loaders.size());
}

void SceneGroup::SetVisible(bool visible) {
    for (const auto& loader : m_loaders) loader->SetVisible(visible);
}

void SceneGroup::UnloadScene() {
    for (const auto& loader : m_loaders) loader->UnloadScene();
}

engine::Routine SceneGroup::LoadScene() {
    // A copy of the members: the walk must not see the group change under it. Locals stay at
    // function scope: the compiler mishandles block-scoped locals that live across a suspension.
    const std::vector<LoaderPtr> members = m_loaders;
    std::size_t i = 0;
    for (i = 0; i < members.size(); ++i) {
        // Scenes load one after another, and the test comes just before each turn, so one that was
        // loaded meanwhile is skipped.
        if (!members[i]->IsLoaded()) co_await members[i]->LoadScene();
    }
}

std::shared_ptr<SceneGroup> SceneGroup::Union(const SceneGroup& other, std::shared_ptr<SceneGroup> result) const {
    if (!result) result = std::make_shared<SceneGroup>();
    const std::vector<LoaderPtr> mine = m_loaders;  // `result` may be this group
    const std::vector<LoaderPtr> theirs = other.m_loaders;
    // The other group's loaders come first: {a, b} united with {c, b} gives c, b, a in a new
    // group. A given result keeps what it holds and is added to.
    for (const auto& loader : theirs) result->AddSceneLoader(loader);
    for (const auto& loader : mine) result->AddSceneLoader(loader);
    return result;
}

// The result follows this group's order.
std::shared_ptr<SceneGroup> SceneGroup::Intersection(const SceneGroup& other) const {
    auto result = std::make_shared<SceneGroup>();
    for (const auto& loader : m_loaders) {
        if (other.Contains(loader.get())) result->AddSceneLoader(loader);
    }
    return result;
}

// Works both ways: {a, b} and {b, c} give {a, c}, not just {a}.
std::shared_ptr<SceneGroup> SceneGroup::Difference(const SceneGroup& other) const {
    auto result = std::make_shared<SceneGroup>();
    for (const auto& loader : m_loaders) {
        if (!other.Contains(loader.get())) result->AddSceneLoader(loader);
    }
    for (const auto& loader : other.m_loaders) {
        if (!Contains(loader.get())) result->AddSceneLoader(loader);
    }
    return result;
}
