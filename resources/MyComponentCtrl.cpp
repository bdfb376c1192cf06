#include "resources/MyComponentCtrl.h"

namespace {
bool Alive(engine::GameObject* go) { return go != nullptr && !go->IsDestroyed(); }
}  // namespace

std::map<std::string, engine::Ref<engine::GameObject>>& MyComponentCtrl::s_createdObjects() {
    static std::map<std::string, engine::Ref<engine::GameObject>> objects;
    return objects;
}

engine::GameObject* MyComponentCtrl::ChooseTarget(const std::string& name, bool findByName, engine::GameObject* host,
                                                  bool setParent) {
    if (!Alive(host)) host = nullptr;
    if (findByName) {
        if (engine::GameObject* found = engine::GameObject::Find(name); Alive(found)) return found;
        engine::GameObject* made = engine::GameObject::Create(name);
        if (host != nullptr && setParent) made->transform()->SetParent(host->transform(), false);
        return made;
    }
    if (host != nullptr) return host;
    return engine::GameObject::Create(name);
}

void MyComponentCtrl::Record(const std::string& name, engine::GameObject* target, bool keepAlive) {
    if (keepAlive) engine::Object::DontDestroyOnLoad(target);
    s_createdObjects().emplace(name, engine::Ref<engine::GameObject>(target));
}

void MyComponentCtrl::DestoryObj(const std::string& name) {
    auto& objects = s_createdObjects();
    auto it = objects.find(name);
    if (it == objects.end()) return;
    if (engine::GameObject* go = it->second.get(); Alive(go)) engine::Object::Destroy(go);
    objects.erase(it);
}

void MyComponentCtrl::DestoryAllObj() {
    auto& objects = s_createdObjects();
    for (auto& [name, ref] : objects) {
        if (engine::GameObject* go = ref.get(); Alive(go)) engine::Object::Destroy(go);
    }
    objects.clear();
}
