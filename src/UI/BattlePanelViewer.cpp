// The battle HUD's model and sound viewer: with display mode 2 of the battle settings the HUD
// runs no battle interface; it lists the set-up's cards, places the chosen card's model on a
// running map, switches its animation and plays its sounds.
#include <array>
#include <string>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"

namespace {

// Each name is used twice, to define the global function and to register it with its list. Sharing
// the constant keeps the two from drifting apart.
constexpr const char* kCardsCell = "BattlePanelTest_RefreshTestCardsListViewCell";
constexpr const char* kSoundsCell = "BattlePanelTest_RefreshTestBtns1ListViewCell";
constexpr const char* kModelsCell = "BattlePanelTest_RefreshTestBtns2ListViewCell";
constexpr int kNoSoundText = 50313;
// Where a viewer model stands on the map: chosen, or placed by the model switch.
constexpr float kModelX = 1200, kChosenY = 5800, kSwitchedY = 6000;

// The sound list, in cell order.
enum Sound { kSend, kMove, kSpecialMove, kFirstAttack, kAttack, kDead, kLaunch, kHit, kSoundCount };
// Indexed by Sound, so labels and enum must keep the same order. A new enum value without a label
// would leave a null pointer at the end of the array.
constexpr std::array<const char*, kSoundCount> kSoundLabels = {"放置音效", "移动音效", "特殊移动", "首次攻击",
                                                               "攻击音效", "死亡音效", "子弹音效", "子弹命中"};
// The model list, in cell order.
enum ModelButton { kShowModel, kClearOnSwitch, kStandby, kMoveState, kAttackState, kDeadState, kModelCount };
// Texts for the starting state. The first two buttons are switches, and OnTouchedEnd_TestBtn2
// swaps their text with the two labels below.
constexpr std::array<const char*, kModelCount> kModelLabels = {"没有模型", "切换清空", "待机", "移动", "攻击", "死亡"};
constexpr const char* kModelShownLabel = "展示模型";
constexpr const char* kKeepLabel = "保留之前";

BattlePanelTest& self() { return BattlePanelTest_getModule(); }

// A sound of a list field of records (`MoveAudio{file}`): entry `index`, "" when absent.
std::string listedSound(const StaticRecordPtr& record, const char* field, int index) {
  // Every gap gives an empty string: no record, no list, a list that is too short or an empty
  // entry. With one move sound, index 0 finds it and index 1 returns "". Callers must not pass a
  // negative index, which is not checked.
  if (!record) return {};
  const auto list = record->getList(field);
  if (!list || index >= list->getSize()) return {};
  const auto entry = list->at(index);
  return entry ? entry->getString("file") : std::string{};
}

}  // namespace

void BattlePanelTest::defineViewerGlobals() {
  auto& g = globals();
  g.define<void(int)>(kCardsCell, [](int cell) { self().refreshTestCardsCell(cell); });
  g.define<void(int)>(kSoundsCell, [](int cell) { self().refreshTestBtns1Cell(cell); });
  g.define<void(int)>(kModelsCell, [](int cell) { self().refreshTestBtns2Cell(cell); });
}

// Fetches the three lists and links each to its cell callback. This has to happen before
// displayShowMode, which uses the lists and sets their cell counts.
void BattlePanelTest::buildViewer() {
  listViewTestCards = panel_->getQZChildByName("panelTest.listCard");
  listViewTestBtns_1 = panel_->getQZChildByName("panelTest.listBtn_1");
  listViewTestBtns_2 = panel_->getQZChildByName("panelTest.listBtn_2");
  listViewTestCards->registerRefreshCellCallback(kCardsCell);
  listViewTestBtns_1->registerRefreshCellCallback(kSoundsCell);
  listViewTestBtns_2->registerRefreshCellCallback(kModelsCell);
}

void BattlePanelTest::displayShowMode() {
  destoryFrame_->setVisible(false);
  // The same battle widgets that closeSomeBattleUI hides, except for panelTest, which holds the
  // viewer's lists and is shown below.
  for (const char* name : {"ermyPlayInfoLayout", "ourPlayInfoLayout", "cardsLayout", "btnHero", "imageShadowHero",
                           "btnProp"}) {
    panel_->getQZChildByName(name)->setVisible(false);
  }
  chatButton_->setVisible(false);
  noChatButton_->setVisible(false);
  panel_->getQZChildByName("panelTest")->setVisible(true);

  // Emptied first, so that opening the viewer again does not list the cards twice.
  viewerCards.clear();
  if (const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData()) {
    // Both sides go into one list, side 0 first, and slots with a zero type or id are left out.
    // Cell numbers are therefore not slot numbers: if side 0 holds a card, a gap and a card, they
    // become cells 0 and 1, and side 1 starts at cell 2.
    for (int side : {0, 1}) {
      for (const BattleSetup::Card& card : setup->CardInfos[static_cast<size_t>(side)]) {
        if (card.CardType != 0 && card.BaseID != 0) viewerCards.push_back({card.CardType, card.BaseID});
      }
    }
  }
  // Set after viewerCards is filled, because refreshTestCardsCell reads its card from there by
  // cell number.
  listViewTestCards->setCellNums(static_cast<int>(viewerCards.size()));
  listViewTestBtns_1->setCellNums(kSoundCount);
  listViewTestBtns_2->setCellNums(kModelCount);
  // Changes the same music setting that the pause panel's switch reads and toggles, not a copy
  // owned by the viewer.
  AudioEngine_getModule().setOpenMusic(false);
  // Matches the starting text of the kClearOnSwitch button, which announces clearing.
  viewerClearOnSwitch = true;
  BattleEngine& engine = BattleEngine::instance();
  engine.updateStartGameTime(false, false);
  engine.startBattle();
}

void BattlePanelTest::refreshTestCardsCell(int cell) {
  const WidgetRef row = listViewTestCards->getCell(cell);
  if (!row || cell < 0 || cell >= static_cast<int>(viewerCards.size())) return;
  const WidgetRef button = row->getChildByName("btnCards");
  // The tag carries the cell number to the touch handling: viewerTouch hands it to chooseTestCard,
  // which uses it as an index into viewerCards.
  button->setTag(cell);
  // The mark is derived from viewerChosenCell on each redraw, so it is right even for a row that
  // did not exist when the card was chosen.
  button->getChildByName("frameChoose")->setVisible(cell == viewerChosenCell);
  const ViewerCard& card = viewerCards[static_cast<size_t>(cell)];
  CardInfoRefresh_getModule().refreshCardInfo(card.CardType, card.CardBaseID, button, false, 1);
}

void BattlePanelTest::refreshTestBtns1Cell(int cell) {
  const WidgetRef row = listViewTestBtns_1->getCell(cell);
  // The cell number indexes kSoundLabels below, so anything outside 0 to kSoundCount - 1 has to
  // stop here.
  if (!row || cell < 0 || cell >= kSoundCount) return;
  const WidgetRef button = row->getChildByName("btnChoose");
  button->setTag(cell);
  button->getChildByName("labelTabName")->setText(kSoundLabels[static_cast<size_t>(cell)]);
}

void BattlePanelTest::refreshTestBtns2Cell(int cell) {
  const WidgetRef row = listViewTestBtns_2->getCell(cell);
  if (!row || cell < 0 || cell >= kModelCount) return;
  const WidgetRef button = row->getChildByName("btnHave");
  button->setTag(cell);
  button->getChildByName("labelTabName")->setText(kModelLabels[static_cast<size_t>(cell)]);
}

// Returns true when the name belongs to one of the viewer's lists. onWidgetTouch then stops; on
// false it goes on to the HUD's own buttons.
bool BattlePanelTest::viewerTouch(const std::string& name, const WidgetRef& widget) {
  if (name == "btnCards") {
    chooseTestCard(widget->getTag());
  } else if (name == "btnChoose") {
    OnTouchedEnd_TestBtn1(widget->getTag());
  } else if (name == "btnHave") {
    OnTouchedEnd_TestBtn2(widget->getTag());
  } else {
    return false;
  }
  return true;
}

// Clears side 0 and side 1 alike, not just the side on which placeViewerModel puts its model.
void BattlePanelTest::clearViewerUnits() {
  BattleEngine& engine = BattleEngine::instance();
  engine.clearAllObject(0);
  engine.clearAllObject(1);
}

void BattlePanelTest::placeViewerModel(float y) {
  // Before the first choice the index is negative, and after the viewer is opened again it may lie
  // past a shorter list. In both cases nothing is placed.
  if (viewerChosenCell < 0 || viewerChosenCell >= static_cast<int>(viewerCards.size())) return;
  const ViewerCard& card = viewerCards[static_cast<size_t>(viewerChosenCell)];
  BattleEngine& engine = BattleEngine::instance();
  engine.sendCardIDForDownPos(0, 0, BATTLE_VIEWER_INDEX, card.CardType, card.CardBaseID, 1, kModelX, y);
  // Follows the placing, so that the new model starts in the move animation whatever state was
  // chosen for the one before.
  engine.setTestCardAnimationType(E_RoleAniState_Move);
}

void BattlePanelTest::chooseTestCard(int cell) {
  const WidgetRef row = listViewTestCards->getCell(cell);
  if (!row || cell >= static_cast<int>(viewerCards.size())) return;
  if (viewerChosenCell >= 0) {
    // The old row may have no cell at the moment. Skipping it is enough, since a later redraw
    // takes the mark from viewerChosenCell.
    if (const WidgetRef previous = listViewTestCards->getCell(viewerChosenCell)) {
      previous->getChildByName("btnCards")->getChildByName("frameChoose")->setVisible(false);
    }
  }
  // Changed only after the old row was unmarked, as that step needs the old index. Choosing the
  // same card again hides its mark and then shows it once more.
  viewerChosenCell = cell;
  row->getChildByName("btnCards")->getChildByName("frameChoose")->setVisible(true);
  // Clearing must come before placing, or it would remove the new model as well. With clearing
  // switched off, models of successive choices stay on the map together.
  if (viewerClearOnSwitch) clearViewerUnits();
  if (viewerShowModel) placeViewerModel(kChosenY);
}

void BattlePanelTest::OnTouchedEnd_TestBtn1(int cell) {
  if (viewerChosenCell < 0 || viewerChosenCell >= static_cast<int>(viewerCards.size())) return;
  if (cell < 0 || cell >= kSoundCount) return;
  const ViewerCard& card = viewerCards[static_cast<size_t>(viewerChosenCell)];
  // The sounds are spread over three records: the card's own, its model's and its bullet's. The
  // last two are found through ids in the card record.
  const StaticRecordPtr record = CardManager_getModule().getCardStaticDB(card.CardType, card.CardBaseID);
  if (!record) {
    GameHost::instance().cclog("===========cardInfoReresh Error:no find cardStaticDB=============");
    return;
  }
  StaticDataManager& tables = StaticDataManager::instance();
  // The model record (`MoveAudio{file}`, its move sounds) and the bullet record.
  const auto model = [&] { return tables.getRecord("model", static_cast<int>(record->getInt("modelId"))); };
  const int bulletId = static_cast<int>(record->getInt("bulletEffectId"));
  // A lambda, like the model lookup, so the table is read only for the sounds that need it. Id 0
  // means the card has no bullet and gives a null record.
  const auto bullet = [&] { return bulletId == 0 ? nullptr : tables.getRecord("bullet", bulletId); };
  std::string file;
  switch (cell) {
    case kSend: file = record->getString("SendAudio"); break;
    // The first entry of the model's list is the normal move sound and the second the special one.
    // A model with a single entry has no special sound.
    case kMove: file = listedSound(model(), "MoveAudio", 0); break;
    case kSpecialMove: file = listedSound(model(), "MoveAudio", 1); break;
    case kFirstAttack: file = record->getString("FirstAttackAudio"); break;
    case kAttack: file = record->getString("AttackAudio"); break;
    case kDead: file = record->getString("DeadAudio"); break;
    case kLaunch:
    case kHit:
      if (const StaticRecordPtr shot = bullet()) file = shot->getString(cell == kLaunch ? "strLaunchSound" : "strHitSound");
      break;
    default: break;
  }
  if (file.empty()) {  // also every bullet sound of a card without a bullet
    WindTextPanel::instance().pushString(kNoSoundText);
    return;
  }
  AudioEngine_getModule().playEffect(file);
}

void BattlePanelTest::OnTouchedEnd_TestBtn2(int cell) {
  // Only the lower bound is tested, because viewerCards is not indexed here. placeViewerModel
  // makes the full check itself.
  if (viewerChosenCell < 0) return;
  const WidgetRef row = listViewTestBtns_2->getCell(cell);
  if (!row) return;
  const WidgetRef label = row->getChildByName("btnHave")->getChildByName("labelTabName");
  BattleEngine& engine = BattleEngine::instance();
  switch (cell) {
    case kShowModel:
      // Turning the switch on places the chosen card at once, at 6000 rather than the 5800 used by
      // chooseTestCard. Turning it off always empties the map, even when earlier models were being
      // kept.
      viewerShowModel = !viewerShowModel;
      if (viewerShowModel) {
        label->setText(kModelShownLabel);
        if (viewerClearOnSwitch) clearViewerUnits();
        placeViewerModel(kSwitchedY);
      } else {
        label->setText(kModelLabels[kShowModel]);
        clearViewerUnits();
      }
      break;
    case kClearOnSwitch:
      viewerClearOnSwitch = !viewerClearOnSwitch;
      label->setText(viewerClearOnSwitch ? kModelLabels[kClearOnSwitch] : kKeepLabel);
      // Switching back to clearing also removes what is on the map now. viewerShowModel is
      // untouched, so the next chosen card is placed as usual.
      if (viewerClearOnSwitch) clearViewerUnits();
      break;
    case kStandby: engine.setTestCardAnimationType(E_RoleAniState_Standby); break;
    case kMoveState: engine.setTestCardAnimationType(E_RoleAniState_Move); break;
    case kAttackState: engine.setTestCardAnimationType(E_RoleAniState_Attack); break;
    case kDeadState: engine.setTestCardAnimationType(E_RoleAniState_Dead); break;
    default: break;
  }
}
