/*
 * Runs the help screen as two linked lists: topics on one side, the entries of the selected topic
 * on the other. selected_ ties them together: selectTopic changes it and resizes the entry list,
 * and the entry painter and the go button look their entry up through it. Cells and buttons carry
 * only an index, which topicAt and entryAt check against the table. initHelpKeyInfos has to run
 * before the lists can show anything.
 */
#include "src/UI/HelpPanel.h"

#include <string>

#include "host/Globals.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"

namespace {

constexpr const char* kPath = "src/UI/HelpPanel";
CLIENT_MODULE(HelpPanel, kPath);

constexpr const char* kTopicCell = "HelpPanel_KeyInfosRefreshCell";
constexpr const char* kEntryCell = "HelpPanel_ContentInfoRefreshCell";

// The lists paint cells while the screen is being built: the record, not the accessor.
HelpPanel& self() { return ModuleTable::instance().record<HelpPanel>(kPath); }

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

// Answers null for an index outside the table, including the -1 that selected_ holds before the
// first selection.
const HelpTopic* topicAt(int topic) {
  const auto& topics = helpKeyInfos();
  return topic >= 0 && topic < static_cast<int>(topics.size()) ? &topics[static_cast<size_t>(topic)]
                                                                : nullptr;
}

// A bad topic also gives null here, so callers need only one check for both indexes.
const HelpEntry* entryAt(int topic, int entry) {
  const HelpTopic* t = topicAt(topic);
  return t && entry >= 0 && entry < static_cast<int>(t->Info.size())
             ? &t->Info[static_cast<size_t>(entry)]
             : nullptr;
}

}  // namespace

HelpPanel& HelpPanel_getModule() { return ModuleTable::instance().access<HelpPanel>(kPath); }

bool HelpPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("HelpPanel", false);
  if (!panel_) return false;
  topicList_ = panel_->getQZChildByName("panelHelp.listViewTitle");
  entryList_ = panel_->getQZChildByName("panelHelp.panelDec.listViewDec");
  return true;
}

void HelpPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("HelpPanel_RefreshPanel", [] { HelpPanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("HelpPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    HelpPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int)>(kTopicCell, [](int index) { self().keyInfosRefreshCell(index); });
  g.define<void(int)>(kEntryCell, [](int index) { self().contentInfoRefreshCell(index); });
}

void HelpPanel::initHelpKeyInfos() {
  // The painter's name is registered before the cell count is set, so cells that the count brings
  // up have a painter.
  topicList_->registerRefreshCellCallback(kTopicCell);
  topicList_->setCellNums(static_cast<int>(helpKeyInfos().size()));
  entryList_->registerRefreshCellCallback(kEntryCell);
  // No topic is selected yet, so the entry list starts empty; selectTopic gives it its length.
  entryList_->setCellNums(0);
}

void HelpPanel::show(bool on) { panel_->show(on); }

void HelpPanel::close() { panel_->close(); }

void HelpPanel::refreshPanel() {
  // Only the first refresh picks a topic. Later ones keep the player's selection.
  if (selected_ < 0) selectTopic(0);
}

void HelpPanel::selectTopic(int topic) {
  const HelpTopic* t = topicAt(topic);
  if (!t) return;
  // The old mark is cleared before the new one is set; in the other order, tapping the selected
  // topic again would leave it unmarked.
  if (const WidgetRef previous = topicList_->getCell(selected_))
    previous->getChildByName("btnAct")->getChildByName("imageChoose")->setVisible(false);
  if (const WidgetRef cell = topicList_->getCell(topic))
    cell->getChildByName("btnAct")->getChildByName("imageChoose")->setVisible(true);
  // Set before the entry list is resized, because contentInfoRefreshCell reads selected_ to find
  // its entry.
  selected_ = topic;
  entryList_->setCellNums(static_cast<int>(t->Info.size()));
}

void HelpPanel::keyInfosRefreshCell(int index) {
  const HelpTopic* t = topicAt(index);
  const WidgetRef cell = topicList_->getCell(index);
  if (!t || !cell) return;
  const WidgetRef button = cell->getChildByName("btnAct");
  // touchCallback reads this tag back as the topic to select.
  button->setTag(index);
  // A cell painted anew keeps the mark of the selected topic.
  button->getChildByName("imageChoose")->setVisible(index == selected_);
  button->getChildByName("promptsprite")->setVisible(false);
  button->getChildByName("labelName")->setText(text(t->Key));
}

void HelpPanel::contentInfoRefreshCell(int index) {
  const HelpEntry* e = entryAt(selected_, index);
  const WidgetRef cell = entryList_->getCell(index);
  if (!e || !cell) return;
  cell->getChildByName("imageViewIcon")
      ->getChildByName("iconTitle")
      ->loadTexture(std::string("icon/help/") + e->Icon + ".png");
  cell->getChildByName("labelActName")->setText(text(e->Title));
  const WidgetRef limit = cell->getChildByName("panelLimit");
  limit->getChildByName("labelName")
      ->setText(e->ControlResume == 0 ? std::string()
                                      : formatText(text(e->ControlResume), e->ControlLvl));
  limit->getChildByName("labelNum")->setVisible(false);
  cell->getChildByName("panelDec")->getChildByName("labelName")->setText(text(e->Content));
  const WidgetRef go = cell->getChildByName("btnGo");
  go->setVisible(e->WantToGo != 0);
  // An entry without a target needs neither a tag nor a level check, as its button is hidden.
  if (e->WantToGo == 0) return;
  go->setTag(index);
  // The button stays visible but is dimmed and disabled below the entry's level: for level 8, a
  // player at 7 sees it disabled and one at 8 can use it. Both settings are written on each paint,
  // so a cell that showed another entry does not keep its state.
  const bool open = NativePlayer::instance().getPlayerLevel() >= e->ControlLvl;
  go->setEnabled(open);
  go->setBright(open);
}

void HelpPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "btnAct") {
    selectTopic(widget->getTag());
  } else if (name == "btnGo") {
    // The level goes in as 0, which skips the check in wantToGoUI; the button's enabled state has
    // already applied the entry's level.
    if (const HelpEntry* e = entryAt(selected_, widget->getTag()))
      wantToGoUI(e->WantToGo, e->WantToId, e->WantToSubId, 0, 0, 0);
  }
}
