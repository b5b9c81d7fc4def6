/*
 * Collects the settings for a new guild and hands them to GuildManager when btnCreate is tapped.
 * The join rule, medal limit and emblem live in members that onTouch or the emblem picker changes
 * and a refresh method redraws; name and announcement stay in their widgets and are read at the
 * tap. The price is redrawn on initialisation and through a gold broadcast.
 */
#include "src/UI/Guild/GuildCreatePanel.h"

#include <string>

#include "host/BroadCastManager.h"
#include "host/GameXML.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "src/CommonUITool.h"
#include "src/UI/Guild/GuildChooseIcon.h"
#include "src/UI/Guild/GuildManager.h"

CLIENT_MODULE(GuildCreatePanel, GuildCreatePanel::kPath);

GuildCreatePanel& GuildCreatePanel_getModule() {
  return ModuleTable::instance().access<GuildCreatePanel>(GuildCreatePanel::kPath);
}

bool GuildCreatePanel::initialise() {
  panel_ = createChildPanel("GuildCreate");
  if (!panel_) return false;
  auto child = [this](const std::string& path) { return panel_->getQZChildByName("panelCreate." + path); };
  name_ = child("panelVexorName.labelName");
  announcement_ = child("panelVexorDec.labelDec");
  rule_ = child("panelType.labelDec");
  medalLimitLabel_ = child("panelNeedCap.labelNum");
  icon_ = child("panelChooseIcon.iconVexor");
  price_ = child("btnCreate.labelNum");
  BroadCastManager::instance().registerBroadCastEvent(EBroadCastType_Gold, "GuildCreate_refreshGold");
  refreshJoinTypeShow();
  refreshNeedMedalNumShow();
  refreshGold();
  // Drawn directly, because refreshGuildIcon returns early for the id already held and would leave
  // the starting emblem undrawn.
  CommonUITool_getModule().refreshGuildIconByGuildIconId(icon_, iconId_);
  return true;
}

void GuildCreatePanel::defineGlobals() {
  GlobalTable& g = globals();
  // The name must match the one registered with BroadCastManager in initialise, or gold changes
  // would not reach refreshGold. The broadcast's number is ignored; the current gold is read
  // again.
  g.define<void(int)>("GuildCreate_refreshGold", [](int) { GuildCreatePanel_getModule().refreshGold(); });
  g.define<void(WidgetRef, int)>("GuildCreate_TouchCallback", [](WidgetRef widget, int eventType) {
    GuildCreatePanel_getModule().onTouch(widget, eventType);
  });
}

void GuildCreatePanel::refreshGold() {
  const int price = GameXML::instance().getGuildNeedGoldNum();
  price_->setText(std::to_string(price));
  // Gold equal to the price is enough: at a price of 1000, 999 draws red and 1000 white.
  const bool goldShort = NativePlayer::instance().getGold() < price;
  price_->setColor(goldShort ? Color{255, 0, 0} : Color{255, 255, 255});
}

void GuildCreatePanel::refreshJoinTypeShow() {
  rule_->setText(CommonUITool_getModule().getGuildJoinTypeResume(joinType_));
}

void GuildCreatePanel::refreshNeedMedalNumShow() { medalLimitLabel_->setText(std::to_string(medalLimit_)); }

void GuildCreatePanel::refreshGuildIcon(uint32_t iconId) {
  if (iconId == iconId_) return;
  iconId_ = iconId;
  CommonUITool_getModule().refreshGuildIconByGuildIconId(icon_, iconId_);
}

void GuildCreatePanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnCreate") {
    // The level limit is passed as 0, as this screen offers no control for it.
    GuildManager_getModule().wantToCreateGuild({.name = name_->getText(),
                                                .icon = iconId_,
                                                .levelLimit = 0,
                                                .medalLimit = medalLimit_,
                                                .joinType = joinType_,
                                                .announcement = announcement_->getText()});
  } else if (name == "btnLook") {
    GuildChooseIcon_getModule().show(true);
  } else if (name == "btnNext") {
    // Stepping forward wraps from AllowAnyPerson to CanNotjoin, while stepping back stops at
    // CanNotjoin.
    joinType_ = joinType_ == GuildJoinType::AllowAnyPerson ? GuildJoinType::CanNotjoin : joinType_ + 1;
    refreshJoinTypeShow();
  } else if (name == "btnReturn") {
    if (joinType_ != GuildJoinType::CanNotjoin) --joinType_;
    refreshJoinTypeShow();
  } else if (name == "btnNextNum") {
    if (medalLimit_ < g_MedalNeedMax) medalLimit_ += g_MedalChangeOnce;
    refreshNeedMedalNumShow();
  } else if (name == "btnReturnNum") {
    // A step is taken off only when the limit holds at least one, so it never drops below 0. With
    // a step of 100, say, 100 goes to 0 and 0 stays.
    if (medalLimit_ >= g_MedalChangeOnce) medalLimit_ -= g_MedalChangeOnce;
    refreshNeedMedalNumShow();
  }
}
