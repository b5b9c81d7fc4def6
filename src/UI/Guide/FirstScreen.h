#pragma once

#include <string>

#include "src/UI/Guide/GuideManager.h"

// How a screen choice of the tutorial reads in the logs.
const char* firstScreenName(GuideManager::FirstScreen screen);

// The first screen after the load as the tutorial chose it; empty until then. Until the
// tutorial's screens are built, its modules keep the choice instead of opening the screen. Reads
// the modules without loading them.
std::string chosenFirstScreen();
