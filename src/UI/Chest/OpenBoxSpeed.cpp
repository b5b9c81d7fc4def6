/*
 * Draws one arena chest slot and turns button presses into requests to the ChestManager. The
 * caller picks the slot with setCurSelBoxIdx before showing the screen, and the drawing and the
 * buttons look the chest up again by that slot number. refreshPanel redraws everything and records
 * the state it drew in shownState_, which update reads to decide whether a countdown is running. A
 * press goes by the state the ChestManager reports at that moment, checks the price here, sends
 * the request and hides the screen.
 */
#include "src/UI/Chest/OpenBoxSpeed.h"

#include <sstream>
#include <string>

#include "host/BroadCastManager.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/TextFormat.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/IconManager.h"

CLIENT_MODULE(OpenBoxSpeed, "src/UI/Chest/OpenBoxSpeed");

// Default stream formatting keeps at most six significant digits and drops trailing zeros, so
// 10800 gives "3" and 1200 gives "0.333333".
std::string OpenBoxSpeed::unlockHoursText(long long seconds) {
  std::ostringstream out;
  out << double(seconds) / 3600.0;
  return out.str();
}

// The path is the one given to CLIENT_MODULE above; change both together.
OpenBoxSpeed& OpenBoxSpeed_getModule() {
  return ModuleTable::instance().access<OpenBoxSpeed>("src/UI/Chest/OpenBoxSpeed");
}

namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr int kArenaLevelText = 50392;
constexpr int kNoDiamondsText = 55054;
constexpr int kNoKeysText = 55073;
// These three go to requestDraw as its last argument and say how the chest is paid for: diamonds,
// keys, or nothing because it is already unlocked.
constexpr int kPayDiamonds = 2;
constexpr int kPayKeys = 3;
constexpr int kUnlocked = 1;

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

// Holding exactly the price counts as enough: 50 of 50 is white, 49 of 50 is red.
Color affordable(long long have, long long need) { return have < need ? kRed : kWhite; }

// Key type 0 means the chest takes no keys, so the player's currencies are not asked and the
// answer is 0.
int keysHeld(const StaticRecord& record) {
  const int keyType = int(record.getInt("openCostKeyType"));
  return keyType == 0 ? 0 : NativePlayer::instance().getCurrencyValue(keyType);
}

}  // namespace

// The broadcast is registered under the name of a global, so that string must stay equal to the
// one in defineGlobals. A failed panel creation stops before info_ is looked up.
bool OpenBoxSpeed::initialise() {
  panel_ = PanelsManager::instance().createPanel("OpenBoxSpeed", false);
  if (!panel_) return false;
  info_ = panel_->getQZChildByName("panelBoxInfo");
  BroadCastManager::instance().registerBroadCastEvent(EBroadCastType_Credit, "OpenBoxSpeed_CreditChange");
  return true;
}

// Each function fetches the module when it is called and captures nothing, so no global holds on
// to one particular instance.
void OpenBoxSpeed::defineGlobals() {
  globals().define<void()>("OpenBoxSpeed_RefreshPanel", [] { OpenBoxSpeed_getModule().refreshPanel(); });
  // The diamonds broadcast: a shown screen redraws its prices.
  globals().define<void(int)>("OpenBoxSpeed_CreditChange", [](int) {
    OpenBoxSpeed& screen = OpenBoxSpeed_getModule();
    if (screen.panel_->isVisible()) screen.refreshPanel();
  });
  globals().define<void(float)>("OpenBoxSpeed_Update", [](float dt) { OpenBoxSpeed_getModule().update(dt); });
  globals().define<void(WidgetRef, int)>("OpenBoxSpeed_TouchCallback", [](WidgetRef widget, int eventType) {
    OpenBoxSpeed_getModule().onTouch(widget, eventType);
  });
}

void OpenBoxSpeed::show(bool visible) { panel_->show(visible); }
void OpenBoxSpeed::close() { panel_->close(); }

void OpenBoxSpeed::refreshPanel() {
  refreshBoxInfo();
  Guide& guide = Guide_getModule();
  // The second guide step is tried only when the first returns false. This runs on each redraw,
  // also those caused by a diamond change or a finished countdown.
  if (!guide.nextGuide(E_Guide_Step_OpenArenaChest, E_Guide_Sub_Step_OpenArenaChest_Start)) {
    guide.nextGuide(E_Guide_Step_OpenArenaChest, E_Guide_Sub_Step_OpenArenaChest_SecOpen);
  }
}

// The record key packs chest and arena level into one number: BaseID 12 at level 3 is looked up as
// 1203. Levels must stay below 100, or the keys of different chests overlap. An empty slot gives
// null, which callers must check.
StaticRecordPtr OpenBoxSpeed::selectedRecord() const {
  const ChestManager::ArenaTreasureSlot* chest = ChestManager_getModule().getArenaTreasureDB(selectedSlot_);
  if (!chest) return nullptr;
  return StaticDataManager::instance().getGetCardInfo(chest->BaseID * 100 + chest->ArenaLvl);
}

// With no chest or no record it returns before touching a widget, so the earlier contents and
// shownState_ stay as they were.
void OpenBoxSpeed::refreshBoxInfo() {
  ChestManager& chests = ChestManager_getModule();
  const ChestManager::ArenaTreasureSlot* chest = chests.getArenaTreasureDB(selectedSlot_);
  StaticRecordPtr record = selectedRecord();
  if (!chest || !record) return;

  CommonUITool_getModule().refreshTreasureIconByType(chest->BaseID, info_->getChildByName("iconGoods"), true);
  info_->getChildByName("labelLV")->setText(formatText(text(kArenaLevelText), int(chest->ArenaLvl)));
  info_->getChildByName("labelTitle")->setText(text(int(record->getInt("nameId"))));

  WidgetRef box = info_->getChildByName("boxPanel");
  WidgetRef resources = box->getChildByName("panelResInfo");
  WidgetRef cards = resources->getChildByName("panelCardInfo");
  WidgetRef iron = resources->getChildByName("panelGoldInfo");
  // The same widgets serve every chest, so the normal position is restored on each draw; a chest
  // without guaranteed cards moves it again below.
  resources->setPosition(13, 82);
  const long long ironMax = record->getInt("ironMax");
  iron->setVisible(ironMax != 0);
  // Without iron the card count takes the left place at x 31; otherwise it stands beside the iron
  // range at 231. A range of 10 to 20 reads "10-20".
  if (ironMax == 0) {
    cards->setPosition(31, 8);
  } else {
    iron->getChildByName("labelNum")->setText(std::to_string(record->getInt("iron")) + "-" + std::to_string(ironMax));
    cards->setPosition(231, 8);
  }
  cards->getChildByName("labelNum")->setText("x" + std::to_string(record->getInt("getCardNum")));

  WidgetRef include = box->getChildByName("panelCardInclude");
  auto guaranteed = record->getList("getCardMinMun");
  // A missing list counts as empty. Only the first two entries have widgets, and further ones are
  // not shown.
  const int entries = guaranteed ? guaranteed->getSize() : 0;
  include->setVisible(entries > 0);
  if (entries == 0) {
    resources->setPosition(13, 57);
  } else {
    include->getChildByName("labelNum_1")->setText("x" + std::to_string(guaranteed->numberAt(0)));
    // Name, icon and number of the second entry are switched together, since an earlier chest may
    // have left them in the other state.
    for (const char* purple : {"labelName_2", "iconItem_2", "labelNum_2"}) {
      include->getChildByName(purple)->setVisible(entries > 1);
    }
    if (entries > 1) include->getChildByName("labelNum_2")->setText("x" + std::to_string(guaranteed->numberAt(1)));
  }

  shownState_ = chests.getArenaTreasureState(selectedSlot_);
  WidgetRef locked = info_->getChildByName("panelNoOpen");
  WidgetRef unlocking = info_->getChildByName("panelOnOpen");
  WidgetRef waiting = info_->getChildByName("panelOtherOpen");
  // Shows the given section and hides the other two in one pass, so two actions are never offered
  // at once.
  auto showOnly = [&](const WidgetRef& section) {
    for (const WidgetRef& each : {locked, unlocking, waiting}) each->setVisible(each == section);
  };
  switch (shownState_) {
    case TreasureState::Doing:
      showOnly(unlocking);
      unlocking->getChildByName("labelTimeNum")
          ->setText(CommonUITool_getModule().getSubTimeShow(chests.getArenaTreasureSubTime(selectedSlot_)));
      // The flag must match the one onTouch passes to openNow for the same state, false for Doing
      // and true for NoDoing, so that the price shown is the price checked.
      refreshPrice(unlocking, false);
      refreshKeyButton(unlocking, *record);
      break;
    case TreasureState::CD:
      showOnly(locked);
      locked->getChildByName("btnOpen")
          ->getChildByName("labelNum")
          ->setText(unlockHoursText(record->getInt("unlockTime")));
      break;
    case TreasureState::NoDoing:
      showOnly(waiting);
      refreshPrice(waiting, true);
      refreshKeyButton(waiting, *record);
      break;
    default:
      break;  // Open and None keep the sections as they were
  }
}

void OpenBoxSpeed::refreshPrice(const WidgetRef& section, bool full) {
  const int price = ChestManager_getModule().getCreditNumOpenNow(selectedSlot_, full);
  WidgetRef label = section->getChildByName("btnOpen")->getChildByName("labelNum");
  label->setText(std::to_string(price));
  label->setColor(affordable(NativePlayer::instance().getCredit(), price));
}

// The label puts the need first: 5 needed and 3 held reads "5/3" in red. A chest without a key
// type hides the button and leaves its contents alone.
void OpenBoxSpeed::refreshKeyButton(const WidgetRef& section, const StaticRecord& record) {
  WidgetRef button = section->getChildByName("btnKeyOpen");
  const int keyType = int(record.getInt("openCostKeyType"));
  button->setVisible(keyType != 0);
  if (keyType == 0) return;
  IconManager_getModule().createIcon(ItemType::currency, keyType, 0, button->getChildByName("icon"),
                                     iconSizeType::keysmall);
  const long long need = record.getInt("openCostKeyNum");
  const int held = keysHeld(record);
  WidgetRef label = button->getChildByName("labelNum");
  label->setText(std::to_string(need) + "/" + std::to_string(held));
  label->setColor(affordable(held, need));
}

// Works only while the last drawn state was Doing. When the time runs out, the full redraw reads
// the new state and replaces shownState_, which ends the ticking once the slot is no longer Doing.
// Until then both the time and the price are renewed on each call.
void OpenBoxSpeed::update(float) {
  if (!panel_ || !panel_->isVisible() || shownState_ != TreasureState::Doing) return;
  ChestManager& chests = ChestManager_getModule();
  if (!chests.getArenaTreasureDB(selectedSlot_)) return;
  const int64_t left = chests.getArenaTreasureSubTime(selectedSlot_);
  if (left <= 0) {
    refreshPanel();
    return;
  }
  WidgetRef unlocking = info_->getChildByName("panelOnOpen");
  unlocking->getChildByName("labelTimeNum")->setText(CommonUITool_getModule().getSubTimeShow(left));
  refreshPrice(unlocking, false);
}

void OpenBoxSpeed::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnClose") {
    show(false);
  } else if (name == "btnKeyOpen") {
    openWithKeys();
    Guide_getModule().nextGuide(E_Guide_Step_OpenArenaChest, E_Guide_Sub_Step_OpenArenaChest_Key);
  } else if (name == "btnOpen") {
    if (!selectedRecord()) return;  // without its record the chest has no price to check
    ChestManager& chests = ChestManager_getModule();
    // The state is asked afresh instead of taken from shownState_, because it may have changed
    // since the last draw.
    switch (chests.getArenaTreasureState(selectedSlot_)) {
      case TreasureState::Doing:
        openNow(false);
        break;
      case TreasureState::NoDoing:
        openNow(true);
        break;
      case TreasureState::CD:
        chests.requestUnlockArenaTreasure(selectedSlot_);
        show(false);
        break;
      case TreasureState::Open:
        // The record check above passes only for a slot that holds a chest, so the lookup gives
        // one here.
        chests.requestDraw(E_TreasureMark_Arena, chests.getArenaTreasureDB(selectedSlot_)->ID, kUnlocked);
        show(false);
        break;
      default:
        break;
    }
  }
}

// A shortage shows a notice and leaves the screen open. Nothing is deducted here; the request only
// names the way of paying. The caller must already know that the slot holds a chest.
void OpenBoxSpeed::openNow(bool full) {
  ChestManager& chests = ChestManager_getModule();
  if (NativePlayer::instance().getCredit() < chests.getCreditNumOpenNow(selectedSlot_, full)) {
    WindTextPanel::instance().pushString(kNoDiamondsText);
    return;
  }
  chests.requestDraw(E_TreasureMark_Arena, chests.getArenaTreasureDB(selectedSlot_)->ID, kPayDiamonds);
  show(false);
}

// A chest without a key type or with a key count of 0 cannot be opened this way, and the press
// ends without a notice. Too few keys give a red notice and keep the screen open.
void OpenBoxSpeed::openWithKeys() {
  StaticRecordPtr record = selectedRecord();
  if (!record || record->getInt("openCostKeyType") == 0 || record->getInt("openCostKeyNum") == 0) return;
  if (keysHeld(*record) < record->getInt("openCostKeyNum")) {
    WindTextPanel::instance().pushString(kNoKeysText, kRed);
    return;
  }
  ChestManager& chests = ChestManager_getModule();
  chests.requestDraw(E_TreasureMark_Arena, chests.getArenaTreasureDB(selectedSlot_)->ID, kPayKeys);
  show(false);
}
