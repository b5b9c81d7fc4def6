/*
 * Lists the dungeons of one chapter with their rewards, shows the details of the selected one and
 * starts its battle. refreshPanel loads the chapter named by chapterId into dungeons_,
 * dungeonRewards_ and chapterRewards_, and the cells and the reward panel index into these lists,
 * so they must be filled before the list is drawn. selectDungeon keeps the choice in
 * selectedDugeonId; challenge passes it on through runChallenge, after a confirmation for a
 * cleared elite dungeon. enterDungeon makes the switch to the battle loading screen. The static
 * reward functions also serve DungenNestPanel.
 */
#include "src/UI/DungenPvePanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "host/BattleEngine.h"
#include "host/EffectsManager.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/MapPanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "src/UI/Story/StoryManager.h"

namespace {

constexpr const char* kPath = "src/UI/DungenPvePanel";
constexpr const char* kCellCallback = "DungenPvePanel_RefreshCell";
CLIENT_MODULE(DungenPvePanel, kPath);

constexpr int kChallengeEffect = 2199;
constexpr int kClearedBoxEffect = 2201;
constexpr int kRewardBoxEffect = 2182;
constexpr float kRewardBoxEffectScale = 0.8f;
constexpr const char* kSelectedTexture = "ui/new_ui/frame/9_common_frame12.png";
constexpr const char* kPlateTexture = "ui/new_ui/frame/9_frame_plate.png";
constexpr const char* kListIconFolder = "icon/castle/";
constexpr int kNormalListText = 1000;
constexpr int kEliteListText = 1001;
constexpr Color kNormalListColour{255, 255, 255};
constexpr Color kEliteListColour{255, 255, 153};
constexpr int kCoveredText = 30239;
constexpr int kReplayEliteText = 51196;

// Cell callbacks may run while the list is first drawn: they reach the record without
// initialising it again.
DungenPvePanel& self() { return ModuleTable::instance().record<DungenPvePanel>(kPath); }

std::string text(long long textId) {
  return MapResumeManager::instance().getContent(static_cast<int>(textId));
}

StaticDataManager& statics() { return StaticDataManager::instance(); }

// Each reward keeps both the card kind derived from the resource type and the raw type:
// paintRewardButton builds the card key from the first and passes the second on for the picture. A
// record without the list gives an empty result.
std::vector<DungenPvePanel::Reward> rewardEntries(const StaticRecord& record, const std::string& field) {
  std::vector<DungenPvePanel::Reward> rewards;
  if (auto list = record.getList(field)) {
    for (int i = 0; i < list->getSize(); ++i) {
      StaticRecordPtr entry = list->at(i);
      // Empty entries are skipped, so the result can be shorter than the record's list.
      if (!entry) continue;
      const long long type = entry->getInt("resourceType");
      rewards.push_back({cardKindOfReward(static_cast<int>(type)), static_cast<int>(entry->getInt("subType")),
                         entry->getInt("nums"), static_cast<int>(type)});
    }
  }
  return rewards;
}

std::vector<int> idList(const StaticRecord& record, const std::string& field) {
  std::vector<int> ids;
  if (auto list = record.getList(field)) {
    for (int i = 0; i < list->getSize(); ++i) ids.push_back(static_cast<int>(list->numberAt(i)));
  }
  return ids;
}

// Advances `first` when its step runs, else `second`.
void advanceGuide(std::pair<int, int> first, std::pair<int, int> second) {
  // Only the step of `first` is compared; in every other step the pair in `second` goes to
  // nextGuide. The bindings refer to the parameters themselves, which live until the function
  // returns.
  const auto& [step, sub] =
      GuideManager_getModule().getGuideStep() == first.first ? first : second;
  Guide_getModule().nextGuide(step, sub);
}

}  // namespace

DungenPvePanel& DungenPvePanel_getModule() {
  return ModuleTable::instance().access<DungenPvePanel>(kPath);
}

// Up to four rewards stand in one row, 158 apart and centred on x = 416: for n = 3 the places are
// 258, 416 and 574. Five use the fixed columns, and more fill two rows of five, so n = 7, i = 6
// gives column 258 in the bottom row. i must lie in 0 to n - 1, and there are ten distinct places:
// i = 10 would fall on that of i = 5.
Point DungenPvePanel::rewardGridPosition(int n, int i) {
  constexpr std::array<float, 5> kWide{100, 258, 416, 574, 732};
  constexpr float kRowY = 307, kTopY = 413, kBottomY = 201, kStep = 79;
  if (n <= 4) return {416 - kStep * static_cast<float>(n - 1) + 2 * kStep * static_cast<float>(i), kRowY};
  if (n == 5) return {kWide[static_cast<size_t>(i)], kRowY};
  return {kWide[static_cast<size_t>(i % 5)], i < 5 ? kTopY : kBottomY};
}

void DungenPvePanel::paintRewardButton(const Reward& reward, const WidgetRef& button) {
  CardInfoRefresh_getModule().refreshCardInfo(0, reward.CardId, button, false, 1, reward.Num, 0,
                                              reward.RewardType);
  const bool card = reward.CardType != E_CardType_None;
  // The card key, id * 1000 + kind: card ids run past 1000, so the kind cannot lead.
  button->setTag(card ? static_cast<int>(cardKey(reward.CardType, reward.CardId)) : 0);
  // Buttons are reused and may still be touchable from an earlier card. For a reward that is no
  // card it is the tag 0 that stops the touch, since touchCallback ignores such tags.
  if (card) button->setTouchEnabled(true);
  // The lower order is drawn first: a card's icon lies under its frame, while for other rewards
  // the frame lies under the icon. Both are set on each call because the button may have shown the
  // other sort before. Either widget may be absent.
  if (WidgetRef icon = button->findChild("iconCard")) icon->setLocalZOrder(card ? -2 : -1);
  if (WidgetRef frame = button->findChild("frameBtnBG")) frame->setLocalZOrder(card ? -1 : -2);
}

bool DungenPvePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("DungenPvePanel", false);
  if (!panel_) return false;
  const std::string choose = "panelDungeon.panelChoose.";
  list_ = panel_->getQZChildByName(choose + "panelLeft.listViewLeft");
  list_->registerRefreshCellCallback(kCellCallback);
  rewardBox_ = panel_->getQZChildByName(choose + "btnLookAllReward");
  rewardEffect_ = panel_->getQZChildByName(choose + "btnLookAllReward.rewardEffect");
  title_ = panel_->getQZChildByName(choose + "labelTopName");
  const std::string right = choose + "panelRight.";
  fightPower_ = panel_->getQZChildByName(right + "labelNum");
  battleButton_ = panel_->getQZChildByName(right + "btnBattle");
  dungeonName_ = panel_->getQZChildByName(right + "panelDungeonInfo.imageViewBG.labelName");
  dungeonDec_ = panel_->getQZChildByName(right + "panelDungeonInfo.labelDec");
  dungeonCard_ = panel_->getQZChildByName(right + "panelDungeonInfo.cardButton_1");
  rewardPanel_ = panel_->getQZChildByName("panelReward");
  for (int i = 0; i < kRewardButtons; ++i) {
    rewardButtons_[i] = panel_->getQZChildByName("panelReward.btnReward_" + std::to_string(i + 1));
  }
  // Read once, before showRewardPanel changes it. Each later scale is worked out from this value,
  // so repeated openings do not shrink or grow the buttons step by step.
  rewardScale_ = rewardButtons_[0]->getScaleX();
  return true;
}

void DungenPvePanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("DungenPvePanel_RefreshPanel", [] { DungenPvePanel_getModule().refreshPanel(); });
  g.define<void()>("DungenPvePanel_RefreshByShowFalse",
                   [] { DungenPvePanel_getModule().refreshByShowFalse(); });
  g.define<void(int)>(kCellCallback, [](int index) { self().refreshCell(index); });
  g.define<void(int)>("DungenPvePanel_RefreshRewardCell",
                      [](int button) { self().refreshRewardCell(button); });
  g.define<void(WidgetRef, int)>("DungenPvePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    DungenPvePanel_getModule().touchCallback(widget, eventType);
  });
}

void DungenPvePanel::show(bool on) { panel_->show(on); }
void DungenPvePanel::close() { panel_->close(); }

// Gold, wood and stone come first, as rewards that are no cards, followed by the entries of
// vecReward. A resource is listed when either of its bounds is above 0, and the lower bound is the
// number shown: goldMin 100 with goldMax 200 shows 100. An unknown dungeon gives an empty list.
std::vector<DungenPvePanel::Reward> DungenPvePanel::dungeonRewards(int dungeonId) {
  std::vector<Reward> rewards;
  StaticRecordPtr dungeon = statics().getDungeonInfo(dungeonId);
  if (!dungeon) return rewards;
  for (const auto& [low, high, type] : {std::tuple{"goldMin", "goldMax", ItemType::gold},
                                        std::tuple{"woodMin", "woodMax", ItemType::wood},
                                        std::tuple{"stoneMin", "stoneMax", ItemType::stone}}) {
    if (dungeon->getInt(low) > 0 || dungeon->getInt(high) > 0) {
      rewards.push_back({E_CardType_None, 0, dungeon->getInt(low), type});
    }
  }
  for (const Reward& reward : rewardEntries(*dungeon, "vecReward")) rewards.push_back(reward);
  return rewards;
}

void DungenPvePanel::refreshPanel() {
  // A refresh moves the guide on by the step for reaching this panel; challenge later does the
  // same for the battle button.
  advanceGuide({E_Guide_Step_UnlockDefenseTower, E_Guide_Sub_Step_UnlockDefenseTower_Map},
               {E_Guide_Step_MainTask, E_Guide_Sub_Step_MainTask_Goto});
  const DungeonDataManager& records = DungeonDataManager_getModule();
  if (StaticRecordPtr chapter = statics().getChapterInfo(chapterId)) {
    title_->setText(text(chapter->getInt("nameId")));
    listKind_ = records.getChapterType(chapterId);
    // Only one of the chapter's two lists is loaded, so dungeons_ holds either normal or elite
    // dungeons. refreshCell relies on this when it applies listKind_ to each cell.
    dungeons_ = idList(*chapter, listKind_ == ChapterType::normal ? "vecDungeonId" : "vecElitDungeonId");
    dungeonRewards_.clear();
    // Runs parallel to dungeons_, as refreshCell uses one index for both. A dungeon without a
    // record or rewards still adds an empty entry, which keeps the later places aligned.
    for (int id : dungeons_) dungeonRewards_.push_back(dungeonRewards(id));
    chapterRewards_ = rewardEntries(*chapter, "vecPassReward");
    // Called after the lists are filled, because it may draw cells at once.
    list_->setCellNums(static_cast<int>(dungeons_.size()));
    rewardPanel_->setVisible(false);
    // The flag keeps repeated refreshes from stacking effects on the box. It is set only once an
    // effect exists, so a failed creation is tried again at the next refresh.
    if (!rewardBoxEffect_) {
      const int effectId = records.isChapterClear(chapterId) ? kClearedBoxEffect : kRewardBoxEffect;
      if (WidgetRef effect = EffectsManager::instance().createEffect(effectId, "rewardBoxEffect")) {
        effect->setScale(kRewardBoxEffectScale);
        rewardEffect_->addChild(effect);
        EffectsManager::instance().play(effect);
        rewardBoxEffect_ = true;
      }
    }
    // Preselects the chapter's latest dungeon so that the details and the battle button have a
    // target without a touch. This needs the cell itself, so it must follow setCellNums; when the
    // list has no cell at that position, the earlier selection stays.
    if (auto latest = records.getLatestDungeonId(chapterId)) {
      if (WidgetRef cell = list_->getCell(latest->position)) {
        selectDungeon(latest->dungeonId, cell->getChildByName("btnDungeon"));
      }
    }
  }
  rewardBox_->setTag(chapterId);
  if (challengeEffect_) addChallengeEffect();
}

void DungenPvePanel::refreshByShowFalse() {
  // Hiding removes the effect and clears the flag that refreshPanel checks, so the next opening
  // shows the effect only if the flag has been set again.
  battleButton_->getChildByName("effectNode")->removeChildByTag(kChallengeEffect);
  challengeEffect_ = false;
}

void DungenPvePanel::addChallengeEffect() {
  WidgetRef holder = battleButton_->getChildByName("effectNode");
  // The tag keeps the effect single: refreshPanel and each touch on an open dungeon come here, and
  // a later call finds the first effect and returns. refreshByShowFalse removes it by the same
  // tag.
  if (!holder || holder->getChildByTag(kChallengeEffect)) return;
  if (WidgetRef effect = EffectsManager::instance().createEffect(kChallengeEffect, "challengeEffect")) {
    effect->setTag(kChallengeEffect);
    holder->addChild(effect);
    EffectsManager::instance().play(effect);
  }
}

void DungenPvePanel::selectDungeon(int dungeonId, const WidgetRef& button) {
  // The old button gets its plate back before the new one is marked. In this order, selecting the
  // same button twice still leaves it marked.
  if (selectedButton_) selectedButton_->loadTextureNormal(kPlateTexture);
  button->loadTextureNormal(kSelectedTexture);
  selectedButton_ = button;
  if (StaticRecordPtr dungeon = statics().getDungeonInfo(dungeonId)) {
    dungeonName_->setText(text(dungeon->getInt("dungeonNameId")));
    dungeonDec_->setText(text(dungeon->getInt("dungeonIntroId")));
    fightPower_->setText(std::to_string(dungeon->getInt("FightPower")));
    const int kind = cardKindOfReward(static_cast<int>(dungeon->getInt("dungeonCardType")));
    CardInfoRefresh_getModule().refreshCardInfo(kind, static_cast<int>(dungeon->getInt("dungeonCardId")),
                                                dungeonCard_, false, 1, 0, 0);
  }
  // This is the id that challenge checks and runChallenge sends, so a selection takes effect here
  // and not through the texts above.
  selectedDugeonId = dungeonId;
}

void DungenPvePanel::refreshCell(int index) {
  if (index < 0 || index >= static_cast<int>(dungeons_.size())) return;
  const int dungeonId = dungeons_[static_cast<size_t>(index)];
  StaticRecordPtr dungeon = statics().getDungeonInfo(dungeonId);
  const WidgetRef cell = list_->getCell(index);
  if (!dungeon || !cell) return;
  const bool normal = listKind_ == ChapterType::normal;
  const WidgetRef button = cell->getChildByName("btnDungeon");
  const WidgetRef icon = button->getChildByName("iconTips");
  icon->loadTexture(kListIconFolder + dungeon->getString("listIcon"));
  const WidgetRef kindLabel = icon->getChildByName("labelName");
  kindLabel->setText(text(normal ? kNormalListText : kEliteListText));
  kindLabel->setColor(normal ? kNormalListColour : kEliteListColour);
  button->getChildByName("labelName")->setText(text(dungeon->getInt("nameId")));

  const int score = DungeonDataManager_getModule().getDungeonScore(dungeonId);
  const WidgetRef rewardButton = cell->getChildByName("btnLookReward");
  const WidgetRef passBox = button->getChildByName("imageViewPassBox");
  button->getChildByName("imageViewPass")->setVisible(score > 0 && normal);
  const bool hasRewards = !dungeonRewards_[static_cast<size_t>(index)].empty();
  // Offered only while the dungeon is uncleared and has something to show, so a touch does not
  // lead to an empty reward panel.
  rewardButton->setVisible(score == 0 && hasRewards);
  passBox->setVisible(score > 0);
  // The two tags mean different things: the reward button carries the list index for
  // showRewardPanel, the dungeon button the dungeon id for selectDungeon.
  rewardButton->setTag(index);
  button->setTag(dungeonId);
  button->setBtnBounced(false);

  const WidgetRef cover = cell->getChildByName("panelBlake");
  // A cleared normal dungeon that cannot be repeated stays covered. The cover's tag takes the
  // score, which is above 0 here, and so makes a touch on the cover show kCoveredText. The early
  // return matters: the unlock check below could lift the cover again.
  if (normal && score > 0 && dungeon->getInt("canPassMore") == 0) {
    cover->setVisible(true);
    cover->setTag(score);
    return;
  }
  // A cell may have held a cleared dungeon before, so the old score is wiped. With tag 0, a touch
  // on the cover of a locked dungeon shows no text.
  cover->setTag(0);
  const bool playable = DungeonDataManager_getModule().isDungeonUnlocked(dungeonId);
  button->setTouchEnabled(playable);
  cover->setVisible(!playable);
}

// Points into the panel's own lists, so the result holds only until refreshPanel rebuilds them.
// View 2 is the chapter's pass rewards and ignores rewardIndex_; otherwise an index outside the
// dungeon list gives null.
const std::vector<DungenPvePanel::Reward>* DungenPvePanel::shownRewards() const {
  if (rewardView_ == 2) return &chapterRewards_;
  if (rewardIndex_ < 0 || rewardIndex_ >= static_cast<int>(dungeonRewards_.size())) return nullptr;
  return &dungeonRewards_[static_cast<size_t>(rewardIndex_)];
}

void DungenPvePanel::showRewardPanel(int index, int view) {
  // shownRewards reads the members, so they are set before the check and put back when there is
  // nothing to show. The view and index kept are thus those of the last panel that opened.
  const int keptView = rewardView_, keptIndex = rewardIndex_;
  // Any view other than 2 counts as 1, the rewards of a single dungeon.
  rewardView_ = view == 2 ? 2 : 1;
  rewardIndex_ = index;
  const std::vector<Reward>* rewards = shownRewards();
  const int n = rewards ? std::min(static_cast<int>(rewards->size()), kRewardButtons) : 0;
  if (n == 0) {
    rewardView_ = keptView;
    rewardIndex_ = keptIndex;
    rewardPanel_->setVisible(false);
    return;
  }
  rewardPanel_->setVisible(true);
  const float scale = rewardGridScale(n, rewardScale_);
  for (int i = 0; i < kRewardButtons; ++i) {
    const WidgetRef& button = rewardButtons_[i];
    button->setVisible(i < n);
    if (i >= n) continue;
    const Point at = rewardGridPosition(n, i);
    button->setPosition(at.x, at.y);
    button->setScale(scale);
    // Buttons are numbered from 1 here, so i = 0 paints btnReward_1 with the first reward.
    // rewardView_ and rewardIndex_ must already be set, as the call looks the list up again.
    refreshRewardCell(i + 1);
  }
}

void DungenPvePanel::refreshRewardCell(int buttonNumber) {
  const std::vector<Reward>* rewards = shownRewards();
  // Also reached through a global with a number from outside, so both the button count and the
  // list size are checked before indexing from 0.
  if (!rewards || buttonNumber < 1 || buttonNumber > kRewardButtons ||
      buttonNumber > static_cast<int>(rewards->size())) {
    return;
  }
  paintRewardButton((*rewards)[static_cast<size_t>(buttonNumber - 1)], rewardButtons_[buttonNumber - 1]);
}

void DungenPvePanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnCloseAll") {
    show(false);
  } else if (name == "btnClose" || name == "rewardTouchPanel") {
    rewardPanel_->setVisible(false);
  } else if (name == "btnDungeon") {
    // The dungeon button and its cover are siblings in one cell. The cover decides whether the
    // touch selects, so a repeat-locked dungeon is refused even if its button still takes touches.
    const WidgetRef cover = widget->getParent()->getChildByName("panelBlake");
    if (!cover->isVisible()) {
      selectDungeon(widget->getTag(), widget);
      addChallengeEffect();
    } else {
      WindTextPanel::instance().pushString(kCoveredText);
    }
  } else if (name == "panelBlake") {
    if (widget->getTag() > 0) WindTextPanel::instance().pushString(kCoveredText);
  } else if (name == "btnLookReward") {
    showRewardPanel(widget->getTag(), 1);
  } else if (name == "btnLookAllReward") {
    // The tag is the chapter id set by refreshPanel; with view 2 it is stored but not used as an
    // index.
    showRewardPanel(widget->getTag(), 2);
  } else if (name.starts_with("btnReward_")) {
    if (widget->getTag() <= 0) return;
    // Takes the key from paintRewardButton apart: 1005002 is card 1005 of kind 2.
    const CardId card = splitCardKey(widget->getTag());
    if (card.kind == E_CardType_Hero) {
      HeroInfoPanel& hero = HeroInfoPanel_getModule();
      hero.setSelHeroId(card.id, 1, false);
      hero.show(true);
    } else {
      SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
      detail.setCardTypeAndId(card.kind, card.id);
      detail.showSoldierVideoInfo(1);
    }
  } else if (name == "btnBattle") {
    challenge();
  }
}

void DungenPvePanel::challenge() {
  advanceGuide({E_Guide_Step_UnlockDefenseTower, E_Guide_Sub_Step_UnlockDefenseTower_Dungeon},
               {E_Guide_Step_MainTask, E_Guide_Sub_Step_MainTask_Dungeon});
  // Only the repeat of a cleared elite dungeon asks first. The return keeps the battle from
  // starting before the answer, and the confirm callback then calls runChallenge. The callback
  // captures nothing and fetches the module when it runs.
  if (listKind_ == ChapterType::elite && DungeonDataManager_getModule().getDungeonScore(selectedDugeonId) > 0) {
    ConfirmPanel& dialog = ConfirmPanel_getModule();
    dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                                 [](const DialogParam&) { DungenPvePanel_getModule().runChallenge(); });
    dialog.showByContentId(kReplayEliteText);
    return;
  }
  runChallenge();
}

void DungenPvePanel::runChallenge() {
  // Both the direct and the confirmed path end here, so the dialog is hidden whether or not it was
  // opened.
  ConfirmPanel_getModule().show(false);
  show(false);
  // Set before the battle request, so the story manager knows the dungeon by the time an answer
  // can arrive.
  StoryManager_getModule().setStoryDungeonId(selectedDugeonId);
  DungeonOperationPanel_getModule().requestEnterBattle(selectedWorldId, selectedDugeonId);
}

// The ids come as arguments and not from the selection, because the battle need not have been
// chosen here: the two-player lobby enters through this method too.
void DungenPvePanel::enterDungeon(int worldId, int dungeonId) {
  BattleDataTest_setIsReplay(false);
  BattlePanelTest& battle = BattlePanelTest_getModule();
  // The replay flag and the ids are set before the loading screen opens, so that nothing it starts
  // meets the values of the previous battle.
  battle.setWorldId(worldId);
  battle.setDungeonId(dungeonId);
  BattleEngine::instance().setPveId(dungeonId);
  BattleLoadingPanel_getModule().show(true);
  // The other screens are hidden after the loading screen is shown, so it is already up when they
  // go.
  MapPanel_getModule().show(false);
  ConfirmPanel_getModule().show(false);
  show(false);
}
