#pragma once
// The lists' tests drive the gesture hub and the pointer components, which are built after this
// folder: their resets come in through here (engine/core/testing/ProcessReset.h).
#include "ui/input/testing/ProcessReset.h"
