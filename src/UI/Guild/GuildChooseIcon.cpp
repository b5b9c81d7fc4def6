/*
 * Fills a list with emblem buttons and delivers the tapped emblem to another guild screen.
 * Initialisation sets the row count, the list then asks refreshCell to paint rows by index, and
 * each button carries its emblem id in its tag. onTouch reads the id back from that tag, so no
 * selection is stored here.
 */
#include "src/UI/Guild/GuildChooseIcon.h"

#include <string>

#include "host/Globals.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/UI/Guild/GuildCreatePanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Guild/GuildSetting.h"

CLIENT_MODULE(GuildChooseIcon, GuildChooseIcon::kPath);

namespace {
constexpr int kIconCount = GuildIconNum::Top * GuildIconNum::Center * GuildIconNum::But;
constexpr const char* kButtonPrefix = "btnDown_";
}  // namespace

GuildChooseIcon& GuildChooseIcon_getModule() {
  return ModuleTable::instance().access<GuildChooseIcon>(GuildChooseIcon::kPath);
}

bool GuildChooseIcon::initialise() {
  panel_ = PanelsManager::instance().createPanel("GuildChooseIcon", false);
  if (!panel_) return false;
  list_ = panel_->getQZChildByName("panelChooseIcon.liatViewChoose");
  // The callback has to be in place before refreshGuildIconNum sets the row count, because rows
  // are already painted during initialisation.
  list_->registerRefreshCellCallback("GuildChooseIcon_RefreshCell");
  refreshGuildIconNum();
  return true;
}

void GuildChooseIcon::defineGlobals() {
  GlobalTable& g = globals();
  // The rows are painted while the picker is being built, so the hook reaches the record
  // without running its initialisation again.
  g.define<void(int)>("GuildChooseIcon_RefreshCell", [](int cell) {
    ModuleTable::instance().record<GuildChooseIcon>(GuildChooseIcon::kPath).refreshCell(cell);
  });
  g.define<void(WidgetRef, int)>("GuildChooseIcon_TouchCallback", [](WidgetRef widget, int eventType) {
    GuildChooseIcon_getModule().onTouch(widget, eventType);
  });
}

void GuildChooseIcon::refreshGuildIconNum() {
  // Rounds up so that a partly filled last row is counted. With 20 emblems, say, (20 + 7) / 8
  // gives 3 rows.
  list_->setCellNums((kIconCount + kIconsPerCell - 1) / kIconsPerCell);
}

void GuildChooseIcon::refreshCell(int cellIndex) {
  WidgetRef cell = list_->getCell(cellIndex);
  for (int i = 1; i <= kIconsPerCell; ++i) {
    WidgetRef button = cell->getChildByName(kButtonPrefix + std::to_string(i));
    button->setScale(0.5f);
    // Positions count from 1 while cells count from 0. With 20 emblems, button 4 of cell 2 has
    // position 2 * 8 + 4 = 20 and shows index 19; button 5 has position 21 and is hidden.
    const int position = cellIndex * kIconsPerCell + i;
    if (position > kIconCount) {
      button->setVisible(false);
      continue;
    }
    const uint32_t iconId = CommonUITool_getModule().getGuildIdByIdx(position - 1);
    button->setTag(static_cast<int>(iconId));
    button->registerTouchCallback("GuildChooseIcon_TouchCallback");
    CommonUITool_getModule().refreshGuildIconByGuildIconId(button, iconId);
    button->setVisible(true);
  }
}

void GuildChooseIcon::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name.starts_with(kButtonPrefix)) {
    const auto iconId = static_cast<uint32_t>(widget->getTag());
    // The player's own guild id decides who receives the emblem: 0 means a guild is still being
    // founded. The picker closes in both cases.
    if (GuildManager_getModule().getGuideSelfID() == 0) {
      GuildCreatePanel_getModule().refreshGuildIcon(iconId);
    } else {
      GuildSetting_getModule().refreshGuildIcon(iconId);
    }
    show(false);
  } else if (name == "closeButton") {
    show(false);
  }
}
