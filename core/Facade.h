#pragma once
// The message-and-registry layer of the application core: messages, commands made fresh for each
// message, views that listen to message names, and the facade's registry of managers by name.
#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class IMessage {
public:
    virtual ~IMessage() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::any& Body() const = 0;
    virtual void SetBody(std::any body) = 0;
    // Empty optional stands for a null type.
    virtual const std::optional<std::string>& Type() const = 0;
    virtual void SetType(std::optional<std::string> type) = 0;
    virtual std::string ToString() const = 0;
};

class Message : public IMessage {
public:
    explicit Message(std::string name, std::any body = {}, std::optional<std::string> type = {})
        : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}
    const std::string& Name() const override { return name_; }
    const std::any& Body() const override { return body_; }
    void SetBody(std::any body) override { body_ = std::move(body); }
    const std::optional<std::string>& Type() const override { return type_; }
    void SetType(std::optional<std::string> type) override { type_ = std::move(type); }
    std::string ToString() const override;

private:
    std::string name_;
    std::any body_;
    std::optional<std::string> type_;
};

// The text form of a message body: texts as they are, numbers and booleans in their default form,
// "null" for an empty body, the type name for anything else.
std::string BodyText(const std::any& body);

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(const IMessage& message) = 0;
};

class ControllerCommand : public ICommand {
public:
    void Execute(const IMessage&) override {}
};

// A command class: makes a new, default-constructed command for every message.
using CommandClass = std::function<std::unique_ptr<ICommand>()>;
template <class T>
CommandClass CommandOf() {
    return [] { return std::make_unique<T>(); };
}

class IView {
public:
    // A view that goes away leaves the controller's view map, so no message reaches freed memory.
    virtual ~IView();
    virtual void OnMessage(const IMessage& message) = 0;
};

class IController {
public:
    virtual ~IController() = default;
    virtual void RegisterCommand(const std::string& name, CommandClass command) = 0;
    virtual void RegisterViewCommand(IView* view, const std::vector<std::string>& names) = 0;
    virtual void ExecuteCommand(const IMessage& message) = 0;
    virtual void RemoveCommand(const std::string& name) = 0;
    virtual void RemoveViewCommand(IView* view, const std::vector<std::string>& names) = 0;
    virtual bool HasCommand(const std::string& name) = 0;
};

class Controller : public IController {
public:
    static Controller& Instance();

    void ExecuteCommand(const IMessage& message) override;
    bool HasCommand(const std::string& name) override;
    void RegisterCommand(const std::string& name, CommandClass command) override;
    void RegisterViewCommand(IView* view, const std::vector<std::string>& names) override;
    void RemoveViewCommand(IView* view, const std::vector<std::string>& names) override;
    void RemoveCommand(const std::string& name) override;

    // Drops the view's entry; called when a view is destroyed or freed.
    void ForgetView(IView* view);
    // The names a view listens to (empty when it has no entry).
    std::vector<std::string> ViewNames(IView* view);
    bool HasView(IView* view);

    Controller();

private:
    bool IsListed(IView* view);

    std::mutex lock_;
    std::map<std::string, CommandClass> commands_;
    // Insertion order is the notification order.
    std::vector<std::pair<IView*, std::vector<std::string>>> views_;
};

// Notification names.
namespace NotiConst {
inline constexpr const char* START_UP = "StartUp";
inline constexpr const char* DISPATCH_MESSAGE = "DispatchMessage";
inline constexpr const char* UPDATE_MESSAGE = "UpdateMessage";
inline constexpr const char* UPDATE_EXTRACT = "UpdateExtract";
inline constexpr const char* UPDATE_DOWNLOAD = "UpdateDownload";
inline constexpr const char* UPDATE_PROGRESS = "UpdateProgress";
// A download that did not complete; the body is the local path.
inline constexpr const char* UPDATE_DOWNLOAD_FAILED = "UpdateDownloadFailed";
}  // namespace NotiConst

struct NotiData {
    NotiData(std::string name, std::any param) : evName(std::move(name)), evParam(std::move(param)) {}
    std::string evName;
    std::any evParam;
};

// Thrown when a registered manager is asked for as a class it does not have.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Facade {
public:
    virtual ~Facade() = default;

    virtual void RemoveCommand(const std::string& name);
    virtual bool HasCommand(const std::string& name);
    virtual void RegisterCommand(const std::string& name, CommandClass command);
    void RegisterMultiCommand(CommandClass command, const std::vector<std::string>& names);
    void RemoveMultiCommand(const std::vector<std::string>& names);
    void SendMessageCommand(const std::string& name, std::any body = {});

    // Finds or creates the manager component T and registers it under the name.
    template <class T>
    T* AddManager(const std::string& name);
    // Registers an object (a component or any shared object) unless the name is taken.
    void AddManager(const std::string& name, std::shared_ptr<void> object, const std::type_info& type);
    void AddManager(const std::string& name, engine::Component* component);
    template <class T>
    T* GetManager(const std::string& name);
    bool HasManager(const std::string& name) const;
    void RemoveManager(const std::string& name);

    engine::GameObject* RootObject();
    // Forgets every manager and the root: a fresh process, for tests.
    static void ResetForTests();

protected:
    Facade() = default;
    // Called by the most-derived constructor.
    virtual void InitializeFacade();

    IController* controller_ = nullptr;

private:
    struct Entry {
        engine::Ref<engine::Component> component;  // set for components
        bool isComponent = false;
        std::shared_ptr<void> object;               // set for plain objects
        const std::type_info* type = nullptr;
    };
    static std::map<std::string, Entry>& managers();
    static engine::Ref<engine::GameObject>& rootCache();
    static engine::Component* FindActiveComponent(const std::function<bool(engine::Component*)>& isType);
    void ReparentUnderRoot(engine::Component* component);
};

class AppFacade : public Facade {
public:
    static AppFacade& Instance();
    // Runs the start-up command once per process.
    void StartUp();
    // The managers and the root forgotten, the start-up command registered again: a fresh
    // process, for tests.
    static void ResetForTests();

protected:
    void InitializeFacade() override;

private:
    AppFacade();
};

// ---- templates

template <class T>
T* Facade::AddManager(const std::string& name) {
    auto& map = managers();
    if (auto it = map.find(name); it != map.end()) return GetManager<T>(name);
    engine::Component* found =
        FindActiveComponent([](engine::Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    T* manager = found ? dynamic_cast<T*>(found) : nullptr;
    if (manager) {
        ReparentUnderRoot(manager);
    } else {
        engine::GameObject* root = RootObject();
        if (root == nullptr) root = engine::GameObject::Create("GameManager");
        manager = root->AddComponent<T>();
    }
    AddManager(name, manager);
    return manager;
}

template <class T>
T* Facade::GetManager(const std::string& name) {
    auto& map = managers();
    auto it = map.find(name);
    if (it == map.end()) return nullptr;
    if (it->second.isComponent) {
        engine::Component* c = it->second.component.get();
        if (c == nullptr) return nullptr;
        if constexpr (std::is_class_v<T>) {
            if (T* t = dynamic_cast<T*>(c)) return t;
        }
        throw InvalidCastError("manager " + name + " is not of the requested class");
    }
    if (!it->second.object) return nullptr;
    if (*it->second.type != typeid(T)) throw InvalidCastError("manager " + name + " is not of the requested class");
    return static_cast<T*>(it->second.object.get());
}
