#pragma once

#include <string>

namespace engine {

// Messages from the device layer (Java callbacks, push and SDK clients, any thread) to a named
// engine object: queued under a lock, drained at the start of the next frame on the main thread
// in sending order, and delivered by method name to every component of the object that registered
// it, with the text as the one argument (a std::string in the std::any). A handler that throws is
// logged as an engine exception against its component; the remaining messages are still delivered.
class DeviceMessages {
public:
    static void Send(std::string objectName, std::string methodName, std::string text);
};

}  // namespace engine
