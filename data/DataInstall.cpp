#include "data/DataInstall.h"

#include "data/LocalisedWidgets.h"

void InstallData() { RegisterLocalisedWidgets(); }
