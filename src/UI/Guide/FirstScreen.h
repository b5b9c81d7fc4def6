#pragma once

#include <string>

#include "src/UI/Guide/GuideManager.h"

// How a screen choice of the tutorial reads in the logs.
const char* firstScreenName(GuideManager::FirstScreen screen);

// The first screen after the load as the tutorial chose it; empty until then (the home screen:
// until its HUD is shown). Reads the modules without loading them.
std::string chosenFirstScreen();
