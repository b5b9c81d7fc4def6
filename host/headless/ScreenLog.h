#pragma once

#include <functional>
#include <string>

// Receives a readable line for each event a player would see.
using ScreenLog = std::function<void(const std::string&)>;
