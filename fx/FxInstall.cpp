#include "fx/FxInstall.h"

#include "core/CoreServices.h"
#include "fx/AudioServices.h"
#include "fx/FxComponents.h"

void InstallFx() {
    InstallAudioServices(AppFramework::CoreServices::Get());
    RegisterFxComponents();
}
