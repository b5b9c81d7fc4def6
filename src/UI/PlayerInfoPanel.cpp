/*
 * Shows a player's profile, the user's own or another's, and routes the taps on it. shownUserId_
 * says whose profile it is, and the player's record must be in PlayerDBs before anything is drawn.
 * onRefresh builds a Profile, from the live game state for the own player or from the record for
 * another, and draws the parts from it. The deck then moves into attackCardTable_, which the list
 * cells and the card taps read by position.
 */
#include "src/UI/PlayerInfoPanel.h"

#include <optional>
#include <utility>

#include "host/BuildManager.h"
#include "host/GameHost.h"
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
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/SetNamePanel.h"
#include "src/UI/SoldierInfoPanel.h"

CLIENT_MODULE(PlayerInfoPanel, "src/UI/PlayerInfoPanel");

PlayerInfoPanel& PlayerInfoPanel_getModule() {
  return ModuleTable::instance().access<PlayerInfoPanel>("src/UI/PlayerInfoPanel");
}

namespace {
constexpr const char* kCardCell = "PlayerInfoPanel_RefreshCardCell";
constexpr int kLevelText = 55060, kMainCityText = 50377, kGuardTowerText = 50378;
constexpr int kAlreadyFriendText = 51151, kFriendsFullText = 51195, kAddFriendText = 51143;
constexpr const char* kOffButton = "new_ui/button/btn_7.png";
constexpr const char* kOnButton = "new_ui/button/btn_10.png";

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }
}  // namespace

// What a profile shows, from the player's own state or another player's full record.
struct PlayerInfoPanel::Profile {
  int64_t userId{};
  std::string name;
  long long level{}, arenaLevel{}, trophies{}, victories{}, topTrophies{}, guildGiving{};
  int64_t guildId{};
  std::string guildName;
  uint32_t guildIcon{};
  int guildPost{};
  // A heroId of 0 means no hero: the hero button is hidden.
  int heroId{}, heroLevel{};
  std::vector<DeckCard> deck;
  int mainCityLevel{}, towerLevel{};
};

bool PlayerInfoPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("PlayerInfoPanel", false);
  if (!panel_) return false;
  info_ = panel_->getQZChildByName("panelPlayerInfo");
  base_ = info_->getChildByName("panelBaseInfo");
  const WidgetRef deck = info_->getChildByName("panelBattleCard");
  heroButton_ = deck->getChildByName("btnHero");
  deckList_ = deck->getChildByName("listViewCard");
  friendButton_ = info_->getChildByName("friendButton");
  renameButton_ = info_->getChildByName("reNameButton");
  // The list calls its cell handler by this name, so it must match the one defineGlobals
  // registers.
  deckList_->registerRefreshCellCallback(kCardCell);
  return true;
}

void PlayerInfoPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("PlayerInfoPanel_RefreshPanel", [] { PlayerInfoPanel_getModule().onRefresh(); });
  g.define<void(int)>(kCardCell, [](int cell) { PlayerInfoPanel_getModule().refreshCardCell(cell); });
  g.define<void(WidgetRef, int)>("PlayerInfoPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    PlayerInfoPanel_getModule().onTouch(widget, eventType);
  });
}

// Decides where the values come from, which of the friend and rename buttons shows, and what
// stands in the experience slot.
bool PlayerInfoPanel::isOwn() const { return shownUserId_ == NativePlayer::instance().getUserId(); }

void PlayerInfoPanel::showPlayInfo(bool /*flag*/) {
  shownUserId_ = NativePlayer::instance().getUserId();
  // Nothing is shown yet: the panel opens in respCallFunc when the record has come. Even the own
  // profile needs it, because onRefresh draws nothing without a record and takes the guild giving
  // count from it.
  PlayerDBs_getModule().requestPlayerDBs(shownUserId_,
                                         [](int64_t userId) { PlayerInfoPanel_getModule().respCallFunc(userId); });
}

void PlayerInfoPanel::respCallFunc(int64_t userId) {
  // Without a record the player's data is requested with this same method as the callback, so the
  // profile opens on the later call. Until then shownUserId_ is left alone here, and an open
  // profile keeps its player.
  if (PlayerDBs_getModule().getPlayerDB(userId) == nullptr) {
    PlayerDBs_getModule().requestPlayerDBs(userId,
                                           [](int64_t arrived) { PlayerInfoPanel_getModule().respCallFunc(arrived); });
    return;
  }
  // Must be set before the refresh or the show, since onRefresh and isOwn read it.
  shownUserId_ = userId;
  if (isShow()) {
    onRefresh();  // already open on another profile: the host calls no refresh for a shown panel
  } else {
    show(true);
  }
}

// Reads the player, guild, card and building managers, so changes made since the record was
// fetched are shown. Only the guild giving count is handed in from the record.
PlayerInfoPanel::Profile PlayerInfoPanel::ownProfile(uint32_t guildGivingCount) const {
  NativePlayer& player = NativePlayer::instance();
  const GuildManager& guild = GuildManager_getModule();
  const CardDataMng& decks = CardDataMng_getModule();
  const CardManager& cards = CardManager_getModule();
  BuildManager& city = BuildManager::instance();
  Profile own{.userId = player.getUserId(),
              .name = player.getUserName(),
              .level = player.getPlayerLevel(),
              .arenaLevel = player.getArenaLvl(),
              .trophies = player.getHonorPoints(),
              .victories = player.getVictoryTimes(),
              .topTrophies = player.getHonorPointsMax(),
              .guildGiving = guildGivingCount,
              .guildId = guild.getGuideSelfID(),
              .guildName = guild.getGuildSelfName(),
              .guildIcon = guild.getGuildSelfIcon().value_or(0),
              .guildPost = guild.getGuildSelfPost().value_or(0)};
  own.heroId = static_cast<int>(decks.getCurHeroId());
  // Without a hero the level is 0 and no card is looked up.
  own.heroLevel = own.heroId != 0 ? cards.getCardLevel(E_CardType_Hero, own.heroId) : 0;
  // Formation entries count from 1. Entries with type or id 0 are skipped and the rest close up:
  // with entry 2 of 3 empty, the deck holds two cards, at positions 0 and 1.
  for (int i = 1; i <= decks.getDifCardNumInCurFormation(); ++i) {
    const CardDataMng::FormationCard card = decks.getCurFormationCardInfo(i);
    if (card.cardType == 0 || card.cardId == 0) continue;
    const int id = static_cast<int>(card.cardId);
    own.deck.push_back({card.cardType, id, cards.getCardLevel(card.cardType, id), card.formationNum});
  }
  // A building the city doesn't have leaves its level at 0.
  if (auto mainCity = city.getBuilding(BuildingType::mainCity)) own.mainCityLevel = mainCity->getBuildingLevel();
  if (auto tower = city.getBuilding(BuildingType::tower)) own.towerLevel = tower->getBuildingLevel();
  return own;
}

void PlayerInfoPanel::onRefresh() {
  const Msg_Player_DB* record = PlayerDBs_getModule().getPlayerDB(shownUserId_);
  // The panel keeps what it showed before when the record isn't there.
  if (record == nullptr) return;
  const bool own = isOwn();
  Profile shown;
  if (own) {
    shown = ownProfile(record->GuildGivingCount);
  } else {
    shown = {.userId = shownUserId_,
             .name = record->Name,
             .level = record->Lvl,
             .arenaLevel = record->ArenaLvl,
             .trophies = record->Medal,
             .victories = record->VictoryTimes,
             .topTrophies = record->TopMedal,
             .guildGiving = record->GuildGivingCount,
             .guildId = record->GuildID,
             .guildName = record->GuildName,
             .guildIcon = record->GuildIcon,
             .guildPost = record->GuildPost,
             .heroId = static_cast<int>(record->Battle_HeroID),
             .heroLevel = record->Battle_HeroLvl,
             .mainCityLevel = record->HomeLvl,
             .towerLevel = record->TowerLvl};
    for (const FoldedDeckCard& card : record->BattleCard_Infos) {
      shown.deck.push_back({card.CardType, card.CardId, card.CardLvl, card.FormationNum});
    }
  }
  // Kept for the friend request, which is sent with the name from a later tap.
  shownName_ = shown.name;
  info_->getChildByName("labelID")->setText(std::to_string(shown.userId));
  base_->getChildByName("labelPlayerName")->setText(shown.name);
  const WidgetRef badge = base_->getChildByName("frameLV");
  IconManager_getModule().createArenaFrame(static_cast<int>(shown.arenaLevel), badge);
  badge->getChildByName("labelLV")->setText(std::to_string(shown.level));
  base_->getChildByName("frameCap")->getChildByName("labelCapNum")->setText(std::to_string(shown.trophies));
  // Slot 5 is left out here: its content differs between the own profile and another's, and is set
  // at the end.
  setInfo("panelInfo_1", shown.arenaLevel);
  setInfo("panelInfo_2", shown.victories);
  setInfo("panelInfo_4", shown.topTrophies);
  setInfo("panelInfo_6", shown.guildGiving);
  drawGuild(shown);
  drawHero(shown);
  // The table must be filled before the cell count is set, because refreshCardCell reads the cards
  // from it. The move empties shown.deck, so nothing below may read the deck from shown; its
  // levels stay valid.
  attackCardTable_ = std::move(shown.deck);
  deckList_->setCellNums(static_cast<int>(attackCardTable_.size()));
  drawBuilding(info_->getChildByName("panelMainCityInfo"), shown.mainCityLevel, kMainCityText, SceneBuildType::City);
  drawBuilding(info_->getChildByName("panelGuard"), shown.towerLevel, kGuardTowerText, SceneBuildType::Tower);
  // Exactly one of the two buttons is visible: nobody befriends himself or renames another player.
  friendButton_->setVisible(!own);
  renameButton_->setVisible(own);
  if (own) {
    refreshExpInfo();
  } else {
    // Another player's experience is not in his record: his card count stands in this slot.
    setInfo("panelInfo_5", record->HavaCardCount);
    drawFriendButton();
  }
}

void PlayerInfoPanel::setInfo(const char* slot, long long value) {
  base_->getChildByName(slot)->getChildByName("labelNum")->setText(std::to_string(value));
}

void PlayerInfoPanel::drawGuild(const Profile& shown) {
  const WidgetRef icon = base_->getChildByName("iconVexor");
  const WidgetRef post = base_->getChildByName("labelPosition");
  const WidgetRef name = base_->getChildByName("labelVexorName");
  const bool inGuild = shown.guildId != 0;
  // Set in both directions, so a profile with a guild brings back the widgets that one without a
  // guild had hidden.
  for (const WidgetRef& widget : {icon, post, name}) widget->setVisible(inGuild);
  if (!inGuild) return;
  const CommonUITool& tools = CommonUITool_getModule();
  name->setText(shown.guildName);
  tools.refreshGuildIconByGuildIconId(icon, shown.guildIcon);
  post->setText(tools.getGuildPostResume(shown.guildPost));
}

void PlayerInfoPanel::drawHero(const Profile& shown) {
  // The tag carries the hero's id to onTouch, which opens the own hero by it. It is set even for
  // 0, so no id of an earlier profile stays behind.
  heroButton_->setTag(shown.heroId);
  heroButton_->setVisible(shown.heroId != 0);
  if (shown.heroId == 0) return;
  CardInfoRefresh_getModule().refreshCardInfo(E_CardType_Hero, shown.heroId, heroButton_, false, shown.heroLevel,
                                              0, 0);
}

void PlayerInfoPanel::drawBuilding(const WidgetRef& box, int level, int kindText, int sceneBuildType) {
  box->getChildByName("labelTitle")->setText(formatText(text(kLevelText), level) + text(kindText));
  StaticDataManager& tables = StaticDataManager::instance();
  const StaticRecordPtr card = tables.getSceneBuildInfo(sceneBuildType);
  const StaticRecordPtr atLevel = tables.getSceneBuildLvlInfo(sceneBuildType, level);
  // A missing record is logged but doesn't stop the drawing: its values become 0, which also
  // overwrites the numbers of the profile shown before.
  if (!card || !atLevel) {
    GameHost::instance().cclog("PlayerInfoPanel: no building record " + std::to_string(sceneBuildType) +
                               " at level " + std::to_string(level));
  }
  auto number = [](const StaticRecordPtr& record, const char* field) {
    return record ? record->getNumber(field) : 0.0;
  };
  // The first two values belong to the level, the last two to the building type and are the same
  // at every level. The attack speed is divided by 1000, so 1500 is shown as 1.5.
  const double values[] = {number(atLevel, "hp"), number(atLevel, "attack"), number(card, "atkDisGridY"),
                           number(card, "attackSpeed") / 1000};
  for (int row = 1; row <= 4; ++row) {
    // Layout names count from 1 and the array from 0: infoLayout_1 shows values[0], the hp.
    box->getChildByName("infoLayout_" + std::to_string(row))
        ->getChildByName("numLayout")
        ->getChildByName("labelNumber")
        ->setText(formatText("%g", values[row - 1]));
  }
}

void PlayerInfoPanel::drawFriendButton() {
  const FriendManager& friends = FriendManager_getModule();
  const WidgetRef label = friendButton_->getChildByName("labelBMFont");
  // The starting values are those of the add case except for open, which only the last branch
  // sets; the other two keep the button disabled.
  int textId = kAddFriendText;
  float scale = 0.6f;
  bool open = false;
  // Tested before the full list, so a friend is still named as one when no more can be added.
  if (friends.isFriend(shownUserId_)) {
    textId = kAlreadyFriendText;
  } else if (friends.getFriendNum() >= MAX_FRIEND_NUM) {
    textId = kFriendsFullText;
    scale = 0.45f;
  } else {
    open = true;
  }
  friendButton_->setTouchEnabled(open);
  friendButton_->loadTextureNormal(open ? kOnButton : kOffButton);
  label->setText(text(textId));
  label->setScale(scale);
}

void PlayerInfoPanel::refreshExpInfo() {
  if (!isOwn()) return;  // another player's profile keeps his own value in this slot
  NativePlayer& player = NativePlayer::instance();
  const StaticRecordPtr level = StaticDataManager::instance().getPlayerLvlUpInfo(player.getPlayerLevel());
  // The experience needed comes from the table row of the current level. Without a row it is 0, so
  // 350 points read "350/0".
  const long long needed = level ? level->getInt("exp") : 0;
  base_->getChildByName("panelInfo_5")
      ->getChildByName("labelNum")
      ->setText(std::to_string(player.getPlayerExp()) + "/" + std::to_string(needed));
}

void PlayerInfoPanel::refreshName(const std::string& name) {
  // The new name is the user's own, so it must not be written over another player's profile.
  if (!isOwn()) return;
  // Kept in step with the label, as onRefresh does.
  shownName_ = name;
  base_->getChildByName("labelPlayerName")->setText(name);
}

void PlayerInfoPanel::refreshCardCell(int cellIndex) {
  const WidgetRef cell = deckList_->getCell(cellIndex);
  // The list may ask for a cell the present deck doesn't fill; such a cell is left as it is.
  if (!cell || cellIndex < 0 || cellIndex >= static_cast<int>(attackCardTable_.size())) return;
  const DeckCard& card = attackCardTable_[static_cast<size_t>(cellIndex)];
  const WidgetRef button = cell->getChildByName("cardButton");
  button->setBtnBounced(false);
  // Tags count from 1, so cell 0 carries 1, and onTouch takes the 1 off again.
  button->setTag(cellIndex + 1);
  CardInfoRefresh_getModule().refreshCardInfo(card.cardType, card.cardId, button, false, card.cardLvl, 0,
                                              card.formationNum);
}

void PlayerInfoPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "cardButton") {
    const int entry = widget->getTag();
    // The table may have changed since the button was tagged, so the tag is checked against its
    // present size; 0 is no card either.
    if (entry < 1 || entry > static_cast<int>(attackCardTable_.size())) return;
    const DeckCard& card = attackCardTable_[static_cast<size_t>(entry - 1)];
    SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
    // The card is chosen before its information is shown at the level it has in this profile,
    // which may be another player's.
    detail.setCardTypeAndId(card.cardType, card.cardId);
    detail.showSoldierVideoInfo(card.cardLvl);
  } else if (name == "btnHero") {
    HeroInfoPanel& hero = HeroInfoPanel_getModule();
    const Msg_Player_DB* record = PlayerDBs_getModule().getPlayerDB(shownUserId_);
    // The own hero comes from the button's tag and is passed with level 0; another player's hero
    // takes id and level from his record, and without a record nothing opens.
    if (isOwn()) {
      hero.setSelHeroId(widget->getTag(), 0, true);
    } else if (record != nullptr) {
      hero.setSelHeroId(static_cast<int>(record->Battle_HeroID), record->Battle_HeroLvl, false);
    } else {
      return;
    }
    hero.show(true);
  } else if (name == "friendButton") {
    FriendManager& friends = FriendManager_getModule();
    // Checked again at the tap, as the friendship may have begun after the button was drawn. In
    // that case no request is sent, and the redraw disables the button.
    if (friends.isFriend(shownUserId_)) {
      WindTextPanel::instance().pushString(kAlreadyFriendText);
      onRefresh();
    } else {
      friends.requestAddFriend(shownUserId_, shownName_);
    }
  } else if (name == "reNameButton") {
    SetNamePanel_getModule().show(true);
  }
}
