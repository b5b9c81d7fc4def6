#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/Chat/ChatInfo.h"

// The one-line strip over the city that shows chat entries one after another (in play: the
// notices): each line slides in from below, scrolls sideways when it is too long, pauses and
// gives way to the next; the strip hides kCloseSeconds after the queue ran empty. A tap opens
// the chat screen on the channel of the line shown last.
class ChatRunPanel final : public Module {
 public:
  static constexpr float kCloseSeconds = 3;
  static constexpr float kVisibleWidth = 350;
  static constexpr float kScrollSpeed = 30;  // units a second
  static constexpr float kSlideSeconds = 1;
  static constexpr float kPauseSeconds = 0.5f;
  static constexpr float kLayerStep = 32;
  // The most lines waiting; beyond it the oldest waiting line gives way, so that a flood shows
  // its newest lines.
  static constexpr size_t kQueueLimit = 50;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  // Plays the entry at once when the strip is idle, else queues it; only on the home screen.
  void addChatInfo(const ChatInfo& info);

  void playChatInfo(const ChatInfo& info);
  void LayerOutAction();
  void LayerInAction();
  void callResetPos();
  void callTextAction();
  void callNextChatInfo();
  void onUpdate(float dt);
  void onTouch(const WidgetRef& widget, int eventType);

  // The text of an entry as the strip shows it.
  static std::string lineOf(const ChatInfo& info);

  std::string CurShowLayer = "panelCHat_1";
  std::string WaitLayer = "panelCHat_2";
  std::deque<ChatInfo> ChatInfos;
  bool isCanPlay = true;
  bool isCanClose = true;
  float closeTime = kCloseSeconds;
  int CurChatType = E_ChatType_World;

 private:
  WidgetRef layer(const std::string& name) const;

  PanelRef panel_;
  int droppedLines_ = 0;
};

ChatRunPanel& ChatRunPanel_getModule();
