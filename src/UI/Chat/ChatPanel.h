#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Panels.h"
#include "src/Msg/GuildMessages.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/Chat/ChatInfo.h"

// The chat screen: the four channels of the chat model on tabs (world, guild, private,
// notices), the two input bars with their send cool-downs, the private partners, the unread
// badges and the four message views. It keeps no entries of its own: each view holds one cell
// per model entry, newest first, so that the cell at position i draws the entry at position i.
// A builder that draws nothing for an entry (a guild line while the player has no guild, a
// special entry whose record is gone) puts a cell of height 0 in its place, so removals by
// index stay aligned with the model. The cells themselves are built in ChatCells.cpp.
class ChatPanel final : public Module {
 public:
  static constexpr float kHeaderHeight = 30;
  static constexpr int64_t kHeaderGapSeconds = 120;
  static constexpr int kInputMaxChars = 30;

  ~ChatPanel() override;
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void closeAction();
  void setReady(bool ready) { ready_ = ready; }
  bool isReady() const { return ready_; }
  // (visible, current tab)
  std::pair<bool, int> getChatPanelState() const;
  int currentTab() const { return curTab_.value_or(E_ChatType_World); }
  void refreshChatTipNum(int tab);
  void setCurChatType(int tab);
  void joinGuild();
  void exitGuild();
  // Whether the guild tab is offered (the player is in a guild).
  bool hasGuildTab() const;

  void refreshPrivacyPlayerInfos();
  void setRefreshPrivacyPlayerInfos(bool) { refreshPartnersPending_ = true; }
  void refreshPrivacyChatTipNumByIdx(int index);
  void refreshCurPrivacyPlayer(int64_t userId);
  // The model dropped that partner for good: his header stamp goes too.
  void forgetPrivacyPartner(int64_t userId) { privacyStamps_.erase(userId); }

  void addChatCell(const ChatInfo& info) { createChatCell(info); }
  void addSendCardCell(const ChatInfo& info) { createSendCardCell(info); }
  void addGuildBattleCell(const ChatInfo& info) { createGuildBattleCell(info); }
  void addPrivacyBattleCell(const ChatInfo& info) { createPrivacyBattleCell(info); }
  void addBuildAidCell(const ChatInfo& info) { createBuildAidCell(info); }
  void delChatCell(int tab, int index);
  void refreshCellPos(int tab);

  // Cells (ChatCells.cpp).
  void createChatCell(const ChatInfo& info);
  void createSendCardCell(const ChatInfo& info);
  void createGuildBattleCell(const ChatInfo& info);
  void createPrivacyBattleCell(const ChatInfo& info);
  void createBuildAidCell(const ChatInfo& info);
  void refreshSendCardCell();
  void refreshBuildAidCell(int64_t userId);
  void refreshAidCDTime();
  void onCellButton(const WidgetRef& button, int eventType, float x, float y);

  void saveChatSelfInfo();
  void delChatTime();
  // A result that neither stores nor frees: it still answers the oldest send.
  void forgetOldestSend();
  void setChatCDTime();
  void refreshChatCDTime();
  void sendChatBtnEvent();
  bool isSendChatLegitimate(const std::string& text) const;

  void refreshTabBtnInfo();
  void refreshTabBtnChoose();
  void refreshGuildInfo();

  // Host callbacks.
  void onRefreshPanel();
  void onRefreshByShowFalse();
  void onTouch(const WidgetRef& widget, int eventType);
  void refreshPartnerCell(int index);
  void chatSecondEvent();
  void chatUpdate();

  // What a view holds, for the screen and its readers.
  enum class CellKind { Chat, SendCard, GuildBattle, PrivacyBattle, BuildAid, Empty };
  struct Cell {
    WidgetRef node;
    float height = 0;
    CellKind kind = CellKind::Empty;
    int64_t ownerId = 0;  // sender or requester; the battle id of a battle cell
  };
  const std::vector<Cell>& cells(int tab) const { return view(tab).cells; }
  float scrollHeight(int tab) const { return view(tab).scrollHeight; }

 private:
  struct View {
    WidgetRef scroll;
    std::vector<Cell> cells;
    float contentHeight = 0;
    float scrollHeight = 0;
  };
  View& view(int tab);
  const View& view(int tab) const;
  float viewHeight(const View& v) const { return v.scroll->getContentSize().height; }
  WidgetRef child(const std::string& path) const;
  WidgetRef inputInUse() const;
  // Whether a cell drawn now in that view (private: with that partner) gets a time header; a
  // header taken moves the view's stamp.
  bool takeHeader(int tab, int64_t partner, bool special);
  // Steps 1 to 3 of adding a cell: a node of that height at the top of the view.
  WidgetRef beginCell(int tab, const std::string& name, float height);
  // Steps 4 and 5: the cell goes first in the view's list and the view is laid out again.
  void endCell(int tab, const WidgetRef& node, float height, CellKind kind, int64_t ownerId);
  void addEmptyCell(int tab);
  void addHeaderLabel(const WidgetRef& cell, float height);
  void clearView(int tab);
  const Cell* cellOf(const WidgetRef& widget) const;
  void setSendCardButton(const WidgetRef& cell, const Msg_Guild_Req_aid& aid, int held, int64_t coolDown);
  void drawSendCardState(const WidgetRef& cell, const Msg_Guild_Req_aid& aid);
  void selectPartnerButton(const WidgetRef& button);
  void scheduleTimers();
  void cancelTimers();

  PanelRef panel_;
  std::array<WidgetRef, 4> tabButtons_;  // world, guild, private, notices
  WidgetRef worldPanel_, worldField_, worldSend_, worldTime_, worldIcon_;
  WidgetRef guildPanel_, guildField_, guildSend_, guildTime_, guildIcon_;
  WidgetRef guildIconVexor_, guildVexorName_, guildInfoButton_;
  WidgetRef privacyPanel_, partnerList_;
  std::array<View, 4> views_;  // world, guild, private, notices
  std::optional<int> curTab_;
  int64_t worldCdEnd_ = 0, guildCdEnd_ = 0, privacyCdEnd_ = 0;
  bool closing_ = false;
  bool ready_ = false;
  std::optional<int64_t> worldStamp_, guildStamp_;
  std::map<int64_t, int64_t> privacyStamps_;
  WidgetRef selectedPartner_;
  bool refreshPartnersPending_ = false;
  int refreshPartnersFrames_ = 0;
  int cellSerial_ = 0;
  struct PendingSend {
    int tab;
    int64_t partner;
    std::string line;
  };
  std::deque<PendingSend> pendingSends_;  // sent, not yet answered; oldest first
  // The timers this record started; a replaced record leaves its successor's timers alone.
  std::optional<int64_t> secondTimer_, frameTimer_;
  // One start point and one tap flag serve every cell button.
  float touchStartX_ = 0, touchStartY_ = 0;
  bool touchIsTap_ = false;
};

ChatPanel& ChatPanel_getModule();
