#pragma once

#include <optional>
#include <string>

// The start file: what the host runs once when the application starts.
void runStartFile();

// Global entry points that stay for the whole run.
std::string __G__TRACKBACK__(const std::string& message);
void ExitApp();
// Without an argument the phone platform's login ends too; with any argument it stays.
void LogoutApp(std::optional<bool> keepPlatformLogin = std::nullopt);
void SetShadeLayerState(bool shown);
