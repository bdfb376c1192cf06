#include "engine/app/EngineSetup.h"

#include "engine/animation/Animation.h"
#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/EventData.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/UIRegistration.h"

namespace engine {
namespace {

// The UI sees the mouse's left button and every finger that is down (or just lifted, for one
// read) as pointers.
PointerFrame ReadPointers() {
    PointerFrame frame;
    if (Input::mousePresent()) {
        const Vector3 mouse = Input::mousePosition();
        frame.pointers.push_back({kMouseLeftId, Vector2(mouse.x, mouse.y), Input::GetMouseButton(0), false});
    }
    for (const Touch& touch : Input::touches()) {
        const bool down = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
        frame.pointers.push_back({touch.fingerId, touch.position, down, true});
    }
    frame.scrollDelta = Input::mouseScrollDelta();
    return frame;
}

}  // namespace

void SetUpEngine() {
    RegisterRenderComponents();
    Physics::RegisterComponentTypes();
    RegisterAnimationComponents();
    RegisterAudioComponents();
    RegisterUIComponents();
    NavMesh::RegisterComponentTypes();
    PointerInput::SetProvider(ReadPointers);
    Resources::SetPackagePathProvider([] { return std::filesystem::path(Application::streamingAssetsPath()); });
}

}  // namespace engine
