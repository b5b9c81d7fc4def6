/*
 * Shows one hero's talents in a list and turns touches on their buttons into unlock and raise
 * requests. setSelHeroInfo picks the hero and whose view it is, refreshPanel then loads levels and
 * ids and reloads the list, and the list calls refreshCell back through a global name for each
 * cell. A button touch opens a cost popup whose callback sends the request, and the reply returns
 * through onMessage to onAnswer. talentIds_ and talentLevels_ share one 0-based slot index, which
 * is also the cell index, the button tag and the Idx sent. setSelHeroInfo has to come before
 * refreshPanel, which does nothing while the hero id is 0.
 */
#include "src/UI/Hero/HeroTalentPanel.h"

#include <string>

#include "host/BroadCastManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/PropertyValueText.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/PopupWindowPanel.h"
#include "src/UI/StoreMainPanel.h"

CLIENT_MODULE(HeroTalentPanel, "src/UI/Hero/HeroTalentPanel");

namespace {

// One string in three roles: the handler name registered for both replies, the global function
// defined under it, and the owner passed to wait_.take. They have to stay equal for a reply to
// reach onMessage and be accepted.
constexpr const char* kOwner = "HeroTalentPanel_NetCallback";
constexpr int kTitleText = 50699, kUnlockText = 55092, kRaiseText = 50354, kWaitText = 50706;
constexpr int kEffectNowText = 50708, kEffectFirstText = 50715, kEffectNextText = 50709;
constexpr int kUnlockedText = 55034, kUnlockRefusedText = 55035, kRaisedText = 55048, kRaiseRefusedText = 55049;
constexpr int kUnlockTitle = 55160, kUnlockAmount = 55162, kRaiseTitle = 55161, kRaiseAmount = 55163;
constexpr int kShortfallText = 30114;
constexpr Color kGreen{0, 255, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0};

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

void log(const std::string& line) { GameHost::instance().cclog("HeroTalentPanel: " + line); }

// The level is a parameter because a cell shows the effect of the current level and also of the
// next one.
std::string effectText(int talentId, int level) {
  return "+ " + numberText(CardInfoRefresh_getModule().getTalentCurLvlParam(talentId, level)) + "%";
}

}  // namespace

HeroTalentPanel& HeroTalentPanel_getModule() {
  return ModuleTable::instance().access<HeroTalentPanel>("src/UI/Hero/HeroTalentPanel");
}

bool HeroTalentPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("HeroTalentPanel", false);
  // Every lookup below goes through panel_, so a panel that could not be created ends the set-up
  // here.
  if (!panel_) return false;
  list_ = panel_->getQZChildByName("panelTalent.talentListView");
  title_ = panel_->getQZChildByName("panelTalent.titleLabel");
  stoneFrame_ = panel_->getQZChildByName("panelTalent.frameHero");
  stoneLabel_ = panel_->getQZChildByName("panelTalent.frameHero.labelNum");
  storeButton_ = panel_->getQZChildByName("panelTalent.btnStore");
  // Callbacks are registered by name, so this string and the two broadcast and network names below
  // must match those in defineGlobals letter for letter.
  list_->registerRefreshCellCallback("HeroTalentPanelModule_RefreshCell");
  NetWorker& net = NetWorker::instance();
  net.RegisterMsgHandler(_MSG_RESP_HERO_TALENT_UNLOCK, kOwner);
  net.RegisterMsgHandler(_MSG_RESP_HERO_TALENT_UPGRADE, kOwner);
  BroadCastManager::instance().registerBroadCastEvent(EBroadCastType_Stone, "HeroTalentPanel_refreshOwnStoneText");
  return true;
}

void HeroTalentPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("HeroTalentPanel_RefreshPanel", [] { HeroTalentPanel_getModule().refreshPanel(); });
  g.define<void()>("HeroTalentPanel_RefreshByShowFalse", [] {});
  // The list asks for its first cells while the panel is being built: the record, not the accessor.
  g.define<void(int)>("HeroTalentPanelModule_RefreshCell", [](int cell) {
    ModuleTable::instance().record<HeroTalentPanel>("src/UI/Hero/HeroTalentPanel").refreshCell(cell);
  });
  g.define<void(WidgetRef, int)>("HeroTalentPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    HeroTalentPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(int, const Message&)>(kOwner, [](int msgId, const Message& message) {
    HeroTalentPanel_getModule().onMessage(msgId, message);
  });
  // The event's int is dropped, since refreshOwnStoneText reads the current amount from the player
  // itself.
  g.define<void(int)>("HeroTalentPanel_refreshOwnStoneText", [](int) { HeroTalentPanel_getModule().refreshOwnStoneText(); });
}

// Only stores the choice and paints nothing; refreshPanel has to run afterwards for the panel to
// show it.
void HeroTalentPanel::setSelHeroInfo(bool isSelf, int heroId, int heroLevel, const std::vector<int>& talentLevels) {
  ownView_ = isSelf;
  heroId_ = heroId;
  // Resetting all slots to 0 first keeps levels of the previous hero from showing through, and
  // leaves slots beyond a short input list locked.
  talentLevels_.assign(MAX_HERO_TALENT_NUM, 0);
  if (isSelf) {
    // In the own view the passed level and talent levels are ignored; 1 only holds the place until
    // refreshPanel reads the real level.
    heroLevel_ = 1;
    return;
  }
  heroLevel_ = heroLevel;
  // Both bounds matter: a longer input is cut at MAX_HERO_TALENT_NUM, a shorter one leaves the
  // remaining zeros.
  for (size_t s = 0; s < talentLevels.size() && s < talentLevels_.size(); ++s) talentLevels_[s] = talentLevels[s];
}

void HeroTalentPanel::show(bool visible) { panel_->show(visible); }

void HeroTalentPanel::close() { panel_->close(); }

// --- Painting ---

void HeroTalentPanel::refreshPanel() {
  // With no hero chosen, or one absent from the static data, the panel keeps whatever it showed
  // before.
  StaticRecordPtr record = heroId_ == 0 ? nullptr : StaticDataManager::instance().getHeroInfo(heroId_);
  if (!record) return;
  if (ownView_) {
    auto hero = NativeHeroManager::instance().getHero(heroId_);
    if (!hero) {
      log("the host has no hero " + std::to_string(heroId_));
      return;
    }
    // Rereading the levels here is what lets onAnswer show a finished request with a plain
    // refreshPanel call. The vector already has MAX_HERO_TALENT_NUM entries from setSelHeroInfo,
    // so the index stays in range.
    heroLevel_ = hero->getLevel();
    for (int s = 0; s < MAX_HERO_TALENT_NUM; ++s) talentLevels_[static_cast<size_t>(s)] = hero->getTalentLvl(s);
  }
  const std::string name = text(static_cast<int>(record->getInt("nameId")));
  // The title takes a level and a name, and for E_Language_Per the two arguments change places. A
  // new placeholder in the text has to be added to both calls.
  title_->setText(GameHost::instance().getLanguage() == E_Language_Per ? formatText(text(kTitleText), name, heroLevel_)
                                                                         : formatText(text(kTitleText), heroLevel_, name));
  talentIds_.clear();
  auto ids = record->getList("talentID");
  for (int s = 0; ids && s < ids->getSize() && s < MAX_HERO_TALENT_NUM; ++s) {
    const long long id = ids->numberAt(s);
    // The first 0 ends the list instead of being skipped, so cell index and slot stay the same
    // number. Ids 7, 0, 9 give one cell; skipping the 0 would put 9 into cell 1 and pair it with
    // the level of slot 1.
    if (id == 0) break;
    talentIds_.push_back(static_cast<int>(id));
  }
  stoneFrame_->setVisible(ownView_);
  storeButton_->setVisible(ownView_);
  if (ownView_) stoneLabel_->setText(std::to_string(NativePlayer::instance().getBlackWater()));
  // The ids and levels must be complete by now, because the reload makes the list ask refreshCell
  // for cells that read them.
  list_->setCellNums(talentCount());
  list_->reloadListView();
}

void HeroTalentPanel::refreshCell(int cellIndex) {
  // The list can ask for a cell before any talents are loaded, when talentCount is 0, so the index
  // is checked before the vectors are touched.
  if (cellIndex < 0 || cellIndex >= talentCount()) return;
  WidgetRef cell = list_->getCell(cellIndex);
  const int talent = talentIds_[static_cast<size_t>(cellIndex)];
  StaticDataManager& data = StaticDataManager::instance();
  StaticRecordPtr record = data.getTalentInfo(talent);
  if (!cell || !record) return;
  const int level = talentLevels_[static_cast<size_t>(cellIndex)];
  const int max = data.getTalentMaxLvl(talent);
  const CardInfoRefresh& painter = CardInfoRefresh_getModule();

  cell->getChildByName("imageBG")->getChildByName("iconPic")->loadTexture(record->getString("bgIcon"));
  cell->getChildByName("imageName")->getChildByName("labelName")->setText(text(static_cast<int>(record->getInt("nameId"))));
  // The cast to float keeps the fraction: level 1 of 3 gives about 33.3. A maximum of 0 gives an
  // empty bar instead of a division by zero.
  cell->getChildByName("imageProgress")->getChildByName("progressLv")
      ->setPercent(max > 0 ? static_cast<float>(level) * 100 / static_cast<float>(max) : 0);

  // These four flags sort the slot into one state that steers the rest of the cell. With a maximum
  // of 10 and a hero at level 5, talent level 0 is locked, 3 can rise and 5 waits for the hero;
  // with a hero at level 12, talent level 10 is complete.
  const bool locked = level == 0;
  const bool canRise = level > 0 && level < max && level < heroLevel_;
  const bool waits = !locked && level < max && level == heroLevel_;
  const bool complete = !locked && !canRise && !waits;
  WidgetRef button = cell->getChildByName("btnUp");
  WidgetRef hint = button->getChildByName("labelOther");
  cell->getChildByName("labelUpAll")->setVisible(complete);
  // onTouch finds the talent again through this tag, so it has to be the slot index and not the
  // talent id.
  button->setTag(cellIndex);
  // A waiting talent keeps its button visible but disabled, because the hint is a child of the
  // button and would vanish with it.
  button->setVisible(ownView_ && !complete);
  button->setEnabled(locked || canRise);
  button->setBright(locked || canRise);
  hint->setVisible(ownView_ && waits);
  // The title, cost icon and amount give way to the hint while the talent waits, and must be
  // turned back on when the cell is painted for another state.
  for (const char* part : {"labelTitle", "iconNeed", "labelNum"}) button->getChildByName(part)->setVisible(!waits);
  // A talent only waits when its level equals the hero's, so one more hero level frees it: at hero
  // level 5 the hint names 6.
  if (waits) hint->setText(formatText(text(kWaitText), heroLevel_ + 1));
  // The other view hides the button, so its costs are not worked out.
  if (ownView_ && locked) {
    button->getChildByName("labelTitle")->setText(text(kUnlockText));
    const CardInfoRefresh::NeedRes cost = painter.getTalentUnlockNeedRes(talent);
    paintCost(button, cost.resourceType, cost.subType, cost.nums);
  } else if (ownView_ && canRise) {
    button->getChildByName("labelTitle")->setText(text(kRaiseText));
    const CardInfoRefresh::NeedRes cost = painter.getTalentLvlUpNeedRes(talent, level);
    paintCost(button, cost.resourceType, cost.subType, cost.nums);
  }

  const std::string effectName = text(static_cast<int>(record->getInt("addId")));
  WidgetRef now = cell->getChildByName("panelNoUp");
  WidgetRef next = cell->getChildByName("panelHaveUp");
  // A locked talent shows only the coming effect, a complete one only the present effect, and the
  // states between show both.
  now->setVisible(!locked);
  next->setVisible(!complete);
  if (!locked) {
    now->getChildByName("labelName")->setText(formatText(text(kEffectNowText), effectName));
    now->getChildByName("labelNum")->setText(effectText(talent, level));
  }
  if (!complete) {
    // For a locked talent level + 1 is 1, so the same line gives the effect of the first level
    // under its own caption.
    next->getChildByName("labelName")->setText(formatText(text(locked ? kEffectFirstText : kEffectNextText), effectName));
    next->getChildByName("labelNum")->setText(effectText(talent, level + 1));
  }
}

void HeroTalentPanel::paintCost(const WidgetRef& button, int resourceType, int subType, int amount) const {
  const CardInfoRefresh& painter = CardInfoRefresh_getModule();
  button->getChildByName("iconNeed")->loadTexture(painter.getItemIcon(resourceType, subType, ""));
  WidgetRef label = button->getChildByName("labelNum");
  label->setText(std::to_string(amount));
  // Holding exactly the amount is enough: a cost of 50 is white with 50 held and red with 49.
  label->setColor(amount <= painter.getNeedResCanCostNums(resourceType, subType) ? kWhite : kRed);
}

void HeroTalentPanel::refreshOwnStoneText() {
  // Skipped in the other view, where refreshPanel hides the stone frame, and while the panel is
  // not visible.
  if (ownView_ && panel_->isVisible()) stoneLabel_->setText(std::to_string(NativePlayer::instance().getBlackWater()));
}

// --- Touches and requests ---

void HeroTalentPanel::onTouch(const WidgetRef& widget, int eventType) {
  // Acts only when the touch ends, so one press does not trigger the action several times.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
    return;
  }
  if (name == "btnStore") {
    StoreMainPanel_getModule().openShop(ShopType::Resources, ItemType::stone);
    return;
  }
  if (name != "btnUp") return;
  const int cellIndex = widget->getTag();
  // The tag dates from the last painting of the cell, while talentIds_ may have been refilled
  // since, so it is checked again.
  if (cellIndex < 0 || cellIndex >= talentCount()) return;
  const int talent = talentIds_[static_cast<size_t>(cellIndex)];
  if (!StaticDataManager::instance().getTalentInfo(talent)) return;
  const int level = talentLevels_[static_cast<size_t>(cellIndex)];
  const int max = StaticDataManager::instance().getTalentMaxLvl(talent);
  const CardInfoRefresh& painter = CardInfoRefresh_getModule();
  // Hero and slot are fixed at the moment of the touch and travel through the popup, so choosing
  // another hero meanwhile does not redirect the request. The callbacks must cast to exactly
  // Choice, since std::any_cast throws on another type.
  const Choice choice{heroId_, cellIndex};
  PopupWindowPanel& popup = PopupWindowPanel_getModule();
  // The two branches repeat the locked and canRise conditions of refreshCell and have to change
  // together with them. A waiting or complete talent opens no popup.
  if (level == 0) {
    const CardInfoRefresh::NeedRes cost = painter.getTalentUnlockNeedRes(talent);
    popup.showByCostType(UpgradeType::buyHeroTalent, choice, {cost.resourceType, cost.subType, cost.nums},
                         [](const DialogParam& p) { HeroTalentPanel_getModule().unlockTalent(std::any_cast<Choice>(p)); },
                         kUnlockTitle, kUnlockAmount, kShortfallText);
  } else if (level < max && level < heroLevel_) {
    const CardInfoRefresh::NeedRes cost = painter.getTalentLvlUpNeedRes(talent, level);
    popup.showByCostType(UpgradeType::buyHeroTalent, choice, {cost.resourceType, cost.subType, cost.nums},
                         [](const DialogParam& p) { HeroTalentPanel_getModule().lvlUpTalent(std::any_cast<Choice>(p)); },
                         kRaiseTitle, kRaiseAmount, kShortfallText);
  }
}

void HeroTalentPanel::unlockTalent(const Choice& choice) {
  // The home panel's switch goes off before the request is sent. It comes on again through the
  // function given to wait_, or in onAnswer when the server refuses.
  MainHomePanel_getModule().isRefreshExp(false);
  msg::write_buffer(Msg_Request_HeroTalentUnlock{.BaseID = static_cast<uint32_t>(choice.heroId),
                                                 .Idx = static_cast<uint8_t>(choice.idx)});
  wait_.start([] { MainHomePanel_getModule().isRefreshExp(true); });
}

void HeroTalentPanel::lvlUpTalent(const Choice& choice) {
  // Follows the same steps as unlockTalent and shares its wait_; only the message type differs.
  // The level is not sent, just the hero and slot.
  MainHomePanel_getModule().isRefreshExp(false);
  msg::write_buffer(Msg_Request_HeroTalentUpgrade{.BaseID = static_cast<uint32_t>(choice.heroId),
                                                  .Idx = static_cast<uint8_t>(choice.idx)});
  wait_.start([] { MainHomePanel_getModule().isRefreshExp(true); });
}

// --- Answers ---

void HeroTalentPanel::onMessage(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_HERO_TALENT_UNLOCK) {
    // take may return nothing, and the message is then ignored; the raise reply below is handled
    // the same way.
    if (const auto answer = wait_.take<Msg_Resp_HeroTalentUnlock>(message, kOwner)) {
      onAnswer(answer->reply.Ret, answer->reply.HeroDB.BaseID, kUnlockedText, kUnlockRefusedText);
    }
  } else if (msgId == _MSG_RESP_HERO_TALENT_UPGRADE) {
    if (const auto answer = wait_.take<Msg_Resp_HeroTalentUpgrade>(message, kOwner)) {
      onAnswer(answer->reply.Ret, answer->reply.HeroDB.BaseID, kRaisedText, kRaiseRefusedText);
    }
  }
}

void HeroTalentPanel::onAnswer(uint8_t ret, int heroId, int doneText, int refusedText) {
  // A result of 0 means success; every other value is treated as a refusal, which leaves the
  // painted levels alone.
  if (ret != 0) {
    MainHomePanel_getModule().isRefreshExp(true);
    WindTextPanel::instance().pushString(refusedText);
    return;
  }
  WindTextPanel::instance().pushString(doneText, kGreen);
  // The reply can arrive after the panel was closed or moved to another hero, so it is repainted
  // only if it still shows the hero concerned. HeroInfoPanel is told in either case.
  if (ownView_ && heroId == heroId_ && panel_->isVisible()) refreshPanel();
  HeroInfoPanel_getModule().refreshBaseID(heroId);
}
