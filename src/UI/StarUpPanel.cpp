/*
 * Lets the player pick a hero from a list, see its stars and next skill, and send a star-up
 * request. The selection is kept as a hero id, and the hero is looked up in the store whenever it
 * is needed. refreshPanel selects the first hero and starts a timer that repaints while a star-up
 * runs; update keeps the selection mark beside the chosen list button. A request changes nothing
 * on screen by itself: the answer arrives in onMessage, which selects the hero again and so
 * repaints it.
 */
#include "src/UI/StarUpPanel.h"

#include <string>

#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/ItemManager.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/Xml.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/NetManager/NetManager.h"
#include "src/TextFormat.h"
#include "src/UI/IconManager.h"

CLIENT_MODULE(StarUpPanel, "src/UI/StarUpPanel");

namespace {

// Used both to register for the answer and to define the global that receives it; the two must
// stay the same name.
constexpr const char* kOwner = "StarUpPanel_NetCallback";
constexpr int kConditionText = 30016, kSoulsText = 30017;
constexpr float kTickSeconds = 1;

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

void log(const std::string& line) { GameHost::instance().cclog("StarUpPanel: " + line); }

// Entries written with four values are the costs of a star.
bool isCostEntry(const StaticRecord& entry) { return !entry.getString("reserved").empty(); }

// Turns the hero's cost text into a list of entries. The result may be null, which the loops over
// it treat as no entries.
std::shared_ptr<const StaticList> costEntries(const NativeHero& hero) {
  return StaticDataManager::instance().formatToResourceCondition(hero.getStarUpConsume(), ",");
}

}  // namespace

StarUpPanel& StarUpPanel_getModule() { return ModuleTable::instance().access<StarUpPanel>("src/UI/StarUpPanel"); }

StarUpPanel::~StarUpPanel() { stopTick(); }

bool StarUpPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("StarUpPanel", true);
  if (!panel_) return false;
  auto at = [this](const std::string& path) { return panel_->getQZChildByName("starUpLayout." + path); };
  listSprite_ = at("heroListSprite");
  list_ = at("heroListSprite.heroListView");
  indicator_ = at("heroListSprite.heroBGSprite");
  heroName_ = at("heroLayout.heroNameBGSprite.heroNameTextBMFont");
  heroImage_ = at("heroLayout.heroSprite");
  skillLayer_ = at("skillBGSprite");
  skillName_ = at("skillBGSprite.skillNameTextBMFont");
  skillIcon_ = at("skillBGSprite.skillIconSprite");
  skillCondition_ = at("skillBGSprite.skillConditionTextBMFont");
  skillText_ = at("skillBGSprite.skillDecText");
  fullMark_ = at("starUpBtnLayout.upFullBGSprite");
  light_ = at("starUpBtnLayout.ligthSprite");
  button_ = at("starUpBtnLayout.starUpButton");
  bar_ = button_->getChildByName("starBlueLoadingBar");
  souls_ = button_->getChildByName("consumptionNumTextBMFont_0_0");
  readyText_ = button_->getChildByName("upTextBMFont");
  timeText_ = button_->getChildByName("timeTextBMFont");
  materialLayout_ = button_->getChildByName("consumptionLayout");
  material_ = materialLayout_->getChildByName("consumptionNumTextBMFont");
  // The list and the network are given names of globals, not functions; defineGlobals supplies the
  // functions behind them.
  list_->registerRefreshCellCallback("StarUpPanel_RefreshCell");
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_HERO_STARUP, kOwner);
  return true;
}

void StarUpPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("StarUpPanel_RefreshPanel", [] { StarUpPanel_getModule().refreshPanel(); });
  // Goes on only if the module is loaded, because the accessor alone would otherwise load it just
  // to refresh a screen nobody opened. The update below does the same.
  g.define<void()>("StarUpPanel_RefreshByShowFalse", [] {
    if (ModuleTable::instance().isLoaded("src/UI/StarUpPanel")) StarUpPanel_getModule().refreshByShowFalse();
  });
  g.define<void(int)>("StarUpPanel_RefreshCell", [](int index) { StarUpPanel_getModule().refreshCell(index); });
  g.define<void(float)>("StarUpPanel_Update", [](float) {
    if (ModuleTable::instance().isLoaded("src/UI/StarUpPanel")) StarUpPanel_getModule().update();
  });
  g.define<void(WidgetRef, int)>("StarUpPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    StarUpPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(int, const Message&)>(kOwner, [](int msgId, const Message& message) {
    StarUpPanel_getModule().onMessage(msgId, message);
  });
}

void StarUpPanel::close() {
  stopTick();
  panel_->close();
}

// The timer id lives in the shared timer slots, not in the panel. The slot is emptied even when
// the scheduler is gone, so a later refreshPanel can start a new tick.
void StarUpPanel::stopTick() {
  TimerSlot& slot = timerSlots().StarUpPanel_ScheduleId;
  if (slot && Scheduler::isInstalled()) Scheduler::instance().unschedule(*slot);
  slot.reset();
}

void StarUpPanel::refreshPanel() {
  refreshListView();
  // The tick runs while the screen is shown (the hide ends it), one entry at a time.
  TimerSlot& slot = timerSlots().StarUpPanel_ScheduleId;
  // An occupied slot means the tick already runs; without the test each refresh would add another
  // timer and lose the id of the former.
  if (!slot) slot = Scheduler::instance().schedule([](float) { StarUpPanel_getModule().tick(); }, kTickSeconds);
}

// Id 0 stands for no selection. Looking the hero up each time shows the store's present record
// instead of one held since the selection.
std::shared_ptr<const NativeHero> StarUpPanel::currentHero() const {
  if (currentHeroId_ == 0) return nullptr;
  return NativeHeroManager::instance().getHero(currentHeroId_);
}

// A null hero clears the selection but leaves the painted widgets as they are.
void StarUpPanel::setHeroInfo(const std::shared_ptr<const NativeHero>& hero) {
  currentHeroId_ = hero ? hero->getHeroId() : 0;
  if (hero) repaint();
}

void StarUpPanel::refreshListView() {
  NativeHeroManager& heroes = NativeHeroManager::instance();
  // Each refresh goes back to the first hero. The id is set before the cells are counted, since
  // refreshCell compares its buttons with it.
  setHeroInfo(heroes.getHeroInfoByIndex(0));
  list_->setCellNums(heroes.getOwnedHeroNums());
}

void StarUpPanel::repaint() {
  auto hero = currentHero();
  if (!hero) return;
  const int stars = hero->getUpStarLevel();
  heroName_->setText(hero->getHeroName());
  // Star sprites are numbered from 1: a hero with three stars shows sprites 1 to 3 and hides the
  // later ones.
  for (int k = 1; k <= kStars; ++k) {
    panel_->getQZChildByName("starUpLayout.heroLayout.starSprite_" + std::to_string(k))->setVisible(k <= stars);
  }
  IconManager_getModule().createImageByHeroId(hero->getHeroId(), 0, heroImage_);

  const std::optional<NextStarSkill> skill = hero->getNextSkillRecord();
  skillLayer_->setVisible(skill.has_value());
  if (skill) {
    skillName_->setText(text(skill->nameId));
    skillText_->setText(text(skill->skillDesc));
    // The condition names the star to be reached, so a hero with two stars gets the text filled in
    // with 3.
    skillCondition_->setText(formatText(text(kConditionText), stars + 1));
    IconManager_getModule().createIconBySkillId(skill->id, 0, skillIcon_);
  }
  paintButtonLayer(*hero);
}

// Paints one of three states: all stars reached (mark instead of button), star-up running (light,
// bar and time left), or waiting for the request (cost and ready text).
void StarUpPanel::paintButtonLayer(const NativeHero& hero) {
  const bool allStars = hero.getUpStarLevel() >= kStars;
  fullMark_->setVisible(allStars);
  button_->setVisible(!allStars);
  // Switched off before the early return, so a hero with all stars does not keep the light of the
  // one painted before.
  light_->setVisible(false);
  if (allStars) return;
  const int64_t left = hero.getStarUpLeftTime();
  const bool runningNow = left > 0;
  light_->setVisible(runningNow);
  timeText_->setVisible(runningNow);
  readyText_->setVisible(false);
  souls_->setVisible(!runningNow);
  materialLayout_->setVisible(!runningNow);
  if (runningNow) {
    panel_->playAnimation("lightTimeline", true);
    const int64_t length = hero.getStarUpNeedTime();
    // The bar shows the time left and therefore shrinks: 30 left of 120 gives 25 percent. A length
    // of zero gives 0 instead of a division by zero.
    bar_->setPercent(length > 0 ? static_cast<float>(left) / static_cast<float>(length) * 100 : 0);
    timeText_->setText(NativeTools::instance().converTimeToString(left));
    return;
  }
  const CostCheck cost = checkCost(hero);
  // Being affordable is not enough: without a single cost entry the ready text stays hidden.
  readyText_->setVisible(cost.entries && cost.affordable);
  auto entries = costEntries(hero);
  for (int i = 0; entries && i < entries->getSize(); ++i) {
    StaticRecordPtr entry = entries->at(i);
    if (!entry || !isCostEntry(*entry)) continue;
    const auto amount = entry->getInt("nums");
    // Prop entries fill the souls text and the bar, held against needed: 15 of 60 gives 25
    // percent. Other kinds write their amount to the material text. Each text has room for one
    // entry, so a later one of the same kind replaces it.
    if (entry->getInt("resourceType") == ItemType::prop) {
      const int held = ItemManager::instance().getItemNums(static_cast<int>(entry->getInt("subType")));
      souls_->setText(formatText(text(kSoulsText), held, amount));
      bar_->setPercent(amount > 0 ? static_cast<float>(held) / static_cast<float>(amount) * 100 : 0);
    } else {
      material_->setText(std::to_string(amount));
    }
  }
}

// Goes through all cost entries without stopping at the first shortfall. A negative result from
// the player's check marks an entry as not affordable, and one such entry decides the whole.
// forRequest is handed on to that check.
StarUpPanel::CostCheck StarUpPanel::checkCost(const NativeHero& hero, bool forRequest) {
  auto entries = costEntries(hero);
  CostCheck check;
  for (int i = 0; entries && i < entries->getSize(); ++i) {
    StaticRecordPtr entry = entries->at(i);
    if (!entry || !isCostEntry(*entry)) continue;
    check.entries = true;
    const int affordable = NativePlayer::instance().isCostInfoEnough(
        static_cast<int>(entry->getInt("resourceType")), static_cast<int>(entry->getInt("subType")),
        static_cast<int>(entry->getInt("nums")), forRequest);
    if (affordable < 0) check.affordable = false;
  }
  return check;
}

void StarUpPanel::tick() {
  if (!isShown()) return;
  auto hero = currentHero();
  if (!hero) return;
  // running_ holds what the previous tick saw, which gives one last repaint when the time runs
  // out. With 2, 1, 0, 0 left on successive ticks, the first three repaint and the fourth does
  // nothing.
  const bool ended = hero->getStarUpLeftTime() <= 0;
  if (running_ && ended) repaint();
  if (!ended) repaint();
  running_ = !ended;
}

void StarUpPanel::requestStarUp() {
  auto hero = currentHero();
  if (!hero || running_ || hero->getStarUpLeftTime() > 0) return;
  if (!checkCost(*hero, true).affordable) return;
  // The request carries the id in 16 bits. Without this test 65537 would be cut to 1 and name
  // another hero.
  if (currentHeroId_ <= 0 || currentHeroId_ > 0xFFFF) {
    log("a hero id the request cannot carry");
    return;
  }
  NetManager_getModule().sendMsg(MSG_REQUEST_HERO_STARUP{.HeroID = static_cast<uint16_t>(currentHeroId_)});
}

// Returns true when the button belongs to the selected hero and the mark was moved, which lets
// update stop searching.
bool StarUpPanel::refreshSelectedIndicatorPos(const WidgetRef& button) {
  if (!button || button->getTag() != currentHeroId_ || currentHeroId_ == 0) return false;
  WidgetRef parent = button->getParent();
  Point at{button->getPositionX(), button->getPositionY()};
  // The button's position is relative to its own parent, the mark's to the list sprite; going
  // through world space translates one into the other.
  if (parent) at = listSprite_->convertToNodeSpace(parent->convertToWorldSpace(at));
  indicator_->setPosition(at.x - kIndicatorOffset, at.y);
  return true;
}

void StarUpPanel::refreshCell(int index) {
  WidgetRef cell = list_->getCell(index);
  auto hero = NativeHeroManager::instance().getHeroInfoByIndex(index);
  if (!cell || !hero) return;
  WidgetRef button = cell->getChildByName("heroButton");
  // The tag carries the hero id to onTouch and to the indicator, so it must be set before the
  // indicator is placed.
  button->setTag(hero->getHeroId());
  IconManager_getModule().createIconByHeroId(hero->getHeroId(), 0, button->getChildByName("heroImageView"));
  refreshSelectedIndicatorPos(button);
}

// Follows the selected button as its place changes. The search ends at the match or at the first
// index without a cell; with no match the mark stays where it was.
void StarUpPanel::update() {
  if (!isShown()) return;
  for (int index = 0;; ++index) {
    WidgetRef cell = list_->getCell(index);
    if (!cell) return;
    if (refreshSelectedIndicatorPos(cell->getChildByName("heroButton"))) return;
  }
}

void StarUpPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "heroButton") {
    // Select first: the indicator moves only to a button whose tag equals the current id.
    setHeroInfo(NativeHeroManager::instance().getHero(widget->getTag()));
    refreshSelectedIndicatorPos(widget);
  } else if (name == "closeButton") {
    show(false);
  } else if (name == "starUpButton") {
    requestStarUp();
  }
}

void StarUpPanel::onMessage(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_HERO_STARUP) return;
  const auto* answer = message.as<MSG_RESP_HERO_STARUP>();
  if (!answer) {
    log("a star-up answer that cannot be read");
    return;
  }
  // A nonzero result leaves selection and screen unchanged.
  if (answer->Ret != 0) return;
  auto hero = NativeHeroManager::instance().getHero(answer->HeroDB.BaseID);
  if (!hero) {
    log("a star-up answer for hero " + std::to_string(answer->HeroDB.BaseID) + " the store does not hold");
    return;
  }
  // The answer serves only to find the hero; what is painted comes from the store. That hero
  // becomes the selected one, even if another was picked while waiting.
  setHeroInfo(hero);
}
