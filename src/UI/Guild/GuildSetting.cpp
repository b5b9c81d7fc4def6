/*
 * Shows the player's own guild for editing and hands the changes to GuildManager. onRefresh copies
 * the join rule and medal limit of the cached record into joinType_ and medalLimit_; the arrow
 * buttons change only these copies and repaint their labels. Nothing leaves the panel until save
 * passes the copies and the announcement label's text to the model. A refresh in between
 * overwrites unsaved choices with the record's values.
 */
#include "src/UI/Guild/GuildSetting.h"

#include <string>

#include "host/Globals.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Logic/GuildDBs.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/Guild/GuildChooseIcon.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildManager.h"

CLIENT_MODULE(GuildSetting, GuildSetting::kPath);

namespace {
constexpr int kEmptyAnnouncementText = 55015;
}

GuildSetting& GuildSetting_getModule() {
  return ModuleTable::instance().access<GuildSetting>(GuildSetting::kPath);
}

bool GuildSetting::initialise() {
  panel_ = createChildPanel("GuildSetting");
  if (!panel_) return false;
  auto child = [this](const std::string& path) { return panel_->getQZChildByName("panelCreate." + path); };
  name_ = child("panelVexorName.labelName");
  announcement_ = child("panelVexorDec.labelDec");
  rule_ = child("panelType.labelDec");
  medalLimitLabel_ = child("panelNeedCap.labelNum");
  icon_ = child("panelChooseIcon.iconVexor");
  child("panelChooseIcon.btnLook")->setVisible(false);
  return true;
}

void GuildSetting::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("GuildSetting_RefreshPanel", [] { GuildSetting_getModule().onRefresh(); });
  g.define<void(WidgetRef, int)>("GuildSetting_TouchCallback", [](WidgetRef widget, int eventType) {
    GuildSetting_getModule().onTouch(widget, eventType);
  });
}

void GuildSetting::onRefresh() {
  const Msg_Guild_DB* own = GuildDBs_getModule().getGuildDB(GuildManager_getModule().getGuideSelfID());
  // Without a cached record the labels and the two edited values stay as they were.
  if (own == nullptr) return;
  name_->setText(own->Name);
  announcement_->setText(own->Announce.empty() ? MapResumeManager::instance().getContent(kEmptyAnnouncementText)
                                               : own->Announce);
  joinType_ = own->JoinType;
  medalLimit_ = own->Limit_Medal;
  refreshJoinTypeShow();
  refreshNeedMedalNumShow();
  refreshGuildIcon(own->GuildIcon);
}

void GuildSetting::refreshGuildIcon(uint32_t iconId) {
  // An emblem already drawn is not loaded again, so a repeated refresh costs nothing here.
  if (iconId == iconId_) return;
  iconId_ = iconId;
  CommonUITool_getModule().refreshGuildIconByGuildIconId(icon_, iconId_);
}

void GuildSetting::refreshJoinTypeShow() {
  rule_->setText(CommonUITool_getModule().getGuildJoinTypeResume(joinType_));
}

void GuildSetting::refreshNeedMedalNumShow() { medalLimitLabel_->setText(std::to_string(medalLimit_)); }

void GuildSetting::save() {
  GuildManager& model = GuildManager_getModule();
  // Each request answers false, sending nothing, when its values are the stored ones; each
  // answer opens the main screen, so without a request it opens now.
  const bool announcementSent = model.requestAnnounce(announcement_->getText());
  // Both requests are made before either result is tested. Joined in one short-circuiting
  // condition, a changed announcement would keep the rules from being sent.
  const bool rulesSent = model.requestGuildJoinLimit(0, medalLimit_, joinType_);
  if (!announcementSent && !rulesSent) GuildBGPanel_getModule().openChildPanel(GuildMainPanel::kPath);
}

void GuildSetting::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnCreate") {
    save();
  } else if (name == "returnButton") {
    GuildBGPanel_getModule().openChildPanel(GuildMainPanel::kPath);
  } else if (name == "btnLook") {
    GuildChooseIcon_getModule().show(true);
  } else if (name == "btnNext") {
    // With two rules, next and previous both toggle. They differ only for a stored value that is
    // neither: next then settles on AllowAnyPerson, previous on CanNotjoin.
    joinType_ = joinType_ == GuildJoinType::AllowAnyPerson ? GuildJoinType::CanNotjoin : GuildJoinType::AllowAnyPerson;
    refreshJoinTypeShow();
  } else if (name == "btnReturn") {
    joinType_ = joinType_ == GuildJoinType::CanNotjoin ? GuildJoinType::AllowAnyPerson : GuildJoinType::CanNotjoin;
    refreshJoinTypeShow();
  } else if (name == "btnNextNum") {
    if (medalLimit_ < g_MedalNeedMax) medalLimit_ += g_MedalChangeOnce;
    refreshNeedMedalNumShow();
  } else if (name == "btnReturnNum") {
    // Stepping down needs at least one full step left, so the limit cannot fall below 0; a limit
    // smaller than a step stays as it is.
    if (medalLimit_ >= g_MedalChangeOnce) medalLimit_ -= g_MedalChangeOnce;
    refreshNeedMedalNumShow();
  }
}
