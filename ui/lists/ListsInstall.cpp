#include "ui/lists/ListsInstall.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/lists/ReScrollRect.h"

namespace ui {

void RegisterListComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ReScrollRect>("ReScrollRect");
}

}  // namespace ui
