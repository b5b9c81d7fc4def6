/*
 * Lists the statues that can be built and carries one choice through to the server.
 * selectAndFreshPage sets curPage and the cell count; refreshCell then draws a cell from the
 * statue at the same index of that page and stores the statue's id as the button's tag. A touch
 * reads the tag into curStatueID and opens the confirm dialog, whose callback sends that id. The
 * screen stays open until netCallback gets the answer: on success StatueBuildPanel is shown in its
 * place, otherwise the refusal is told or logged.
 */
#include "src/UI/StatuePanel.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Armature.h"
#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/Xml.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/TextFormat.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/StatueBuildPanel.h"

namespace {

constexpr const char* kPath = "src/UI/StatuePanel";
constexpr const char* kNetCallback = "StatuePanel_NetCallback";
constexpr const char* kCellCallback = "StatuePanel_RefreshCell";
CLIENT_MODULE(StatuePanel, kPath);

constexpr int kCrystalsHeldText = 50018, kBuildQuestionText = 30153;

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }
StaticDataManager& statics() { return StaticDataManager::instance(); }

// Look 1 is the selected picture that selectAndFreshPage shows and hides, look 2 the button that
// is touched: page 3 has statueButton_3_1 and statueButton_3_2.
std::string tabName(int page, int look) {
  char name[32];
  std::snprintf(name, sizeof name, "statueButton_%d_%d", page, look);
  return name;
}

// The statue's name, from its building record's text id.
std::string statueName(int statueId) {
  StaticRecordPtr record = statics().getBuildInfo(statueId);
  return record ? text(static_cast<int>(record->getInt("name"))) : std::string{};
}

// The crystal cost of a level record: its first cost entry (kind 0, count 0 without one).
std::pair<int, long long> crystalCost(const StaticRecordPtr& level) {
  // Kind 0 is understood further on: switchCostImg ignores it and switchStatueRwardWord gives it
  // an empty name. The level record must not be null, which the callers check first.
  auto costs = level->getList("vecConsume");
  StaticRecordPtr cost = costs && costs->getSize() > 0 ? costs->at(0) : nullptr;
  if (!cost) return {0, 0};
  return {static_cast<int>(cost->getInt("subType")), cost->getInt("nums")};
}

// The name a skeletal animation file exports its armature under: the file's base name.
std::string armatureName(const std::string& path) {
  // The directory is cut off before the dot is looked for, so a dot in a folder name does not
  // shorten the result. The first dot ends the name: a/b.c.json gives b.
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

// What a refused create means to the player; none for a code the server does not name.
std::optional<int> createRefusalText(int ret) {
  // The caller has handled 0 as success before it asks here. Code 255 gets text 30006, the one the
  // slot screen shows for its own refusals.
  switch (ret) {
    case 1: return 30004;
    case 2: return 30190;
    case 3: return 30191;
    case 4: return 30192;
    case 5: return 30003;
    case 6: return 30193;
    case 255: return 30006;
    default: return std::nullopt;
  }
}

}  // namespace

StatuePanel& StatuePanel_getModule() { return ModuleTable::instance().access<StatuePanel>(kPath); }

bool StatuePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("StatuePanel", false);
  if (!panel_) return false;
  for (int page = 1; page <= kPages; ++page) {
    selectedTabs_[page - 1] = panel_->getQZChildByName(tabName(page, 1));
    WidgetRef tab = panel_->getQZChildByName(tabName(page, 2));
    // Tabs carry 201 to 204, and touchCallback takes kTabTag off again to get the page.
    tab->setTag(kTabTag + page);
    tab->setBtnBounced(false);
  }
  list_ = panel_->getQZChildByName("statueListView");
  list_->registerRefreshCellCallback(kCellCallback);
  WidgetRef down = panel_->getQZChildByName("downLayout");
  down->getChildByName("crystalhaveTextBMFont")->setText(text(kCrystalsHeldText));
  for (int i = 1; i <= kCrystalsPerPage; ++i) {
    crystalBoxes_[i - 1] = down->getChildByName("srystalLayout_" + std::to_string(i));
  }
  energy_ = down->getChildByName("energyLayout")->getChildByName("energyNumTextBMFont");
  slotCount_ = down->getChildByName("templeNumTextBMFont");
  // The page and the cell callback have to be in place before setCellNums at the end, since cells
  // are drawn during the set-up and refreshCell reads curPage and list_.
  curPage = 1;
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_STATUE_CREATE, kNetCallback);
  BuildManager::instance().refreshEnergy();
  list_->setCellNums(static_cast<int>(statuesOfPage(curPage).size()));
  return true;
}

void StatuePanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("StatuePanel_RefreshPanel", [] { StatuePanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("StatuePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    StatuePanel_getModule().touchCallback(widget, eventType);
  });
  // Cells are drawn while the list is being set up, so the record is reached without setting up.
  g.define<void(int)>(kCellCallback,
                      [](int index) { ModuleTable::instance().record<StatuePanel>(kPath).refreshCell(index); });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    StatuePanel_getModule().netCallback(msgId, message);
  });
  g.define<void(float)>("StatuePanel_Update", [](float) {});
}

void StatuePanel::show(bool on) { panel_->show(on); }
bool StatuePanel::isVisible() const { return panel_->isVisible(); }
void StatuePanel::close() { panel_->close(); }

// One is taken off before the division, so keys 201 to 300 give statue 2. Keys 1 to 100 give 0,
// like the keys below 1.
int StatuePanel::statueIdOfKey(int key) { return key < 1 ? 0 : (key - 1) / 100; }

std::vector<int> StatuePanel::statuesOfPage(int page) {
  std::vector<int> statues;
  // The order of the keys is kept, because refreshCell uses the cell's index as the place in this
  // list.
  for (int key : statics().getStatueTypeID(page)) statues.push_back(statueIdOfKey(key));
  return statues;
}

void StatuePanel::switchCostImg(const WidgetRef& widget, int kind) {
  // A null widget or a kind outside 1 to 12 ends the call before the path is built, so the widget
  // keeps the picture it has.
  if (!widget || kind < 1 || kind > StatueBuildPanel::kCrystalKinds) return;
  char path[64];
  std::snprintf(path, sizeof path, "icon/resource/currency_%d_small.png", kind);
  widget->loadTexture(path);
}

void StatuePanel::selectAndFreshPage(int page, bool force) {
  if (page < 1 || page > kPages) return;
  if (page == curPage && !force) return;
  // curPage changes before the cell count is set, because refreshCell works out its statue from
  // curPage; the other way round, cells could be drawn from the page just left.
  curPage = page;
  for (int p = 1; p <= kPages; ++p) selectedTabs_[p - 1]->setVisible(p == page);
  list_->setCellNums(static_cast<int>(statuesOfPage(page).size()));
  refreshCrysIconNum(page);
}

void StatuePanel::refreshCrysIconNum(int page) {
  NativePlayer& player = NativePlayer::instance();
  for (int i = 1; i <= kCrystalsPerPage; ++i) {
    // Page 1 shows kinds 1 to 3 and page 4 kinds 10 to 12, which ends exactly at the slot screen's
    // twelve kinds.
    const int kind = (page - 1) * kCrystalsPerPage + i;
    const WidgetRef& box = crystalBoxes_[i - 1];
    switchCostImg(box->getChildByName("crystalIconSprite"), kind);
    box->getChildByName("crystalNumTextBMFont")->setText(std::to_string(player.getCurrencyValue(kind)));
  }
}

void StatuePanel::refreshPanel() {
  BuildManager& city = BuildManager::instance();
  slotCount_->setText(std::to_string(city.getUseingStatuNum()) + "/" + std::to_string(StatueBuildPanel::kSlots));
  energy_->setText(std::to_string(city.getMyEnergy()));
  refreshCrysIconNum(curPage);
}

void StatuePanel::refreshCell(int index) {
  WidgetRef cell = list_->getCell(index);
  if (!cell) return;
  const std::vector<int> statues = statuesOfPage(curPage);
  // The list is built afresh for each cell, so an index left from a longer page is turned away
  // here before it is used.
  if (index < 0 || index >= static_cast<int>(statues.size())) return;
  const int statueId = statues[static_cast<size_t>(index)];
  StaticRecordPtr level = statics().getBuildLvlInfo(statueId, 1);
  if (!level) return;
  WidgetRef button = cell->getChildByName("lowButton");
  // The tag is the link from the button back to its statue; touchCallback reads it.
  button->setTag(statueId);
  button->setBtnBounced(false);
  button->getChildByName("labelStatueName")->setText(statueName(statueId));
  button->getChildByName("labelTime")->setText(NativeTools::instance().converTimeToString(level->getInt("time")));
  button->getChildByName("labelenergy")->setText(std::to_string(level->getInt("energy")));
  const auto [kind, count] = crystalCost(level);
  switchCostImg(button->getChildByName("crystalImage"), kind);
  button->getChildByName("labelcrystalNum")->setText(std::to_string(count));
  // One statue per cell: the one drawn for the cell before gives way.
  button->removeChildByTag(kAnimationTag);
  WidgetRef holder = PanelsManager::instance().createWidget(WidgetKind::Node, "statueArmature");
  holder->setTag(kAnimationTag);
  const Size size = button->getContentSize();
  holder->setPosition(size.width / 2, size.height / 2);
  button->addChild(holder);
  const std::string path = level->getString("armaturePath");
  Armatures::instance().play(holder, path, armatureName(path), "");
}

void StatuePanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  // By name first: a statue's button carries its id as tag, which must never pass for a tab.
  if (name == "lowButton") {
    // The id is kept in the module because confirmBuildStatue takes no argument and sends whatever
    // curStatueID holds when the player confirms.
    curStatueID = widget->getTag();
    StaticRecordPtr level = statics().getBuildLvlInfo(curStatueID, 1);
    if (!level) return;
    const auto [kind, count] = crystalCost(level);
    ConfirmPanel& dialog = ConfirmPanel_getModule();
    dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                                 [](const DialogParam&) { StatuePanel_getModule().confirmBuildStatue(); });
    dialog.showByContent(formatText(text(kBuildQuestionText), count, StatueBuildPanel::switchStatueRwardWord(kind),
                                    level->getInt("energy"), statueName(curStatueID)));
  } else if (name == "closeButton") {
    show(false);
  } else if (const int tag = widget->getTag(); tag > kTabTag && tag <= kTabTag + kPages) {
    selectAndFreshPage(tag - kTabTag);
  }
}

void StatuePanel::confirmBuildStatue() {
  // The dialog closes at once, but this screen waits for the answer, so a refusal leaves the
  // player on the list to choose again.
  NetManager_getModule().sendMsg(MSG_REQUEST_STATUE_CREATE{.BaseID = static_cast<uint16_t>(curStatueID), .Pos = 0});
  ConfirmPanel_getModule().show(false);
}

void StatuePanel::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_STATUE_CREATE) return;
  const auto* reply = message.as<MSG_RESP_STATUE_CREATE>();
  if (!reply) return GameHost::instance().cclog("short statue create reply ignored");
  StatueBuildPanel& slots = StatueBuildPanel_getModule();
  // The slot screen's crystals are redrawn for a refusal as well, and before that screen is shown.
  slots.refreshCystalInfo();
  if (reply->Ret == 0) {
    slots.show(true);
    show(false);
    return;
  }
  // A code with a text is told to the player; one without, such as 7, is just logged.
  if (auto refusal = createRefusalText(reply->Ret)) {
    WindTextPanel::instance().pushString(*refusal);
  } else {
    GameHost::instance().cclog("statue create answered with unknown code " + std::to_string(reply->Ret));
  }
}
