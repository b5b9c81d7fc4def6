#pragma once

// Whether the phone is a low-end device: decorative effects are neither created nor played
// there, so that the battle and the screens stay fluid on it.
bool isLowEndDevice();
