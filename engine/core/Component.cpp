#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetName(std::string name) {
    if (gameObject_ != nullptr) {
        gameObject_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::RegisterMessage(std::string name, MessageHandler handler) {
    for (auto& [n, h] : messages_) {
        if (n == name) {
            h = std::move(handler);
            return;
        }
    }
    messages_.emplace_back(std::move(name), std::move(handler));
}

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
    RegisterMessage(std::move(name), MessageHandler([h = std::move(handler)](const std::any&) { h(); }));
}

void Component::UnregisterMessage(std::string_view name) {
    std::erase_if(messages_, [&](const auto& m) { return m.first == name; });
}

bool Component::HasMessage(std::string_view name) const {
    for (const auto& m : messages_) {
        if (m.first == name) return true;
    }
    return false;
}

bool Component::CallMessage(std::string_view name, const std::any& arg) {
    for (const auto& m : messages_) {
        if (m.first == name) {
            MessageHandler handler = m.second;  // the handler may re-register itself
            handler(arg);
            return true;
        }
    }
    return false;
}

void Component::SendMessage(std::string_view name, const std::any& arg, SendMessageOptions options) const {
    if (gameObject_) gameObject_->SendMessage(name, arg, options);
}
void Component::BroadcastMessage(std::string_view name, const std::any& arg, SendMessageOptions options) const {
    if (gameObject_) gameObject_->BroadcastMessage(name, arg, options);
}
void Component::SendMessageUpwards(std::string_view name, const std::any& arg, SendMessageOptions options) const {
    if (gameObject_) gameObject_->SendMessageUpwards(name, arg, options);
}

bool Component::IsActiveForFind() const { return gameObject_ && gameObject_->activeInHierarchy(); }

void Component::DestroyNow() {
    if (IsDestroyed()) return;
    if (awoken_) Runtime::Guard(this, [this] { OnDestroy(); });
    GameObject* go = gameObject_;
    // When the whole object goes, it keeps its component list; a single component leaves it.
    if (go != nullptr && !go->destroying_) {
        if (auto self = weak_from_this().lock()) Runtime::Instance().KeepUntilEndOfFrame(std::move(self));
        go->RemoveComponent(this);
    }
    Object::DestroyNow();
}

}  // namespace engine
