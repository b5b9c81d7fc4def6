/*
 * Paints the arena chest slots and the key counts, and turns a tap on a slot into a draw request,
 * the speed-up screen or a hint. ChestManager holds the chests; this screen keeps only the state
 * it last painted for each slot, in shownStates_. The update hook compares those with the live
 * states and repaints all the slots when one differs, while a running countdown is rewritten on
 * each call.
 */
#include "src/UI/Chest/OpenBoxPanel.h"

#include <string>

#include "host/EffectsManager.h"
#include "host/Globals.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/Chest/OpenBoxSpeed.h"

namespace {

constexpr const char* kPath = "src/UI/Chest/OpenBoxPanel";
constexpr int kEmptySlotText = 55040;
// The parts of a slot that exclude one another. A repaint hides them all and then shows those of
// the current state, so a part left out here would stay visible after its state has passed.
constexpr const char* kSections[] = {"labelNotBox", "iconBox", "panelNoOpen", "panelOnOpen",
                                     "panelOpenOver", "panelOther"};

struct SlotEffect {
  int id;
  const char* parent;  // dotted under the slot button
  float x, y, scale;
};
constexpr SlotEffect kSlotEffects[] = {{127, "panelEffectLight", 90, 92, 1},
                                   {85, "panelNoOpen.panelEffect", 90, 200, 0.5f},
                                   {128, "panelOnOpen.frameTime.panelTimeEffect", 62, 27, 1}};

// Follows a dotted path one child at a time: "panelNoOpen.panelEffect" takes two steps. The walk
// stops at the first child not found and returns null.
WidgetRef childAt(WidgetRef widget, const std::string& dotted) {
  size_t start = 0;
  while (widget && start <= dotted.size()) {
    const size_t dot = dotted.find('.', start);
    widget = widget->getChildByName(dotted.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return widget;
}

// A missing record counts as an unlock time of 0.
std::string hoursOf(const StaticRecordPtr& record) {
  return OpenBoxSpeed::unlockHoursText(record ? record->getInt("unlockTime") : 0);
}

}  // namespace

CLIENT_MODULE(OpenBoxPanel, kPath);

OpenBoxPanel& OpenBox_getModule() {
  return ModuleTable::instance().access<OpenBoxPanel>(kPath);
}

bool OpenBoxPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("OpenBoxPanel", false);
  EffectsManager& effects = EffectsManager::instance();
  // Slots are numbered from 1 in widget names and ChestManager calls, but from 0 in slots_ and
  // shownStates_, hence the minus one.
  for (int slot = 1; slot <= MAX_ARENA_TREASURE_NUM; ++slot) {
    const WidgetRef button =
        panel_->getQZChildByName("panelAllBG.paneDown.btnOpenBox_" + std::to_string(slot));
    slots_[static_cast<size_t>(slot - 1)] = button;
    for (const SlotEffect& e : kSlotEffects) {
      const WidgetRef parent = childAt(button, e.parent);
      const WidgetRef effect = effects.createEffect(e.id, "effect_" + std::to_string(e.id));
      // Leaves out just this effect; the slot and its other effects are still set up.
      if (!parent || !effect) continue;
      effect->setPosition(e.x, e.y);
      effect->setScale(e.scale);
      parent->addChild(effect);
      // The effects are started once and keep playing; they are seen only while the section they
      // hang under is visible.
      effects.play(effect);
    }
  }
  return true;
}

void OpenBoxPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("OpenBoxPanel_RefreshPanel", [] {
    OpenBoxPanel& screen = OpenBox_getModule();
    // Slots and keys are both repainted here, whereas update repaints only the slots.
    screen.refreshArenaTreasureInfo();
    screen.refreshKeyNum();
  });
  g.define<void()>("OpenBoxPanel_RefreshByShowFalse", [] {});
  g.define<void(float)>("OpenBoxPanel_Update", [](float) { OpenBox_getModule().update(); });
  g.define<void(WidgetRef, int)>("OpenBoxPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    OpenBox_getModule().onTouch(widget, eventType);
  });
}

void OpenBoxPanel::show(bool visible) {
  panel_->show(visible);
}

void OpenBoxPanel::close() {
  panel_->close();
}

// Repaints each slot from scratch, so it can be called at any time and does not depend on what was
// shown before.
void OpenBoxPanel::refreshArenaTreasureInfo() {
  ChestManager& chests = ChestManager_getModule();
  for (int slot = 1; slot <= MAX_ARENA_TREASURE_NUM; ++slot) {
    const WidgetRef button = slotButton(slot);
    const ChestManager::ArenaTreasureSlot* chest = chests.getArenaTreasureDB(slot);
    StaticRecordPtr record;
    // An ID of 0 marks an empty slot. The record then stays null and the icon is left as it was,
    // since the empty state hides it.
    if (chest && chest->ID != 0) {
      // The static key joins chest and arena level: chest 12 at level 3 is looked up as 1203. Keys
      // stay distinct only while levels are below 100.
      record = StaticDataManager::instance().getGetCardInfo(chest->BaseID * 100 + chest->ArenaLvl);
      CommonUITool_getModule().refreshTreasureIconByType(chest->BaseID, button->getChildByName("iconBox"), false);
    }
    const int state = chests.getArenaTreasureState(slot);
    // Remembers what is being painted; without this, update would see a change on each call and
    // repaint every time.
    shownStates_[static_cast<size_t>(slot - 1)] = state;
    button->getChildByName("panelEffectLight")->setVisible(false);
    for (const char* section : kSections) button->getChildByName(section)->setVisible(false);
    auto showSections = [&button](std::initializer_list<const char*> names) {
      for (const char* name : names) button->getChildByName(name)->setVisible(true);
    };
    // Fills the hours and arena level for the two states in which the chest is not being unlocked;
    // both sections use the same label names.
    auto fillWaiting = [&](const char* section) {
      const WidgetRef panel = button->getChildByName(section);
      panel->getChildByName("labelOpenTimeNum")->setText(hoursOf(record));
      panel->getChildByName("labelBattleLVNum")->setText(std::to_string(chest ? chest->ArenaLvl : 0));
    };
    switch (state) {
      case TreasureState::CD:
        button->loadTextureNormal("res/ui/new_ui/OpenBox/frame_Down1.png");
        showSections({"iconBox", "panelNoOpen"});
        fillWaiting("panelNoOpen");
        break;
      case TreasureState::Doing:
        button->loadTextureNormal("res/ui/new_ui/OpenBox/frame_Down3.png");
        showSections({"iconBox", "panelOnOpen", "panelEffectLight"});
        // Fills the time and cost now, so the section does not show old texts until the next
        // update.
        refreshCountdown(slot);
        break;
      case TreasureState::Open:
        button->loadTextureNormal("res/ui/new_ui/OpenBox/frameOpen.png");
        showSections({"iconBox", "panelOpenOver"});
        break;
      case TreasureState::NoDoing:
        button->loadTextureNormal("res/ui/new_ui/OpenBox/frame_Down1.png");
        showSections({"iconBox", "panelOther"});
        fillWaiting("panelOther");
        break;
      default:
        button->loadTextureNormal("res/ui/new_ui/OpenBox/btn_NoBox.png");
        showSections({"labelNotBox"});
        break;
    }
  }
}

// Reads the time left and the price of opening now afresh from ChestManager, so the two labels
// always belong to the same moment.
void OpenBoxPanel::refreshCountdown(int slot) {
  ChestManager& chests = ChestManager_getModule();
  const WidgetRef unlocking = slotButton(slot)->getChildByName("panelOnOpen");
  unlocking->getChildByName("frameTime")
      ->getChildByName("labelTimeNum_0")
      ->setText(CommonUITool_getModule().getSubTimeShow(chests.getArenaTreasureSubTime(slot)));
  unlocking->getChildByName("labelCost")->setText(std::to_string(chests.getCreditNumOpenNow(slot)));
}

void OpenBoxPanel::refreshKeyNum() {
  NativePlayer& player = NativePlayer::instance();
  panel_->getQZChildByName("panelAllBG.frameKey_1.labelNum")
      ->setText(std::to_string(player.getCurrencyValue(E_Currency_Type_Key_Silver)));
  panel_->getQZChildByName("panelAllBG.frameKey_2.labelNum")
      ->setText(std::to_string(player.getCurrencyValue(E_Currency_Type_Key_Gold)));
}

void OpenBoxPanel::update() {
  // A hidden screen does no work.
  if (!isShown()) return;
  ChestManager& chests = ChestManager_getModule();
  bool changed = false;
  for (int slot = 1; slot <= MAX_ARENA_TREASURE_NUM; ++slot) {
    const int state = chests.getArenaTreasureState(slot);
    // Only noted here: the repaint covers all slots, so it runs once after the loop even if
    // several changed.
    if (state != shownStates_[static_cast<size_t>(slot - 1)]) changed = true;
    if (state == TreasureState::Doing) refreshCountdown(slot);
  }
  if (changed) refreshArenaTreasureInfo();
}

// Picks the action from the live state rather than the painted one, so a chest that became ready
// since the last repaint is already drawn.
void OpenBoxPanel::btnArenaTreasureEvent(int slot) {
  ChestManager& chests = ChestManager_getModule();
  const ChestManager::ArenaTreasureSlot* chest = chests.getArenaTreasureDB(slot);
  const int state = chests.getArenaTreasureState(slot);
  if (state == TreasureState::None || !chest) {
    WindTextPanel::instance().pushString(kEmptySlotText);
  } else if (state == TreasureState::Open) {
    // The request names the chest by its own ID, not by the slot number.
    chests.requestDraw(E_TreasureMark_Arena, chest->ID, 1);
  } else {
    OpenBoxSpeed& speed = OpenBoxSpeed_getModule();
    // The slot is chosen before the screen is shown, so that it opens for the tapped chest.
    speed.setCurSelBoxIdx(slot);
    speed.show(true);
  }
}

void OpenBoxPanel::onTouch(const WidgetRef& widget, int eventType) {
  // Acts on the finished touch only, so one tap does not trigger the action several times.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
    return;
  }
  for (int slot = 1; slot <= kTouchedSlots; ++slot) {
    // Buttons are known by the names initialise looks up: "btnOpenBox_2" leads to slot 2, and a
    // name that fits no slot does nothing.
    if (name == "btnOpenBox_" + std::to_string(slot)) btnArenaTreasureEvent(slot);
  }
}
