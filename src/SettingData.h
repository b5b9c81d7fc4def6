#pragma once

// Server-tunable switches for the host's online battles, overwritten by the server-list file.
struct SettingData {
  int Pvp_SendPos_Sync = 0;
  int Pvp_TowerHp_Sync = 1;
  int Pvp_ObjectHp_Sync = 1;
};

SettingData& settingData();
