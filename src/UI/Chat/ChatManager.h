#pragma once

// The chat channels; the chat messages carry them (uint8 in the requests and the history, int8
// in a chat line). The chat manager itself comes with the chat screens.
inline constexpr int E_ChatType_World = 0;
inline constexpr int E_ChatType_Gulid = 1;
inline constexpr int E_ChatType_Private = 2;
inline constexpr int E_ChatType_Notice = 99;  // the client's own notice list; never sent
