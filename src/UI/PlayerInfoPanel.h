#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// A player's profile: name, id, level, guild and post, trophies and victories, the deck with its
// hero, and the strength of the main city and the guard tower. The player's own profile (from
// the host's state and a freshly fetched own record) offers the rename; another player's (from
// his full record) offers the friend request. Nothing opens until the shown player's full
// record is in the cache.
class PlayerInfoPanel final : public Module {
 public:
  struct DeckCard {
    int cardType{};
    int cardId{};
    int cardLvl{};
    int formationNum{};  // copies of the card in the deck
  };

  // Builds the panel and the deck list's cell callback.
  bool initialise() override;
  void defineGlobals() override;

  // Opens the player's own profile once his own record, asked for anew, arrives. The argument
  // has no effect.
  void showPlayInfo(bool flag = true);
  // Opens the profile of the user: at once when his full record is cached, else once it
  // arrives.
  void respCallFunc(int64_t userId);
  // The own experience line, on the own profile.
  void refreshExpInfo();
  // A successful rename: the own profile shows the new name.
  void refreshName(const std::string& name);
  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  bool isShow() const { return panel_->isVisible(); }

  int64_t shownUserId() const { return shownUserId_; }
  const std::string& shownName() const { return shownName_; }
  const std::vector<DeckCard>& attackCardTable() const { return attackCardTable_; }

  // PlayerInfoPanel_RefreshPanel.
  void onRefresh();
  void refreshCardCell(int cellIndex);
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  struct Profile;
  bool isOwn() const;
  Profile ownProfile(uint32_t guildGivingCount) const;
  void drawGuild(const Profile& shown);
  void drawHero(const Profile& shown);
  void drawBuilding(const WidgetRef& box, int level, int kindText, int sceneBuildType);
  void drawFriendButton();
  void setInfo(const char* slot, long long value);

  PanelRef panel_;
  WidgetRef info_, base_, deckList_, heroButton_, friendButton_, renameButton_;
  int64_t shownUserId_ = 0;
  std::string shownName_;
  std::vector<DeckCard> attackCardTable_;
};

PlayerInfoPanel& PlayerInfoPanel_getModule();
