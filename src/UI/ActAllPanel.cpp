/*
 * Shows the running activities as a list of titles and, beside it, the content of the chosen one:
 * ordinary reward rows, the first recharge, the month cards or the monthly sign-in. selectActivity
 * is the centre: it copies the chosen record into currentActivityDB, and the row painter and the
 * claim button work from that copy. Claims go out with an activity kind and an index; a granted
 * answer shows the rewards, marks the entry complete and then reloads titles and content. Titles
 * are remembered by 1-based position, while list cells count from 0.
 */
#include "src/UI/ActAllPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/EffectsManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/ReadAnswer.h"
#include "src/ServerCalendar.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/MapPanel.h"
#include "src/UI/RewardShowPanel.h"
#include "src/UI/SoldierInfoPanel.h"

namespace {

constexpr const char* kPath = "src/UI/ActAllPanel";
CLIENT_MODULE(ActAllPanel, kPath);

// The names under which defineGlobals publishes the callbacks and initialise registers them. Both
// sides must use the same string, or the callback isn't found.
constexpr const char* kNetCallback = "ActAllPanel_NetCallback";
constexpr const char* kTitleCell = "ActAllPanel_titleListViewRefreshCell";
constexpr const char* kRowCell = "ActAllPanel_infoListViewRefreshCell";

// Activity kinds the screen shows in their own way.
constexpr int kFirstRechargeKind = 7;
// Activities of these two kinds show one day at a time, and their claims send the day instead of
// the row.
constexpr int kDailyKind = 9, kDailyKindToo = 14;
constexpr int kGoKind = 11;

constexpr int kRefusedText = 30099;
constexpr int kDatesText = 30255;
constexpr int kProgressText = 30017;
constexpr int kFirstRechargeTakenText = 50443, kFirstRechargeOpenText = 50308;
constexpr int kClaimSound = 11004;
constexpr int kTopEffect = 2240, kLeftEffect = 2238, kRightEffect = 2239;
// Both the number of reward cards in an ordinary row and the number of first-recharge buttons set
// aside for each entry.
constexpr int kRewardCards = 2;

ActAllPanel& self() { return ModuleTable::instance().record<ActAllPanel>(kPath); }

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

bool isDailyKind(int type) { return type == kDailyKind || type == kDailyKindToo; }

// The card kind of a reward type; E_CardType_None for anything but a card (and for heroes
// unless `withHero`).
int cardKindOf(int rewardType, bool withHero) {
  const int kind = cardKindOfReward(rewardType);
  // Ordinary rows pass false, so a hero reward there is handled like a reward that is no card. The
  // first-recharge panel passes true and gets the hero's frame and name.
  return kind == E_CardType_Hero && !withHero ? E_CardType_None : kind;
}

void showCardDetail(int kind, int id) {
  SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
  // Kind and id are set first, because the detail view is shown for whatever card it was last
  // given.
  detail.setCardTypeAndId(kind, id);
  detail.showSoldierVideoInfo(1);
}

// The record at a 1-based position of the activity list.
const ActivityRecord* activityAt(int position) {
  const auto& list = NetCallbackManager_getActivityInfo();
  // Position 0 and positions past the end give null; position 1 is element 0. The pointer leads
  // into the shared list, so it is for immediate use and not for keeping.
  if (position < 1 || static_cast<size_t>(position) > list.size()) return nullptr;
  return &list[static_cast<size_t>(position - 1)];
}

// A day-by-day activity as its current day shows it: that entry alone.
ActivityRecord dayView(const ActivityRecord& activity, int day) {
  ActivityRecord view = activity;
  view.ListDB.clear();
  // For day 3 the view holds only element 2. A day of 0 or less gives an empty list. Len is set
  // again so that it agrees with the shortened list, and the activity itself isn't changed because
  // this is a copy.
  if (day > 0) view.ListDB.push_back(activity.ListDB[static_cast<size_t>(day - 1)]);
  view.Len = static_cast<uint8_t>(view.ListDB.size());
  return view;
}

// Plays a fresh effect under the anchor; an earlier one of that id is taken off first, so that
// showing the screen again never piles them up.
void playEffectUnder(const WidgetRef& anchor, int effectId) {
  anchor->removeChildByTag(effectId);
  EffectsManager& effects = EffectsManager::instance();
  WidgetRef effect = effects.createEffect(effectId, "effect" + std::to_string(effectId));
  // When the effect can't be made the anchor simply stays empty, as the earlier one has already
  // been removed.
  if (!effect) return;
  anchor->addChild(effect);
  effects.play(effect);
}

}  // namespace

ActAllPanel& ActAllPanel_getModule() { return ModuleTable::instance().access<ActAllPanel>(kPath); }

// Gives up before touching any widget when the panel can't be created. Otherwise it looks up the
// widgets, registers the callbacks and prepares the fixed parts; the activity titles are filled in
// by refreshPanel.
bool ActAllPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("ActAllPanel", false);
  if (!panel_) return false;
  titleList_ = panel_->getQZChildByName("panelActive.listViewTitle");
  normalPanel_ = panel_->getQZChildByName("panelActive.panelNormal");
  rowList_ = panel_->getQZChildByName("panelActive.panelNormal.liastViewNormal");
  timeLabel_ = panel_->getQZChildByName("panelActive.panelNormal.labelTime");
  firstPanel_ = panel_->getQZChildByName("panelActive.panelFirst");
  firstGetButton_ = panel_->getQZChildByName("panelActive.panelFirst.btnGet");
  monthCardPanel_ = panel_->getQZChildByName("panelActive.panelMonthCard");
  monthSignPanel_ = panel_->getQZChildByName("panelActive.panelMonthSign");
  signList_ = panel_->getQZChildByName("panelActive.panelMonthSign.listViewItem");
  titleList_->registerRefreshCellCallback(kTitleCell);
  rowList_->registerRefreshCellCallback(kRowCell);

  // The tabs of the month cards and the sign-in.
  for (int card = 1; card <= 2; ++card) {
    panel_->getQZChildByName("panelActive.panelMonthCard.panelCard_" + std::to_string(card) + ".btnBuy_" +
                             std::to_string(card) + ".labelTips")
        ->setVisible(false);
  }
  signList_->registerRefreshCellCallback("ActAllPanel_monthSignViewRefreshCell");
  initRewardInfos();
  refreshCardInfo();

  for (int i = 0; i < kFirstRechargeButtons; ++i) {
    // The table counts from 0 and the layout from 1, so element 0 is btnCard_1.
    firstActRewardButtonTable[static_cast<size_t>(i)] =
        panel_->getQZChildByName("panelActive.panelFirst.panelReward.btnCard_" + std::to_string(i + 1));
  }
  // This effect is added once, here; the two side effects are started again by show each time.
  if (config().tagetLanguage == E_Language_CN)
    playEffectUnder(panel_->getQZChildByName("panelActive.effectTop"), kTopEffect);

  NetWorker::instance().RegisterMsgHandler(msg::kObtainActivitiesRewardReplyId, kNetCallback);
  return true;
}

// Publishes the functions that the host, the lists and the network layer call by name. Each one
// looks the module up when it runs, so none keeps a pointer to it.
void ActAllPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("ActAllPanel_RefreshPanel", ActAllPanel_RefreshPanel);
  g.define<void()>("ActAllPanel_updateActivityInfoCallback", ActAllPanel_updateActivityInfoCallback);
  g.define<void(float)>("ActAllPanel_Update", [](float) { self().update(); });
  g.define<void(WidgetRef, int)>("ActAllPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    ActAllPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int)>(kTitleCell, [](int index) { self().titleListViewRefreshCell(index); });
  g.define<void(int)>(kRowCell, [](int index) { self().infoListViewRefreshCell(index); });
  g.define<void(int)>("ActAllPanel_monthSignViewRefreshCell", [](int row) { self().monthSignViewRefreshCell(row); });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    ActAllPanel_getModule().netCallback(msgId, message);
  });
}

void ActAllPanel_RefreshPanel() { ActAllPanel_getModule().refreshPanel(); }

void ActAllPanel_updateActivityInfoCallback() { ActAllPanel_getModule().updateActivityInfo(); }

void ActAllPanel_monthSignViewRefreshCell(int row) { ActAllPanel_getModule().monthSignViewRefreshCell(row); }

void ActAllPanel::show(bool visible) {
  panel_->show(visible);
  // Hiding needs no effects, and they are played for one target language only.
  if (!visible || config().tagetLanguage != E_Language_CN) return;
  playEffectUnder(panel_->getQZChildByName("panelActive.effectLeft"), kLeftEffect);
  playEffectUnder(panel_->getQZChildByName("panelActive.effectRight"), kRightEffect);
}

void ActAllPanel::close() { panel_->close(); }

void ActAllPanel::refreshPanel() {
  // Both panels are hidden first, so an empty activity list leaves neither of them showing old
  // content.
  normalPanel_->setVisible(false);
  firstPanel_->setVisible(false);
  titleList_->setCellNums(static_cast<int>(NetCallbackManager_getActivityInfo().size()));
  // Cell 0 goes with position 1. With no activities there is no first cell and nothing is
  // selected.
  if (const WidgetRef first = titleList_->getCell(0)) selectActivity(1, first->getChildByName("btnAct"));
  Guide_getModule().nextGuide(E_Guide_Step_Sign, E_Guide_Sub_Step_Sign_ActBtn);
}

void ActAllPanel::update() {
  if (panel_->isVisible()) NetCallbackManager_getActivityInfo();
}

void ActAllPanel::reloadTitles() {
  titleList_->setCellNums(static_cast<int>(NetCallbackManager_getActivityInfo().size()));
}

// Paints one title. The cell index counts from 0 and activityAt from 1, hence the added 1; a
// missing cell or record leaves the title unpainted.
void ActAllPanel::titleListViewRefreshCell(int cellIndex) {
  const WidgetRef cell = titleList_->getCell(cellIndex);
  const ActivityRecord* record = activityAt(cellIndex + 1);
  if (!cell || !record) return;
  const WidgetRef button = cell->getChildByName("btnAct");
  button->getChildByName("iconAct")->loadTexture(record->Icon);
  button->getChildByName("labelName")->setText(text(record->TitleID));
  // The tag holds the 1-based position, which touchCallback hands to selectActivity as it is.
  button->setTag(cellIndex + 1);
  button->setBtnBounced(false);
  // Painting takes the choice mark off; only selectActivity puts it on, and only for the button it
  // is given.
  button->getChildByName("imageChoose")->setVisible(false);
  button->getChildByName("promptsprite")->setVisible(NetCallbackManager_getCanReceiveNums(record->Type) > 0);
}

// Makes the activity at this position the current one, shows the panel for its kind and moves the
// mark to titleButton. The position is stored even if no record is there; in that case everything
// else stays as it was.
void ActAllPanel::selectActivity(int index, const WidgetRef& titleButton) {
  currentActivityTitleIndex = index;
  const ActivityRecord* record = activityAt(index);
  if (!record) return;
  // Cleared for every kind, so that a day left from a day-by-day activity isn't sent with another
  // activity's claim.
  currentDayIndex.reset();
  if (isDailyKind(record->Type)) {
    const int day = NetCallbackManager_getActivityDay(*record);
    // The copy holds only the current day's entry, so the list has a single row whose own number
    // is 1. The real day is kept in currentDayIndex for the claim.
    currentActivityDB = dayView(*record, day);
    currentDayIndex = day;
  } else {
    currentActivityDB = *record;
  }
  const int type = currentActivityDB->Type;
  monthCardPanel_->setVisible(type == MonthCardType);
  firstPanel_->setVisible(type == kFirstRechargeKind);
  monthSignPanel_->setVisible(type == MonthSignType);
  // The ordinary panel is the fallback for every kind without a panel of its own.
  normalPanel_->setVisible(type != MonthCardType && type != kFirstRechargeKind && type != MonthSignType);
  if (type == kFirstRechargeKind) {
    refreshFirstActPanel(*currentActivityDB);
  } else if (type == MonthCardType || type == MonthSignType) {
    selectTab(type);
  } else {
    refreshNormalActPanel(*currentActivityDB);
  }

  // The old mark goes off before the new one goes on. If the same title is chosen again, the
  // reverse order would leave it unmarked. Without a button no title ends up marked.
  if (highlightedTitle_) highlightedTitle_->getChildByName("imageChoose")->setVisible(false);
  highlightedTitle_ = {};
  if (titleButton) {
    titleButton->getChildByName("imageChoose")->setVisible(true);
    highlightedTitle_ = titleButton;
  }
}

void ActAllPanel::refreshNormalActPanel(const ActivityRecord& record) {
  timeLabel_->setText(formatText(text(kDatesText), serverDateText(record.BeginTime), serverDateText(record.EndTime)));
  // The rows are painted from currentActivityDB and not from this argument, so selectActivity has
  // to set that copy before calling here.
  rowList_->setCellNums(static_cast<int>(record.ListDB.size()));
}

// Fills one reward card in an ordinary row. Heroes don't count as cards here, so like gold and
// other plain rewards they get tag 0 and their picture lies on top of the frame.
void ActAllPanel::paintRewardCard(const WidgetRef& card, const T_RewardInfo& reward) const {
  CardInfoRefresh_getModule().refreshCardInfo(0, reward.BaseID, card, false, 1, reward.Num, 0, reward.Type);
  const int kind = cardKindOf(reward.Type, false);
  const bool isCard = kind != E_CardType_None;
  // The card key, as every card button carries it: an id of 1000 or more stays whole.
  card->setTag(isCard ? static_cast<int>(cardKey(kind, reward.BaseID)) : 0);
  // A card's frame lies over its picture; any other reward's picture over its frame.
  card->getChildByName("frameBtnBG")->setLocalZOrder(isCard ? 2 : 1);
  card->getChildByName("iconCard")->setLocalZOrder(isCard ? 1 : 2);
}

void ActAllPanel::infoListViewRefreshCell(int cellIndex) {
  const WidgetRef cell = rowList_->getCell(cellIndex);
  // A row may be asked for before an activity is chosen, or after a shorter one has replaced it;
  // both cases are ignored.
  if (!cell || !currentActivityDB || cellIndex < 0 ||
      static_cast<size_t>(cellIndex) >= currentActivityDB->ListDB.size())
    return;
  const ActivityRecord& record = *currentActivityDB;
  const MSG_ACTIVITIES_LIST_DB& entry = record.ListDB[static_cast<size_t>(cellIndex)];
  const WidgetRef row = cell->getChildByName("BGImageView");
  const WidgetRef claim = row->getChildByName("completeButton");
  // Packs kind and 1-based row into one number: kind 5 in cell 2 gives 5003, which touchCallback
  // splits into 5 and 3. This needs row numbers below 1000.
  claim->setTag(record.Type * 1000 + cellIndex + 1);

  // The needed number is put in only when the text has a place for it; other texts are shown as
  // they stand.
  const std::string description = text(entry.DescribeID);
  row->getChildByName("achievementIntroText")
      ->setText(description.find("%d") != std::string::npos ? formatText(description, entry.NeedNum) : description);

  const WidgetRef rewards = row->getChildByName("rewardLayout");
  const bool noRewards = record.Type == kGoKind || entry.Reward.empty();
  for (int j = 1; j <= kRewardCards; ++j) {
    const WidgetRef card = rewards->getChildByName("rewardCard_" + std::to_string(j));
    // A card shows only if the entry has a reward at that place and its type isn't 0, so a blank
    // reward leaves its card hidden. The size test comes first and protects the index.
    const bool shown = !noRewards && static_cast<size_t>(j) <= entry.Reward.size() &&
                       entry.Reward[static_cast<size_t>(j - 1)].Type != 0;
    card->setVisible(shown);
    if (shown) paintRewardCard(card, entry.Reward[static_cast<size_t>(j - 1)]);
  }
  rewards->getChildByName("labelReward")->setVisible(!noRewards);

  const WidgetRef go = row->getChildByName("btnGoto");
  const WidgetRef taken = row->getChildByName("labelAleardy");
  const WidgetRef progress = row->getChildByName("progressBG");
  // Hidden for all rows first; only the kind below, which leads to the map instead of giving a
  // reward, turns it on.
  go->setVisible(false);
  if (record.Type == kGoKind) {
    go->setVisible(true);
    claim->setVisible(false);
    progress->setVisible(false);
    taken->setVisible(false);
  } else if (entry.ReceiveTimes >= 1) {
    // Once an entry has been received its progress no longer matters, so this case is decided
    // before any numbers are compared.
    taken->setVisible(true);
    claim->setVisible(false);
    progress->setVisible(false);
  } else {
    // For the medal goal the progress is read from the player's data; other goals use the number
    // carried by the entry.
    const long long reached = entry.Mark == E_AchievementMark_CollectMedal
                                  ? NativePlayer::instance().getHonorPointsMax()
                                  : static_cast<long long>(entry.CurrNum);
    const long long need = entry.NeedNum;
    // Reaching the goal exactly is enough: 10 of 10 shows the claim button, 9 of 10 the bar.
    const bool done = need <= reached;
    claim->setVisible(done);
    progress->setVisible(!done);
    taken->setVisible(false);
    // A goal of 0 is reached at once: the bar stands full rather than dividing by it.
    const double percent = need > 0 ? static_cast<double>(reached) / static_cast<double>(need) * 100 : 100;
    // 30 of 40 gives 75. Progress beyond the goal is held at 100 and a negative value at 0.
    progress->getChildByName("loadingBar")->setPercent(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
    progress->getChildByName("progressNum")->setText(formatText(text(kProgressText), reached, need));
  }
}

// Spreads the rewards of all entries over one fixed row of buttons and sets the claim button to
// match.
void ActAllPanel::refreshFirstActPanel(const ActivityRecord& record) {
  // Buttons are switched on again one by one below, so those without a reward in this record stay
  // hidden.
  for (const WidgetRef& button : firstActRewardButtonTable) button->setVisible(false);
  IconManager& icons = IconManager_getModule();
  CardInfoRefresh& cards = CardInfoRefresh_getModule();
  bool taken = false;
  for (size_t e = 0; e < record.ListDB.size(); ++e) {
    const MSG_ACTIVITIES_LIST_DB& entry = record.ListDB[e];
    // One received entry is enough to count the whole first recharge as taken, since its rewards
    // are claimed together with a single button.
    taken = taken || entry.ReceiveTimes >= 1;
    for (size_t r = 0; r < entry.Reward.size(); ++r) {
      // Each entry has two places: reward 0 of entry 1 lands in slot 2, which is btnCard_3. This
      // layout fits entries of up to two rewards; slots past the last button are skipped.
      const size_t slot = e * kRewardCards + r;
      if (slot >= firstActRewardButtonTable.size()) continue;
      const WidgetRef& button = firstActRewardButtonTable[slot];
      const T_RewardInfo& reward = entry.Reward[r];
      const int kind = cardKindOf(reward.Type, true);
      button->setVisible(true);
      icons.createBigCardQualityFrame(kind, reward.BaseID, 0, button->getChildByName("iconColor"));
      icons.createIcon(reward.Type, reward.BaseID, 0, button->getChildByName("iconHero"));
      button->getChildByName("labelName")->setText(cards.getCardName(kind, reward.BaseID));
      button->getChildByName("labelNum")->setText(std::to_string(reward.Num));
      button->setTag(reward.BaseID * 1000 + kind);
    }
  }
  setFirstActReceived(taken);
}

// Serves both the painting of the panel and the answer to a claim, so the button looks the same
// either way: enabled and bright while open, disabled and dimmed once taken.
void ActAllPanel::setFirstActReceived(bool taken) {
  firstGetButton_->setEnabled(!taken);
  firstGetButton_->setBright(!taken);
  firstGetButton_->getChildByName("labelTitle")->setText(text(taken ? kFirstRechargeTakenText : kFirstRechargeOpenText));
}

void ActAllPanel::requestReceive(int activityType, int index) const {
  // Both values travel as single bytes, so kind and index must lie between 0 and 255.
  msg::write_buffer(MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD{.ActivitiesType = static_cast<uint8_t>(activityType),
                                                         .Idx = static_cast<uint8_t>(index)});
}

// Acts only when a touch ends. The widget's name selects the action; the tag holds a title
// position, a packed claim or a card key, depending on who painted the widget.
void ActAllPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  const int tag = widget->getTag();
  if (name == "closeButton") {
    show(false);
  } else if (name == "btnAct") {
    selectActivity(tag, widget);
  } else if (name == "completeButton") {
    // For a day-by-day activity the day replaces the row number. A tag of 9001 on day 3 sends kind
    // 9 with index 3, where the row alone would have said 1.
    requestReceive(tag / 1000, currentDayIndex ? *currentDayIndex : tag % 1000);
  } else if (name == "btnGet") {
    requestReceive(kFirstRechargeKind, 1);
  } else if ((name.size() > 2 && name.substr(0, name.size() - 2) == "btnCard") ||
             name == "rewardCard_1" || name == "rewardCard_2") {
    // The name test above drops the last two characters, so btnCard_1 to btnCard_9 all match. The
    // detail view opens only if the tag yields a card kind and a positive id.
    const CardId card = CardManager::getCardTypeAndId(tag);
    if (card.kind != E_CardType_None && card.id > 0) showCardDetail(card.kind, card.id);
  } else if (name == "btnGoto") {
    // Leaving for the map hides this screen, the main menu and the main panel before the map is
    // shown.
    show(false);
    MainMenu_getModule().show(false);
    MainPanel_getModule().show(false);
    MapPanel_getModule().show(true);
  } else {
    // Names not handled above are passed on to tabTouch.
    tabTouch(name, widget);
  }
}

void ActAllPanel::netCallback(int msgId, const Message& message) {
  if (msgId != msg::kObtainActivitiesRewardReplyId) return;
  // An answer that can't be read ends the method here, with nothing changed on the screen.
  const auto answer = msg::read_answer<MSG_RESP_OBTAIN_ACTIVITIES_REWARD>(message, kNetCallback);
  if (!answer) return;
  // A refusal only shows a message; the activity isn't marked, so its claim stays open.
  if (answer->Ret != 0) {
    WindTextPanel::instance().pushString(kRefusedText);
    return;
  }
  AudioEngine_getModule().playEffectById(kClaimSound, false);

  // The rewards shown are the activity's own; the answer's list is not used.
  std::vector<RewardShowPanel::Record> rewards;
  const int type = answer->ActivitiesType;
  for (const ActivityRecord& activity : NetCallbackManager_getActivityInfo()) {
    if (activity.Type != type) continue;
    if (type == kFirstRechargeKind) {
      // The first recharge is claimed as a whole, so the rewards of all its entries are gathered,
      // whatever index the answer names.
      for (const auto& entry : activity.ListDB) rewards.insert(rewards.end(), entry.Reward.begin(), entry.Reward.end());
    } else if (answer->Idx >= 1 && answer->Idx <= activity.ListDB.size()) {
      // The index counts from 1, so 3 means element 2. The range check above lets 0 and numbers
      // past the end fall through, and then no popup appears.
      const auto& entry = activity.ListDB[answer->Idx - 1u];
      rewards.assign(entry.Reward.begin(), entry.Reward.end());
      break;
    }
  }
  if (!rewards.empty()) {
    RewardShowPanel& popup = RewardShowPanel_getModule();
    popup.setReward(rewards);
    popup.show(true);
  }

  // The entry is marked before the reload and the new selection, because both read the shared
  // activity list and would otherwise show the claim as still open.
  NetCallbackManager_setActivityComplete(type, answer->Idx);
  reloadTitles();
  // currentActivityDB is a copy, so it has to be taken again to show the new state.
  selectActivity(currentActivityTitleIndex);
  // Follows the selection, which may just have repainted the button from the record; the button
  // ends up as taken in either case.
  if (type == kFirstRechargeKind) setFirstActReceived(true);
  MainMenu_getModule().RefreshActivityPrompt();
}

void ActAllPanel::updateActivityInfo() {
  MainMenu_getModule().RefreshActivityPrompt();
  reloadTitles();
  // The stored position is looked up in the current list, so the content is copied and painted
  // again from fresh data. If the list has become too short for that position, the old content
  // stays.
  selectActivity(currentActivityTitleIndex);
}
