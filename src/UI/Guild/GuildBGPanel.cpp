/*
 * Runs the guild frame, which swaps child screens under two tabs. Showing the frame leads to
 * onRefresh, which selects the my-guild tab; setSelBtnTag picks a child path and openChildPanel
 * hides the old child and shows the new one. Children are held as a path in curChild_ and looked
 * up on each use by guildChildPanelAt, never kept as pointers. openEffect_ is raised when a hidden
 * frame is shown and handed to the first child opened after that.
 */
#include "src/UI/Guild/GuildBGPanel.h"

#include "host/GameHost.h"
#include "host/Globals.h"
#include "src/Enum.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/Guild/GuildChildPanel.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Guild/GuildNoAddPanel.h"
#include "src/UI/Guild/GuildSearch.h"

CLIENT_MODULE(GuildBGPanel, "src/UI/Guild/GuildBGPanel");

GuildBGPanel& GuildBGPanel_getModule() {
  return ModuleTable::instance().access<GuildBGPanel>("src/UI/Guild/GuildBGPanel");
}

// An empty path is the normal "no child" case and returns without a log line. Registration is
// checked before access, and the cast rejects modules that are registered but are not guild
// children.
GuildChildPanel* guildChildPanelAt(const std::string& path) {
  if (path.empty()) return nullptr;
  if (!ModuleTable::isRegistered(path)) {
    GameHost::instance().cclog("GuildBGPanel: no screen at " + path);
    return nullptr;
  }
  auto* child = dynamic_cast<GuildChildPanel*>(&ModuleTable::instance().access<Module>(path));
  if (child == nullptr) GameHost::instance().cclog("GuildBGPanel: " + path + " is no guild screen");
  return child;
}

bool GuildBGPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("GuildBGPanel", false);
  if (!panel_) return false;
  myGuildTab_ = panel_->getQZChildByName("panelVexor.panelTab.btnTabMyVexor");
  searchTab_ = panel_->getQZChildByName("panelVexor.panelTab.btnTabSearch");
  myGuildTab_->setTag(GuildMainBtnTag::MyGuild);
  searchTab_->setTag(GuildMainBtnTag::SearchGuild);
  myGuildTab_->setBtnBounced(false);
  searchTab_->setBtnBounced(false);
  return true;
}

void GuildBGPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("GuildBGPanel_RefreshPanel", [] { GuildBGPanel_getModule().onRefresh(); });
  g.define<void()>("GuildBGPanel_RefreshByShowFalse", [] { GuildBGPanel_getModule().onHidden(); });
  g.define<void(WidgetRef, int)>("GuildBGPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    GuildBGPanel_getModule().onTouch(widget, eventType);
  });
}

void GuildBGPanel::show(bool visible) {
  // Has to run before panel_->show, because isShow reads the panel's own visibility. Showing an
  // already visible frame leaves the flag alone.
  if (visible && !isShow()) openEffect_ = true;
  panel_->show(visible);
}

void GuildBGPanel::close() { panel_->close(); }

void GuildBGPanel::onRefresh() {
  // Clearing the tag gets past the early return in setSelBtnTag, so the my-guild child opens even
  // if that tab was selected last time.
  selBtnTag_ = 0;
  setSelBtnTag(GuildMainBtnTag::MyGuild);
  Guide_getModule().nextGuide(E_Guide_Step_Guild, E_Guide_Sub_Step_Guild_GuildBtn);
}

// Forgetting the child path makes the next opening start afresh, without trying to hide a child
// that is already hidden.
void GuildBGPanel::onHidden() {
  if (GuildChildPanel* child = guildChildPanelAt(curChild_)) child->show(false);
  curChild_.clear();
  openEffect_ = false;
}

void GuildBGPanel::drawTab(const WidgetRef& tab, bool selected) const {
  tab->getChildByName("iconChoose")->setVisible(selected);
  tab->getChildByName("labelTitle")->setScale(selected ? 0.75f : 0.7f);
}

void GuildBGPanel::setSelBtnTag(int tag) {
  if (tag == selBtnTag_) return;
  selBtnTag_ = tag;
  drawTab(myGuildTab_, tag == GuildMainBtnTag::MyGuild);
  drawTab(searchTab_, tag == GuildMainBtnTag::SearchGuild);
  if (tag == GuildMainBtnTag::MyGuild) {
    const int64_t ownGuild = GuildManager_getModule().getGuideSelfID();
    if (ownGuild <= 0) {
      openChildPanel(GuildNotAddPanel::kPath);
    } else {
      // The guild id is set before the child opens, since GuildMainPanel refuses to show without a
      // positive id and requests its data for the id it holds.
      GuildMainPanel_getModule().setCurGuildId(ownGuild);
      openChildPanel(GuildMainPanel::kPath);
    }
  } else if (tag == GuildMainBtnTag::SearchGuild) {
    openChildPanel(GuildSearch::kPath);
  }
}

bool GuildBGPanel::openChildPanel(std::string_view childPath) {
  if (!isShow()) return false;
  const std::string path(childPath);
  // The new child is resolved before the current one is hidden, so a bad path returns false and
  // leaves the present screen in place.
  GuildChildPanel* next = guildChildPanelAt(path);
  if (next == nullptr) return false;
  if (path == curChild_) {
    next->show(true);
    return true;
  }
  if (GuildChildPanel* current = guildChildPanelAt(curChild_)) current->show(false);
  curChild_ = path;
  next->setEffectState(openEffect_);
  // The effect is used up here: later child switches within the same showing of the frame pass
  // false.
  openEffect_ = false;
  next->show(true);
  return true;
}

void GuildBGPanel::refreshCurChildPanel() {
  if (GuildChildPanel* child = guildChildPanelAt(curChild_)) child->show(true);
}

void GuildBGPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "btnTabMyVexor") {
    setSelBtnTag(GuildMainBtnTag::MyGuild);
  } else if (name == "btnTabSearch") {
    setSelBtnTag(GuildMainBtnTag::SearchGuild);
    Guide_getModule().nextGuide(E_Guide_Step_Guild, E_Guide_Sub_Step_Guild_Search);
  }
}
