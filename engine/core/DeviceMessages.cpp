#include "engine/core/DeviceMessages.h"

#include <any>
#include <utility>

#include "base/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

void DeviceMessages::Send(std::string objectName, std::string methodName, std::string text) {
    // The frame's posted queue is the lock-guarded queue drained at step 1; the object is looked up
    // only then, so a receiver created later in this frame still gets the message.
    Runtime::Instance().Post([objectName = std::move(objectName), methodName = std::move(methodName),
                              text = std::move(text)] {
        GameObject* target = GameObject::Find(objectName);
        if (target == nullptr) {
            Debug::LogWarning(base::Format("device message {0}: no object named {1}", methodName, objectName));
            return;
        }
        target->SendMessage(methodName, std::any(text), SendMessageOptions::RequireReceiver);
    });
}

}  // namespace engine
