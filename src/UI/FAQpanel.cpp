/*
 * Shows the questions held by StaticDataManager in a list and the answer to a tapped one in a
 * popup above it. The list gets its length once, in initialise, and fills its rows through a
 * callback registered by global name. Each row keeps its entry number in the button's tag, and
 * touchCallback hands that number to openAnswerPanel. The popup has a touch listener of its own,
 * answerTouch, which closes it when a touch ends outside its box.
 */
#include "src/UI/FAQpanel.h"

#include <string>

#include "host/Globals.h"
#include "host/StaticDataManager.h"
#include "src/Enum.h"

namespace {

constexpr const char* kPath = "src/UI/FAQpanel";
CLIENT_MODULE(FAQpanel, kPath);

constexpr const char* kCell = "FAQpanel_RefreshCell";
constexpr const char* kAnswerListener = "FAQpanel_AnswerTouch";

// The list paints its first cells while the screen is being built: the record, not the accessor.
FAQpanel& self() { return ModuleTable::instance().record<FAQpanel>(kPath); }

}  // namespace

FAQpanel& FAQpanel_getModule() { return ModuleTable::instance().access<FAQpanel>(kPath); }

bool FAQpanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("FAQpanel", false);
  // Stops before any child is looked up through a panel that could not be created.
  if (!panel_) return false;
  list_ = panel_->getQZChildByName("panelQuestion.listViewQusetion");
  answer_ = panel_->getQZChildByName("panelAnswer");
  question_ = panel_->getQZChildByName("panelAnswer.labelQuestion");
  answerText_ = panel_->getQZChildByName("panelAnswer.imageViewAnswer.labelName");
  list_->registerRefreshCellCallback(kCell);
  answer_->setLocalZOrder(kAnswerZOrder);
  answer_->addTouchListener(kAnswerListener, kAnswerZOrder, true);
  // Comes after the callback is registered, because setting the number of cells makes the list ask
  // for its rows.
  initFaqInfos();
  return true;
}

void FAQpanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("FAQpanel_RefreshPanel", [] { FAQpanel_getModule().refreshPanel(); });
  g.define<void(int)>(kCell, [](int index) { self().refreshCell(index); });
  g.define<void(WidgetRef, int)>("FAQpanel_TouchCallback", [](WidgetRef widget, int eventType) {
    FAQpanel_getModule().touchCallback(widget, eventType);
  });
  g.define<bool(int, float, float)>(kAnswerListener, [](int eventType, float x, float y) {
    return FAQpanel_getModule().answerTouch(eventType, {x, y});
  });
}

void FAQpanel::show(bool on) { panel_->show(on); }

void FAQpanel::close() { panel_->close(); }

void FAQpanel::initFaqInfos() {
  list_->setCellNums(StaticDataManager::instance().getFaqInfosNum());
}

void FAQpanel::refreshCell(int index) {
  const StaticRecordPtr entry = StaticDataManager::instance().getFaqInfo(index + 1);
  const WidgetRef cell = list_->getCell(index);
  if (!entry || !cell) return;
  const WidgetRef button = cell->getChildByName("btnDungeon");
  // The tag is the entry number, not the cell index, because openAnswerPanel reads 0 as the order
  // to close: cell 0 gets tag 1.
  button->setTag(index + 1);
  button->getChildByName("labelName")->setText(entry->getString("question"));
}

void FAQpanel::openAnswerPanel(int n) {
  if (n == 0) {
    answer_->setVisible(false);
    return;
  }
  const StaticRecordPtr entry = StaticDataManager::instance().getFaqInfo(n);
  if (!entry) return;
  question_->setText(entry->getString("question"));
  answerText_->setText(entry->getString("anster"));
  answer_->setVisible(true);
}

// Hides an answer left open earlier, so a refreshed screen begins with the question list.
void FAQpanel::refreshPanel() { openAnswerPanel(0); }

void FAQpanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnCloseAll") {
    show(false);
  } else if (name == "btnClose" || name == "btnConfirm") {
    openAnswerPanel(0);
  } else if (name == "btnDungeon") {
    openAnswerPanel(widget->getTag());
  }
}

bool FAQpanel::answerTouch(int eventType, Point scene) {
  // A touch is claimed at its start or not at all: with the popup hidden, false leaves it to the
  // widgets beneath.
  if (eventType == TouchEventType::began) return isShown() && answer_->isVisible();
  if (eventType != TouchEventType::ended) return true;
  // The point in the popup's own space, moved to where its box stands in its parent.
  const Size size = answer_->getContentSize();
  const Point local = answer_->convertToNodeSpace(scene);
  // Take a box of 400 by 300 centred at (480, 320): left is 280 and bottom 170. A touch at local
  // (10, 20) becomes (290, 190) and is inside; local (-5, 20) becomes (275, 190), left of 280, and
  // closes the popup. Points exactly on an edge count as inside.
  const float left = answer_->getPositionX() - size.width / 2;
  const float bottom = answer_->getPositionY() - size.height / 2;
  const Point at{local.x + left, local.y + bottom};
  const bool inside = at.x >= left && at.x <= left + size.width && at.y >= bottom &&
                      at.y <= bottom + size.height;
  if (!inside) openAnswerPanel(0);
  return true;
}
