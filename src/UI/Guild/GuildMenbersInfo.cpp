/*
 * Shows one player's details (badge, guild, statistics, battle cards and buildings) with buttons
 * to promote, demote or kick, and befriend. The caller sets the player and the back target first,
 * then shows the panel; the refresh hides the information and requests the record, and
 * respCallFunc fills the panel and reveals it. Drawing and touches both look the record up in the
 * player cache again instead of keeping a copy. Post changes and kicks go out through
 * GuildManager, which calls refreshPlayerInfo once a post has changed.
 */
#include "src/UI/Guild/GuildMenbersInfo.h"

#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/PlayerDBs.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/Rank/RankPanel.h"
#include "src/UI/SoldierInfoPanel.h"

CLIENT_MODULE(GuildMenbersInfo, GuildMenbersInfo::kPath);

namespace {
constexpr int kKickText = 50383;
constexpr int kDemoteText = 55028;
constexpr int kCityTitleText = 55078;
constexpr int kTowerTitleText = 55079;
constexpr int kIsFriendText = 51151;
constexpr int kAddFriendText = 51143;
constexpr const char* kFriendImage = "new_ui/button/btn_4.png";
constexpr const char* kAddFriendImage = "new_ui/button/btn_1.png";
// Level must stay below 1000 for the tag to split again: hero 12 at level 7 becomes 12007, and
// onTouch gets back 12007 / 1000 = 12 and 12007 % 1000 = 7.
constexpr int kHeroTagBase = 1000;  // a hero button's tag: hero id * 1000 + level

// Null while the player's record is not cached. The pointer is fetched anew for each use and not
// stored.
const Msg_Player_DB* shownRecord(int64_t userId) { return PlayerDBs_getModule().getPlayerDB(userId); }

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

// A static value as the screen shows it: whole numbers without a fraction.
std::string number(double value) {
  // 2.0 becomes "2" and 1.5 stays "1.5". Fractions go through a stream, whose default keeps six
  // significant digits, so 1.234567 is shown as 1.23457.
  if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
  std::ostringstream out;
  out << value;
  return out.str();
}
}  // namespace

GuildMenbersInfo& GuildMenbersInfo_getModule() {
  return ModuleTable::instance().access<GuildMenbersInfo>(GuildMenbersInfo::kPath);
}

bool GuildMenbersInfo::initialise() {
  panel_ = createChildPanel("GuildMenbersInfo");
  // Everything below reaches into the panel, so a failed creation ends the set-up here.
  if (!panel_) return false;
  info_ = panel_->getQZChildByName("panelPlayerInfo.panelInfo");
  cards_ = info_->getChildByName("panelBattleCard")->getChildByName("listViewCard");
  hero_ = info_->getChildByName("panelBattleCard")->getChildByName("btnHero");
  hero_->setBtnBounced(false);
  promote_ = info_->getChildByName("btnPromote");
  out_ = info_->getChildByName("btnOut");
  friend_ = info_->getChildByName("btnFriend");
  // Registered by name; defineGlobals defines the function under the same name.
  cards_->registerRefreshCellCallback("GuildMenbersInfoCard_RefreshCell");
  return true;
}

void GuildMenbersInfo::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("GuildMenbersInfo_RefreshPanel", [] { GuildMenbersInfo_getModule().onRefresh(); });
  g.define<void()>("GuildMenbersInfo_RefreshByShowFalse", [] { GuildMenbersInfo_getModule().onHidden(); });
  g.define<void(int)>("GuildMenbersInfoCard_RefreshCell",
                      [](int cell) { GuildMenbersInfo_getModule().refreshCardCell(cell); });
  g.define<void(WidgetRef, int)>("GuildMenbersInfo_TouchCallback", [](WidgetRef widget, int eventType) {
    GuildMenbersInfo_getModule().onTouch(widget, eventType);
  });
}

void GuildMenbersInfo::show(bool visible) {
  // Id 0 means that no player has been set. Hiding is let through in either case.
  if (visible && userId_ == 0) return;
  panel_->show(visible);
}

void GuildMenbersInfo::setPlayerUserId(int64_t userId, int backTarget) {
  // Only stores the values. A panel that is already open keeps its old content until the next
  // refresh.
  userId_ = userId;
  backTarget_ = backTarget;
}

void GuildMenbersInfo::onRefresh() {
  // Hidden so that the previous player's values are not seen under the new request.
  info_->setVisible(false);
  // Started before the request, so that even an answer delivered at once would find a wait to
  // stop.
  loading_.start();
  PlayerDBs_getModule().requestPlayerDBs(userId_, [](int64_t userId) { GuildMenbersInfo_getModule().respCallFunc(userId); });
}

void GuildMenbersInfo::respCallFunc(int64_t userId) {
  // Drops late answers: if player A was requested and the panel has since been set to player B,
  // A's answer carries a different id and must neither end B's wait nor reveal the panel.
  if (!isShow() || userId != userId_) return;
  loading_.stop();
  refreshPlayerInfo();
  info_->setVisible(true);
}

// Management needs a member of the player's own guild; opened straight from the rank screen
// it is never offered, and in the frame only on the my-guild tab.
bool GuildMenbersInfo::mayManage() const {
  const Msg_Player_DB* record = shownRecord(userId_);
  const int64_t ownGuild = GuildManager_getModule().getGuideSelfID();
  if (record == nullptr || backTarget_ == GuildInfoBackPost::RankPanel) return false;
  // The test for 0 is needed because two players without a guild would otherwise match, both
  // having guild id 0.
  if (ownGuild == 0 || record->GuildID != ownGuild) return false;
  // Opened from a guild's information in the rank screen, the selected tab of the guild frame says
  // nothing about this player, so it is not consulted.
  return backTarget_ == GuildInfoBackPost::RankGuildInfo ||
         GuildBGPanel_getModule().getSelBtnTag() == GuildMainBtnTag::MyGuild;
}

// Also called from GuildManager::setGuildPost, whether or not this panel is open, so it has to
// cope with a player whose record is not cached.
void GuildMenbersInfo::refreshPlayerInfo() {
  const Msg_Player_DB* record = shownRecord(userId_);
  if (record == nullptr) return;
  const CommonUITool& tools = CommonUITool_getModule();
  WidgetRef base = info_->getChildByName("panelBaseInfo");
  WidgetRef badge = base->getChildByName("frameLV");
  tools.refreshArenaIconByArenaLv(badge, record->ArenaLvl);
  badge->getChildByName("labelLV")->setText(std::to_string(record->Lvl));
  base->getChildByName("labelPlayerName")->setText(record->Name);

  // The icon decides whether the guild part is drawn: with icon 0 the icon, name and post are
  // hidden together, so no values of an earlier player remain visible.
  const bool inGuild = record->GuildIcon != 0;
  WidgetRef guildIcon = base->getChildByName("iconVexor");
  WidgetRef guildName = base->getChildByName("labelVexorName");
  WidgetRef post = base->getChildByName("labelPosition");
  for (const WidgetRef& widget : {guildIcon, guildName, post}) widget->setVisible(inGuild);
  if (inGuild) {
    tools.refreshGuildIconByGuildIconId(guildIcon, record->GuildIcon);
    guildName->setText(record->GuildName);
    post->setText(tools.getGuildPostResume(record->GuildPost));
  }

  base->getChildByName("frameCap")->getChildByName("labelCapNum")->setText(std::to_string(record->Medal));
  // The widget groups are numbered 1, 2, 4, 5 and 6. The values are widened to one type so that a
  // single loop can draw them.
  const std::pair<const char*, long long> statistics[] = {
      {"panelInfo_1", record->ArenaLvl},      {"panelInfo_2", record->VictoryTimes},
      {"panelInfo_4", record->TopMedal},      {"panelInfo_5", record->HavaCardCount},
      {"panelInfo_6", record->GuildGivingCount}};
  for (const auto& [group, value] : statistics) {
    base->getChildByName(group)->getChildByName("labelNum")->setText(std::to_string(value));
  }

  // Hero id 0 means that no hero is set for battle.
  if (record->Battle_HeroID == 0) {
    hero_->setVisible(false);
  } else {
    hero_->setVisible(true);
    hero_->setTag(static_cast<int>(record->Battle_HeroID) * kHeroTagBase + record->Battle_HeroLvl);
    CardInfoRefresh_getModule().refreshCardInfo(E_CardType_Hero, static_cast<int>(record->Battle_HeroID), hero_, false,
                                                record->Battle_HeroLvl);
  }
  // Sets only the number of cells; refreshCardCell fills each one from the same record.
  cards_->setCellNums(static_cast<int>(record->BattleCard_Infos.size()));

  const bool manage = mayManage();
  const GuildManager& model = GuildManager_getModule();
  // A post not yet known counts as E_GUILD_POST_NONE, which the permission table gives no rights.
  const int actor = model.getGuildSelfPost().value_or(E_GUILD_POST_NONE);
  const int target = record->GuildPost;
  promote_->setVisible(manage && model.judgePostPermissions(GuildPostChangeType::Permissions, actor, target));
  // One button serves both demotion and kicking, under the Demotion rule. A vice chairman looking
  // at an elite member sees it labelled as demotion while the promote button stays hidden.
  out_->setVisible(manage && model.judgePostPermissions(GuildPostChangeType::Demotion, actor, target));
  out_->getChildByName("labelTabName")->setText(text(target == E_GUILD_POST_NONE ? kKickText : kDemoteText));

  drawBuilding("panelMainCityInfo", SceneBuildType::City, record->HomeLvl, kCityTitleText);
  drawBuilding("panelGuard", SceneBuildType::Tower, record->TowerLvl, kTowerTitleText);
  drawFriendButton();
}

void GuildMenbersInfo::drawBuilding(const std::string& group, int buildType, int level, int titleText) {
  WidgetRef panel = info_->getChildByName(group);
  panel->getChildByName("labelTitle")->setText(formatText(text(titleText), level));
  StaticDataManager& data = StaticDataManager::instance();
  StaticRecordPtr atLevel = data.getSceneBuildLvlInfo(buildType, level);
  StaticRecordPtr building = data.getSceneBuildInfo(buildType);
  // The first two values depend on the level, the last two only on the building type. An
  // atkDisGridY of 6 is shown as 3 and an attackSpeed of 2000 as 2; a missing static record gives
  // 0.
  const double values[] = {atLevel ? atLevel->getNumber("hp") : 0, atLevel ? atLevel->getNumber("attack") : 0,
                           building ? building->getNumber("atkDisGridY") / 2 : 0,
                           building ? building->getNumber("attackSpeed") / 1000 : 0};
  // Rows are named from 1 while the array starts at 0, hence the row - 1.
  for (int row = 1; row <= 4; ++row) {
    panel->getChildByName("infoLayout_" + std::to_string(row))
        ->getChildByName("numLayout")
        ->getChildByName("labelNumber")
        ->setText(number(values[row - 1]));
  }
}

void GuildMenbersInfo::drawFriendButton() {
  // Players cannot befriend themselves, so the button is hidden on the own record.
  if (userId_ == NativePlayer::instance().getUserId()) {
    friend_->setVisible(false);
    return;
  }
  const bool isFriend = FriendManager_getModule().isFriend(userId_);
  friend_->setVisible(true);
  // For a friend the button stays visible as a mere label and takes no touches.
  friend_->setTouchEnabled(!isFriend);
  friend_->loadTextureNormal(isFriend ? kFriendImage : kAddFriendImage);
  friend_->getChildByName("labelTabName")->setText(text(isFriend ? kIsFriendText : kAddFriendText));
}

void GuildMenbersInfo::refreshCardCell(int cellIndex) {
  const Msg_Player_DB* record = shownRecord(userId_);
  // The record may be gone or hold fewer cards than when the cell count was set, so the index is
  // checked against the current list.
  if (record == nullptr || cellIndex < 0 || cellIndex >= static_cast<int>(record->BattleCard_Infos.size())) return;
  WidgetRef button = cards_->getCell(cellIndex)->getChildByName("cardButton");
  button->setBtnBounced(false);
  // The tag carries the card's index, which onTouch uses to find the card again.
  button->setTag(cellIndex);
  const FoldedDeckCard& card = record->BattleCard_Infos[static_cast<size_t>(cellIndex)];
  CardInfoRefresh_getModule().refreshCardInfo(card.CardType, card.CardId, button, false, card.CardLvl, 0,
                                              card.FormationNum);
  button->registerTouchCallback("GuildMenbersInfo_TouchCallback");
}

void GuildMenbersInfo::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  const Msg_Player_DB* record = shownRecord(userId_);
  GuildManager& model = GuildManager_getModule();
  // Handled before the test for a record, so the player can go back even if the load brought
  // nothing.
  if (name == "returnButton") {
    if (backTarget_ == GuildInfoBackPost::GuildInfo) {
      GuildBGPanel_getModule().openChildPanel(GuildMainPanel::kPath);
    } else if (backTarget_ == GuildInfoBackPost::RankPanel) {
      RankPanel_getModule().setRandInfoShow(true);
    } else if (backTarget_ == GuildInfoBackPost::RankGuildInfo) {
      // This path does not go through the guild frame: the panel hides itself and shows the main
      // screen directly.
      show(false);
      GuildMainPanel_getModule().show(true);
    }
  } else if (record == nullptr) {
    return;  // the buttons below act on the record shown
  } else if (name == "btnPromote") {
    // Promotion raises the post by one step. The right to do so was checked when the button was
    // drawn and is not checked again here.
    model.requestGuildPost(userId_, record->GuildPost + 1);
  } else if (name == "btnOut") {
    // E_GUILD_POST_NONE has no post below it, so the same button kicks instead. This condition
    // must match the one that picks the label in refreshPlayerInfo, or the button would do
    // something other than it says.
    if (record->GuildPost == E_GUILD_POST_NONE) {
      model.requestGuildKick(userId_);
    } else {
      model.requestGuildPost(userId_, record->GuildPost - 1);
    }
  } else if (name == "btnHero") {
    const int tag = widget->getTag();
    HeroInfoPanel& heroScreen = HeroInfoPanel_getModule();
    heroScreen.setSelHeroId(tag / kHeroTagBase, tag % kHeroTagBase, false);
    heroScreen.show(true);
  } else if (name == "cardButton") {
    const int entry = widget->getTag();
    // The list may have changed since the cell was drawn, so the stored index is checked again.
    if (entry < 0 || entry >= static_cast<int>(record->BattleCard_Infos.size())) return;
    const FoldedDeckCard& card = record->BattleCard_Infos[static_cast<size_t>(entry)];
    SoldierInfoPanel& cardScreen = SoldierInfoPanel_getModule();
    cardScreen.setCardTypeAndId(card.CardType, card.CardId);
    cardScreen.showSoldierVideoInfo(card.CardLvl);
  } else if (name == "btnFriend") {
    FriendManager_getModule().requestAddFriend(userId_, record->Name);
  }
}
