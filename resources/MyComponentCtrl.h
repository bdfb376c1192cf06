#pragma once
// Attaches singleton components to engine objects (found by name, given, or newly made) and
// records each object under the name it was attached with.
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class MyComponentCtrl {
public:
    MyComponentCtrl() = delete;

    template <class T>
    static T* Attach(const std::string& name, bool findByName) {
        return Attach<T>(name, findByName, nullptr);
    }
    template <class T>
    static T* Attach(const std::string& name, bool findByName, engine::GameObject* host) {
        return Attach<T>(name, findByName, host, true);
    }
    template <class T>
    static T* Attach(const std::string& name, bool findByName, engine::GameObject* host, bool setParent) {
        return Attach<T>(name, findByName, host, setParent, false);
    }
    template <class T>
    static T* Attach(const std::string& name, bool findByName, engine::GameObject* host, bool setParent, bool keepAlive) {
        engine::GameObject* target = ChooseTarget(name, findByName, host, setParent);
        T* component = target->GetComponent<T>();
        if (component == nullptr) component = target->AddComponent<T>();
        Record(name, target, keepAlive);
        return component;
    }

    static void DestoryObj(const std::string& name);
    static void DestoryAllObj();
    // The registry, for inspection.
    static const std::map<std::string, engine::Ref<engine::GameObject>>& CreatedObjects() { return s_createdObjects(); }

private:
    static engine::GameObject* ChooseTarget(const std::string& name, bool findByName, engine::GameObject* host,
                                            bool setParent);
    static void Record(const std::string& name, engine::GameObject* target, bool keepAlive);
    static std::map<std::string, engine::Ref<engine::GameObject>>& s_createdObjects();
};
