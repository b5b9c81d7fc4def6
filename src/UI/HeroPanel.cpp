/*
 * Builds the hero list of a shop tab and an owned tab and paints it in rows of four. switchPanel
 * fills tabHeroes_ and sets the row count, the list asks refreshCell for each row by global name,
 * and paintSlot draws each hero according to currentTab_. The week records decide which heroes are
 * free and lead both tabs; setWeekHeroInfo only stores them, so a tab already shown takes them up
 * through forceRefreshPanel. Touches switch tabs or act on the hero id in a button's tag.
 */
#include "src/UI/HeroPanel.h"

#include <algorithm>
#include <string>

#include "host/Globals.h"
#include "host/Message.h"
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/UI/BuyHeroPanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/LorderPanel.h"

CLIENT_MODULE(HeroPanel, "src/UI/HeroPanel");

namespace {

constexpr int kShopTitle = 50123, kOwnedTitle = 50124, kHeldCaption = 30143, kBuyCaption = 50126,
              kTryCaption = 50125, kSkillsCaption = 50071;
// The powder held and the skill levels are not kept by the client yet: a fixed figure stands in.
constexpr const char* kPlaceholderNumber = "88";

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

}  // namespace

HeroPanel& HeroPanel_getModule() { return ModuleTable::instance().access<HeroPanel>("src/UI/HeroPanel"); }

bool HeroPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("HeroPanel", true);
  if (!panel_) return false;
  auto at = [this](const std::string& path) { return panel_->getQZChildByName("heroLayout." + path); };
  list_ = at("heroListView");
  shopButton_ = at("heroShopButton");
  ownedButton_ = at("heroHaveButton");
  highlight_ = at("highlightSprite");
  title_ = at("buildNameTextBMFont");
  powder_ = at("powderLayout.powderNumTextBMFont");
  diamonds_ = at("diamondLayout.diamondNumTextBMFont");
  list_->registerRefreshCellCallback("HeroPanel_RefreshCell");
  return true;
}

void HeroPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("HeroPanel_RefreshPanel", [] { HeroPanel_getModule().refreshPanel(); });
  g.define<void(int)>("HeroPanel_RefreshCell", [](int row) { HeroPanel_getModule().refreshCell(row); });
  g.define<void(WidgetRef, int)>("HeroPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    HeroPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(float)>("HeroPanel_Update", [](float) {});
  g.define<void(int, const Message&)>("HeroPanel_NetCallback", [](int, const Message&) {});
}

// --- Week-free heroes ---

const HeroPanel::WeekRecord* HeroPanel::firstActiveRecord() const {
  const int64_t now = NativePlayer::instance().getServerTime();
  for (const WeekRecord& record : weekRecords_) {
    // Both ends of the period count as active. If periods overlap, the earlier record in the
    // vector wins. The returned pointer refers into weekRecords_ and is valid only until
    // setWeekHeroInfo replaces them.
    if (record.StartTime <= now && now <= record.EndTime) return &record;
  }
  return nullptr;
}

bool HeroPanel::isFree(int heroId) const {
  // Ids of 0 or less are never free, even if a record contains one.
  if (heroId <= 0) return false;
  const int64_t now = NativePlayer::instance().getServerTime();
  // Searches all active records, while getWeekHeroByIndex and weekFreeHeroes read only the first.
  return std::any_of(weekRecords_.begin(), weekRecords_.end(), [&](const WeekRecord& record) {
    return record.StartTime <= now && now <= record.EndTime &&
           std::find(record.BaseID.begin(), record.BaseID.end(), heroId) != record.BaseID.end();
  });
}

std::optional<int> HeroPanel::getWeekHeroByIndex(int index) const {
  const WeekRecord* record = firstActiveRecord();
  // Positions count from 1, so 1 reads BaseID[0], and 0 or size + 1 gives nothing.
  if (!record || index < 1 || index > static_cast<int>(record->BaseID.size())) return std::nullopt;
  return record->BaseID[static_cast<size_t>(index - 1)];
}

int HeroPanel::getWeekHeroNums() const {
  const int64_t now = NativePlayer::instance().getServerTime();
  // Counts active records, not hero ids: one active record listing four heroes gives 1.
  return static_cast<int>(std::count_if(weekRecords_.begin(), weekRecords_.end(), [&](const WeekRecord& record) {
    return record.StartTime <= now && now <= record.EndTime;
  }));
}

std::vector<int> HeroPanel::weekFreeHeroes() const {
  std::vector<int> heroes;
  const WeekRecord* record = firstActiveRecord();
  if (!record) return heroes;
  // The limit applies to positions looked at, not heroes kept: ids 5, 0, 7, 8, 9 give 5, 7, 8,
  // because the 0 uses up one of the four places.
  for (size_t i = 0; i < record->BaseID.size() && i < static_cast<size_t>(kFeaturedFreeHeroes); ++i) {
    if (record->BaseID[i] > 0) heroes.push_back(record->BaseID[i]);
  }
  return heroes;
}

// --- Tabs and rows ---

void HeroPanel::refreshPanel() {
  // This switch is not forced, so with the shop tab already current the rows stay as they are and
  // only the figures below are renewed.
  switchPanel(kShopTab);
  powder_->setText(kPlaceholderNumber);
  diamonds_->setText(std::to_string(NativePlayer::instance().getCredit()));
}

void HeroPanel::switchPanel(int tab, bool force) {
  if (tab != kShopTab && tab != kOwnedTab) return;
  // currentTab_ starts at 0, which is neither tab, so the first switch to either one always builds
  // its list.
  if (tab == currentTab_ && !force) return;
  currentTab_ = tab;
  const WidgetRef& button = tab == kShopTab ? shopButton_ : ownedButton_;
  highlight_->setPosition(button->getPositionX(), button->getPositionY());
  title_->setText(text(tab == kShopTab ? kShopTitle : kOwnedTitle));

  // The free heroes come first in both tabs, held or not, and replace the previous content of
  // tabHeroes_.
  tabHeroes_ = weekFreeHeroes();
  StaticDataManager& data = StaticDataManager::instance();
  NativeHeroManager& store = NativeHeroManager::instance();
  for (int i = 0, n = data.getHeroInfoSize(); i < n; ++i) {
    StaticRecordPtr record = data.getHeroInfoByIndex(i);
    if (!record) continue;
    const int heroId = static_cast<int>(record->getInt("id"));
    // Free heroes are left out here so that the leading ones do not appear twice. Of the rest, the
    // shop tab keeps those not owned and the owned tab those owned.
    if (isFree(heroId) || store.isHeroOwned(heroId) != (tab == kOwnedTab)) continue;
    tabHeroes_.push_back(heroId);
  }
  const int entries = static_cast<int>(tabHeroes_.size());
  // Rounds up to whole rows: 9 entries give (9 + 3) / 4 = 3, and none give 0.
  list_->setCellNums((entries + kColumns - 1) / kColumns);
}

void HeroPanel::refreshCell(int row) {
  WidgetRef cell = list_->getCell(row);
  if (!cell || row < 0) return;
  for (int k = 1; k <= kColumns; ++k) {
    WidgetRef slot = cell->getChildByName("heroImageLayout_" + std::to_string(k));
    // Row 1 with k = 2 is entry 5. With 9 entries, row 2 shows only its first slot, entry 8, and
    // hides the other three.
    const long long entry = static_cast<long long>(row) * kColumns + k - 1;
    const bool shown = entry < static_cast<long long>(tabHeroes_.size());
    slot->setVisible(shown);
    if (shown) paintSlot(slot, tabHeroes_[static_cast<size_t>(entry)]);
  }
}

void HeroPanel::paintSlot(const WidgetRef& slot, int heroId) {
  IconManager& icons = IconManager_getModule();
  WidgetRef heroButton = slot->getChildByName("heroButton");
  WidgetRef buyButton = slot->getChildByName("buyButton");
  icons.createIconByHeroId(heroId, 0, heroButton->getChildByName("heroImage"), iconSizeType::big);
  StaticRecordPtr record = StaticDataManager::instance().getHeroInfo(heroId);
  // A hero without a static record still gets a slot, with an empty name.
  slot->getChildByName("labelHeroName")->setText(record ? text(static_cast<int>(record->getInt("nameId"))) : "");
  heroButton->setTag(heroId);
  // onTouch reads the hero to buy from this tag.
  buyButton->setTag(heroId);

  const bool free = isFree(heroId);
  const bool held = NativeHeroManager::instance().isHeroOwned(heroId);
  WidgetRef caption = buyButton->getChildByName("labelName");
  WidgetRef skills = slot->getChildByName("skillLayout");
  // A slot may last have been painted for the other tab, so each branch sets both the free mark
  // and the skill area instead of relying on their earlier state.
  if (currentTab_ == kShopTab) {
    slot->getChildByName("freeLayout")->setVisible(free);
    skills->setVisible(false);
    caption->setText(text(held ? kHeldCaption : kBuyCaption));
    return;
  }
  slot->getChildByName("freeLayout")->setVisible(false);
  // Free heroes also lead the owned tab, so a hero there need not be held; such a hero gets the
  // try caption.
  caption->setText(text(free && !held ? kTryCaption : kSkillsCaption));
  skills->setVisible(true);
  for (int n = 1; n <= kSkillButtons; ++n) {
    WidgetRef button = skills->getChildByName("skillButton_" + std::to_string(n));
    // Only buttons 1 and 2 have a skill to read, so the third keeps 0 and is hidden, as are all
    // three when the record is missing.
    int skillId = 0;
    if (record && n == 1) skillId = static_cast<int>(record->getInt("initiativeSklID"));
    if (record && n == 2) skillId = static_cast<int>(record->getInt("passiveSklID"));
    button->setVisible(skillId > 0);
    if (skillId <= 0) continue;
    icons.createIconBySkillId(skillId, 0, button->getChildByName("skillIcon"));
    button->getChildByName("lVNumTextBMFont")->setText(kPlaceholderNumber);
  }
}

void HeroPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "heroShopButton") {
    switchPanel(kShopTab);
  } else if (name == "heroHaveButton") {
    switchPanel(kOwnedTab);
  } else if (name == "closeButton") {
    show(false);
  } else if (name == "buyButton") {
    const int heroId = widget->getTag();
    // In the owned tab the button opens LorderPanel for any hero, and the id is not passed on.
    if (currentTab_ == kOwnedTab) {
      LorderPanel_getModule().show(true);
    } else if (!NativeHeroManager::instance().isHeroOwned(heroId)) {
      BuyHeroPanel& dialog = BuyHeroPanel_getModule();
      // The dialog gets its hero before it is shown. A held hero, which can appear in the shop tab
      // while free, never gets this far.
      dialog.setHeroId(heroId);
      dialog.show(true);
    }
  }
}
