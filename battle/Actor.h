#pragma once
// A battle or cutscene actor record: its id and name, and the scripts' view of it.
#include <memory>
#include <string>

#include "core/CoreServices.h"

class Actor : public AppFramework::IActorRecord {
public:
    Actor(int id, std::string name) : id_(id), name_(std::move(name)), lua_(std::make_unique<AppFramework::LuaActor>(this)) {}
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    int Id() const override { return id_; }
    std::string Name() const override { return name_; }
    AppFramework::LuaActor* GetLua() const { return lua_.get(); }

private:
    int id_;
    std::string name_;
    std::unique_ptr<AppFramework::LuaActor> lua_;
};
