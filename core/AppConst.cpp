/*
 * Joins the engine's data path and the framework folder name afresh on each call.
 */
#include "core/AppConst.h"

#include "engine/app/Application.h"

namespace AppFramework {

std::string AppConst::FrameworkRoot() { return engine::Application::dataPath() + "/AppFramework"; }

}  // namespace AppFramework
