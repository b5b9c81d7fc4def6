#pragma once

// The splash screen. Until it is built this is a seam that goes straight to the version check.
void initSplashScreen();
