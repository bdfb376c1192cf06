/*
 * Routes named messages to a command or to listening views, and keeps a process-wide registry of
 * managers by name. A facade passes its command calls to the single Controller through
 * controller_, which InitializeFacade must set before any of them. The controller guards its
 * command and view tables with lock_, and runs commands and views outside it. The manager registry
 * and the cached root object are statics shared by every facade.
 */
#include "core/Facade.h"

#include <algorithm>
#include <cstdint>

#include "base/Format.h"
#include "core/CoreServices.h"

// any_cast matches the exact stored type, with no conversion: an int 5 gives "5", but a short
// falls through to the type name, whose spelling depends on the compiler. The pointer form yields
// null on a mismatch instead of throwing.
std::string BodyText(const std::any& body) {
    if (!body.has_value()) return "null";
    if (auto* s = std::any_cast<std::string>(&body)) return *s;
    if (auto* c = std::any_cast<const char*>(&body)) return *c ? *c : "null";
    if (auto* b = std::any_cast<bool>(&body)) return *b ? "True" : "False";
    if (auto* i = std::any_cast<int>(&body)) return std::to_string(*i);
    if (auto* l = std::any_cast<std::int64_t>(&body)) return std::to_string(*l);
    if (auto* u = std::any_cast<std::uint64_t>(&body)) return std::to_string(*u);
    if (auto* f = std::any_cast<float>(&body)) return base::FormatValue(*f);
    if (auto* d = std::any_cast<double>(&body)) return base::FormatValue(*d);
    return body.type().name();
}

std::string Message::ToString() const {
    return "Notification Name: " + name_ + "\nBody:" + BodyText(body_) + "\nType:" + type_.value_or("null");
}

// The derived part is already gone here, so the pointer serves only as a key to find the entry.
IView::~IView() { Controller::Instance().ForgetView(this); }

// ---- Controller

Controller& Controller::Instance() {
    // Made once, never destroyed: views may unregister during static destruction.
    static std::atomic<Controller*> instance{nullptr};
    static std::mutex createLock;
    // The acquire load pairs with the release store below: a thread that sees the pointer also
    // sees the finished object. The second load can be relaxed because createLock already orders
    // it.
    Controller* c = instance.load(std::memory_order_acquire);
    if (c == nullptr) {
        std::lock_guard<std::mutex> guard(createLock);
        c = instance.load(std::memory_order_relaxed);
        if (c == nullptr) {
            c = new Controller();
            instance.store(c, std::memory_order_release);
        }
    }
    return *c;
}

Controller::Controller() = default;

// A command takes precedence: views hear a message only when no command is registered under its
// name. The command or the listeners are copied under the lock and called after it is released,
// because they may register or remove entries themselves and lock_ is not recursive.
void Controller::ExecuteCommand(const IMessage& message) {
    CommandClass command;
    std::vector<IView*> listeners;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (auto it = commands_.find(message.Name()); it != commands_.end()) {
            command = it->second;
        } else {
            for (auto& [view, names] : views_) {
                if (std::find(names.begin(), names.end(), message.Name()) != names.end()) listeners.push_back(view);
            }
        }
    }
    // An empty function, or one that returns null, runs nothing; its name still keeps the message
    // from the views.
    if (command) {
        if (auto cmd = command()) cmd->Execute(message);
    }
    // Works on the snapshot taken above: a view registered during this dispatch is not called. The
    // check covers the view's entry, not the name, so a view that has just dropped this name still
    // gets the message.
    for (IView* view : listeners) {
        // A listener may have been destroyed by an earlier one during this dispatch.
        if (IsListed(view)) view->OnMessage(message);
    }
}

// Takes lock_ itself, so it must not be called while the lock is held.
bool Controller::IsListed(IView* view) {
    std::lock_guard<std::mutex> guard(lock_);
    return std::any_of(views_.begin(), views_.end(), [&](auto& e) { return e.first == view; });
}

bool Controller::HasCommand(const std::string& name) {
    std::lock_guard<std::mutex> guard(lock_);
    return commands_.count(name) != 0;
}

void Controller::RegisterCommand(const std::string& name, CommandClass command) {
    std::lock_guard<std::mutex> guard(lock_);
    // A later registration replaces the earlier one, whereas AddManager keeps the first.
    commands_[name] = std::move(command);
}

// Merges into an existing entry: a view listening to {A} that registers {A, B} ends with {A, B}
// and keeps its place in the notification order. A new entry takes the names as given.
void Controller::RegisterViewCommand(IView* view, const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto& [v, list] : views_) {
        if (v != view) continue;
        for (const auto& n : names) {
            if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
        }
        return;
    }
    views_.emplace_back(view, names);
}

// Unknown names are skipped. A view that loses its last name keeps an empty entry, so HasView
// still reports it; ForgetView removes the entry itself.
void Controller::RemoveViewCommand(IView* view, const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto& [v, list] : views_) {
        if (v != view) continue;
        for (const auto& n : names) {
            if (auto it = std::find(list.begin(), list.end(), n); it != list.end()) list.erase(it);
        }
        return;
    }
}

void Controller::RemoveCommand(const std::string& name) {
    std::lock_guard<std::mutex> guard(lock_);
    commands_.erase(name);
}

void Controller::ForgetView(IView* view) {
    std::lock_guard<std::mutex> guard(lock_);
    std::erase_if(views_, [&](auto& e) { return e.first == view; });
}

std::vector<std::string> Controller::ViewNames(IView* view) {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto& [v, list] : views_) {
        if (v == view) return list;
    }
    return {};
}

bool Controller::HasView(IView* view) { return IsListed(view); }

// ---- Facade

std::map<std::string, Facade::Entry>& Facade::managers() {
    static std::map<std::string, Entry> map;
    return map;
}

void Facade::ResetForTests() {
    // Components are only forgotten here, not destroyed as RemoveManager may do; plain objects
    // lose the registry's share of ownership.
    managers().clear();
    rootCache() = engine::Ref<engine::GameObject>();
}

engine::Ref<engine::GameObject>& Facade::rootCache() {
    static engine::Ref<engine::GameObject> root;
    return root;
}

void Facade::InitializeFacade() {
    // Keeps a controller that is already set, so the call can be repeated, as
    // AppFacade::ResetForTests does.
    if (controller_ == nullptr) controller_ = &Controller::Instance();
}

void Facade::RegisterCommand(const std::string& name, CommandClass command) {
    controller_->RegisterCommand(name, std::move(command));
}

void Facade::RegisterMultiCommand(CommandClass command, const std::vector<std::string>& names) {
    for (const auto& n : names) RegisterCommand(n, command);
}

void Facade::RemoveCommand(const std::string& name) { controller_->RemoveCommand(name); }

void Facade::RemoveMultiCommand(const std::vector<std::string>& names) {
    for (const auto& n : names) RemoveCommand(n);
}

bool Facade::HasCommand(const std::string& name) { return controller_->HasCommand(name); }

void Facade::SendMessageCommand(const std::string& name, std::any body) {
    // The message is a temporary that lives until dispatch returns, so a receiver must copy what
    // it wants to keep.
    controller_->ExecuteCommand(Message(name, std::move(body)));
}

void Facade::AddManager(const std::string& name, std::shared_ptr<void> object, const std::type_info& type) {
    auto& map = managers();
    if (map.count(name)) return;
    Entry e;
    e.object = std::move(object);
    // The shared_ptr<void> no longer knows its class, so GetManager compares this type with the
    // requested one. The match is exact: asking for a base class throws InvalidCastError.
    e.type = &type;
    map.emplace(name, std::move(e));
}

void Facade::AddManager(const std::string& name, engine::Component* component) {
    auto& map = managers();
    if (map.count(name)) return;
    Entry e;
    e.isComponent = true;
    e.component = component;
    map.emplace(name, std::move(e));
}

// Tells only that the name is taken; GetManager can still return null when the component's
// reference is empty.
bool Facade::HasManager(const std::string& name) const { return managers().count(name) != 0; }

void Facade::RemoveManager(const std::string& name) {
    auto& map = managers();
    auto it = map.find(name);
    if (it == map.end()) return;
    if (it->second.isComponent) {
        if (engine::Component* c = it->second.component.get()) {
            // Only a Behaviour is destroyed; another kind of component just leaves the registry.
            if (dynamic_cast<engine::Behaviour*>(c) != nullptr) engine::Object::Destroy(c);
        }
    }
    map.erase(it);
}

engine::GameObject* Facade::RootObject() {
    auto& cache = rootCache();
    // Looked up again whenever the reference is empty. The result may be null; AddManager<T> then
    // creates an object with this same name, which a later lookup can find.
    if (!cache) cache = engine::GameObject::Find("GameManager");
    return cache.get();
}

// Returns the first match, or null. In the visitor, true moves on to the next object and false
// stops. Disabled behaviours are passed over, so AddManager<T> adds a new component when only a
// disabled one exists.
engine::Component* Facade::FindActiveComponent(const std::function<bool(engine::Component*)>& isType) {
    engine::Component* found = nullptr;
    engine::Object::VisitObjects(false, [&](engine::Object* o) {
        auto* c = dynamic_cast<engine::Component*>(o);
        if (c == nullptr || !isType(c)) return true;
        if (auto* b = dynamic_cast<engine::Behaviour*>(c); b != nullptr && !b->enabled()) return true;
        found = c;
        return false;
    });
    return found;
}

void Facade::ReparentUnderRoot(engine::Component* component) {
    engine::GameObject* root = RootObject();
    // A component on the root itself stays put, since the root cannot become its own parent.
    if (root == nullptr || component->gameObject() == root) return;
    component->transform()->SetParent(root->transform());
}

// ---- AppFacade

AppFacade::AppFacade() { InitializeFacade(); }

AppFacade& AppFacade::Instance() {
    static AppFacade* instance = new AppFacade();
    return *instance;
}

void AppFacade::ResetForTests() {
    Facade::ResetForTests();
    // Puts the start-up command back, because StartUp removes it. Other commands and the views
    // stay in the controller.
    Instance().InitializeFacade();
}

void AppFacade::InitializeFacade() {
    // Must come first: RegisterCommand uses controller_ without a null check.
    Facade::InitializeFacade();
    // The script host supplies the command; it is looked up when the message runs, so the host may
    // install it after the facade exists. Without a host the start-up does nothing.
    RegisterCommand(NotiConst::START_UP, []() -> std::unique_ptr<ICommand> {
        auto& command = AppFramework::CoreServices::Get().startUpCommand;
        if (command) return command();
        return std::make_unique<ControllerCommand>();
    });
}

void AppFacade::StartUp() {
    SendMessageCommand(NotiConst::START_UP);
    // With the command gone, a second StartUp would reach only views listening to this name. If
    // the command throws, this line is skipped and the command stays registered.
    RemoveMultiCommand({NotiConst::START_UP});
}
