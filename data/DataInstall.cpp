#include "data/DataInstall.h"

#include "core/CoreServices.h"
#include "data/LanguageService.h"
#include "data/LocalisedWidgets.h"

void InstallData() {
    AppFramework::CoreServices::Get().interfaceText = [](int id) {
        return LanguageService::Instance().GetFromFile(TextType::INTERFACE, id);
    };
    RegisterLocalisedWidgets();
}
