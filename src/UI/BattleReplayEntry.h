#pragma once

#include <cstdint>

// Enters the replay of a stored battle report: replay mode on, the HUD set for an online battle
// (a report names no world or dungeon), the host's replay data read and the battle loaded.
void enterBattleReplay(int64_t reportId);
