/*
 * Holds the render sizes in one static state shared by the whole program, while the live component
 * is tracked separately through CurrentInstance. The sizes can therefore be set and read with no
 * component alive, and they outlast one that is destroyed. ScaleRatio is read when SetMaxSize or
 * SceneChange runs, so changing it alone leaves the current size as it was.
 */
#include "fx/DynamicResolution.h"

#include "fx/CurrentInstance.h"

float DynamicResolution::ScaleRatio = 1.0f;

namespace {
struct State {
    int startW = 0, startH = 0, maxW = 0, maxH = 0, curW = 0, curH = 0;
    bool resized = false;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void DynamicResolution::Awake() { CurrentInstance<DynamicResolution>::Set(this); }
void DynamicResolution::OnDestroy() { CurrentInstance<DynamicResolution>::Clear(this); }

void DynamicResolution::SetMaxSize(int width, int height) {
    State& s = S();
    s.startW = s.maxW = width;
    s.startH = s.maxH = height;
    // The cast truncates: 0.75 × 1281 = 960.75 becomes 960.
    s.curW = static_cast<int>(ScaleRatio * static_cast<float>(width));
    s.curH = static_cast<int>(ScaleRatio * static_cast<float>(height));
    s.resized = false;
}

void DynamicResolution::SceneChange() {
    State& s = S();
    // Scales the stored starting size rather than the current one, so repeated scene changes do
    // not shrink it further.
    s.curW = static_cast<int>(ScaleRatio * static_cast<float>(s.startW));
    s.curH = static_cast<int>(ScaleRatio * static_cast<float>(s.startH));
    s.resized = false;
}

void DynamicResolution::Stop() { SetEnabled(false); }

void DynamicResolution::Destroy() { engine::Object::Destroy(this); }

bool DynamicResolution::resized() { return S().resized; }
DynamicResolution* DynamicResolution::Inst() { return CurrentInstance<DynamicResolution>::Get(); }
int DynamicResolution::maxWidth() { return S().maxW; }
int DynamicResolution::maxHeight() { return S().maxH; }
int DynamicResolution::startWidth() { return S().startW; }
int DynamicResolution::startHeight() { return S().startH; }
int DynamicResolution::currentWidth() { return S().curW; }
int DynamicResolution::currentHeight() { return S().curH; }
