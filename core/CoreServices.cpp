#include "core/CoreServices.h"

namespace AppFramework {

CoreServices& CoreServices::Get() {
    // Never destroyed: slots may be reached from static destructors at exit.
    static CoreServices* services = new CoreServices();
    return *services;
}

// Every slot starts empty: the composition root fills them (tests put in the stand-ins of
// core/testing).
CoreServices::CoreServices() = default;

}  // namespace AppFramework
