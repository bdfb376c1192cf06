/*
 * Manages dolls whose models arrive some time after they are created. CreateDoll enters a doll in
 * the map at once, so it can be found or removed while it is still loading. A null ActorCtrl marks
 * that state: RemoveDoll then moves the doll to a waiting list, and Update releases it once the
 * model is there. Timers run from the same Update, ahead of that pass, and ReleaseAll stops them
 * before it releases the dolls in the map.
 */
#include "world/scenes/SceneDollBase.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

DollControl* SceneDollBase::CreateDoll(const std::string& modelName, int modelScale, const std::string& id,
                                       engine::Transform* parent, const engine::Vector3& localPos, DollTypeEnum type,
                                       bool withAgent, bool uiShow, bool withCollider,
                                       DollControl::LoadCallback callback) {
    const std::string key = id + "_doll";
    // The living doll wins: the new model name, position and callback are dropped, and that
    // callback is never called.
    if (DollControl* existing = FindDoll(key)) return existing;
    const engine::Vector3 euler = parent != nullptr ? parent->localEulerAngles() : engine::Vector3::zero();
    DollControl* doll = DollControl::CreateDollAsync(modelName, modelScale, key, parent, localPos, euler, type,
                                                     withAgent, uiShow, withCollider, std::move(callback), false, 500,
                                                     500);
    m_DollDict[key] = doll;
    return doll;
}

DollControl* SceneDollBase::FindDoll(const std::string& key) const {
    auto it = m_DollDict.find(key);
    // Null stands both for an unknown key and for a doll destroyed since, so CreateDoll can fill
    // such an entry anew.
    return it != m_DollDict.end() ? it->second.get() : nullptr;
}

void SceneDollBase::RemoveDoll(const std::string& key, bool appendSuffix, bool releaseNow) {
    const std::string k = appendSuffix ? key + "_doll" : key;
    auto it = m_DollDict.find(k);
    if (it == m_DollDict.end()) return;
    if (DollControl* doll = it->second.get()) {
        if (doll->ActorCtrl() == nullptr) {
            // Queued whatever releaseNow says; a loaded doll removed without releaseNow is left
            // for the caller to release.
            m_PendingReleaseDolls.push_back(doll);
        } else if (releaseNow) {
            doll->Release();
        }
    }
    // The key is free at once, so a new doll can take the id while the old one still waits.
    m_DollDict.erase(it);
}

void SceneDollBase::ReleaseAllDolls() {
    for (auto& [key, doll] : m_DollDict) {
        if (DollControl* d = doll.get()) d->Release();
    }
    m_DollDict.clear();
}

void SceneDollBase::ReleaseAll() {
    m_TimerMgr.Clear();
    ReleaseAllDolls();
}

void SceneDollBase::Update() {
    m_TimerMgr.OnUpdate(engine::Time::deltaTime());
    // Runs backwards so that an erase shifts only entries already visited: removing index 1 of 3
    // moves the old index 2, which is done.
    for (auto i = m_PendingReleaseDolls.size(); i-- > 0;) {
        DollControl* doll = m_PendingReleaseDolls[i].get();
        // A doll destroyed meanwhile has nothing left to release.
        if (doll == nullptr) {
            m_PendingReleaseDolls.erase(m_PendingReleaseDolls.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (doll->ActorCtrl() == nullptr) continue;
        doll->Release();
        m_PendingReleaseDolls.erase(m_PendingReleaseDolls.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SceneDollBase::OnDestroy() { ReleaseAll(); }

std::shared_ptr<GameBase::Timer> SceneDollBase::SetCDTimeCallback(float interval, Action action) {
    // Without a delay the first call comes at the next step, then one per interval. The timer is
    // returned so that the caller can stop it.
    return m_TimerMgr.Wait(0.0f, -1.0f, interval, std::move(action));
}

void SceneDollBase::SetCDTimeCallbackWithDelay(float delay, float interval, Action action) {
    m_TimerMgr.Wait(delay, -1.0f, interval, std::move(action));
}

void SceneDollBase::SetDelayTimeCallback(float delay, Action action) { m_TimerMgr.Wait(delay, std::move(action)); }
