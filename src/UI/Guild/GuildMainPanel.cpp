/*
 * Shows one guild's details and its members as a ranked list. Callers set the guild with
 * setCurGuildId and then show the panel; onRefresh requests the data and respCallFunc draws it
 * once it is there. The guild and player stores hold the records, while this panel keeps the
 * sorted member ids, and the list paints its rows from both. backTarget_ says where the player
 * came from: 0 gives the view with settings and leave, other values the view with a return button
 * and at most a join button.
 */
#include "src/UI/Guild/GuildMainPanel.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "host/GameXML.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/GuildDBs.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Guild/GuildMenbersInfo.h"
#include "src/UI/Guild/GuildSearch.h"
#include "src/UI/Guild/GuildSetting.h"
#include "src/UI/PlayerOperationPanel.h"
#include "src/UI/Rank/RankPanel.h"

CLIENT_MODULE(GuildMainPanel, GuildMainPanel::kPath);

namespace {
constexpr int kEmptyAnnouncementText = 55015;
constexpr int kLeaveText = 50368;
constexpr int kJoinText = 55017;
constexpr int kQuitQuestionText = 55026;
constexpr int kDissolveQuestionText = 55027;
constexpr const char* kLeaveImage = "res/ui/new_ui/button/btn_3.png";
constexpr const char* kJoinImage = "res/ui/new_ui/button/btn_4.png";
constexpr const char* kInfoName = "panelVexorInfo";
}  // namespace

GuildMainPanel& GuildMainPanel_getModule() {
  return ModuleTable::instance().access<GuildMainPanel>(GuildMainPanel::kPath);
}

bool GuildMainPanel::initialise() {
  panel_ = createChildPanel("GuildMain");
  if (!panel_) return false;
  info_ = panel_->getQZChildByName("panelMain.panelInfo");
  list_ = panel_->getQZChildByName("panelMain.panelInfo.listViewPlayer");
  returnButton_ = panel_->getQZChildByName("panelMain.returnButton");
  // The information block is drawn here and copied into its list row each time the row is
  // filled; the original stays out of sight.
  infoBlock_ = panel_->getQZChildByName("panelMain.panelInfo.frameBG");
  // Since the original is hidden, placeInfo has to make its copy visible again.
  infoBlock_->setVisible(false);
  for (const char* button : {"panelVexorDec.btnSetting", "panelVexorDec.btnLeave"}) {
    panel_->getQZChildByName(std::string("panelMain.panelInfo.frameBG.") + button)
        ->registerTouchCallback("GuildMain_TouchCallback");
  }
  list_->registerRefreshCellCallback("GuildSelfPlayer_RefreshCell");
  returnButton_->setVisible(backTarget_ != 0);
  return true;
}

void GuildMainPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("GuildMain_RefreshPanel", [] { GuildMainPanel_getModule().onRefresh(); });
  g.define<void()>("GuildMain_RefreshByShowFalse", [] { GuildMainPanel_getModule().onHidden(); });
  g.define<void(int)>("GuildSelfPlayer_RefreshCell", [](int cell) { GuildMainPanel_getModule().refreshCell(cell); });
  g.define<void(WidgetRef, int)>("GuildMain_TouchCallback", [](WidgetRef widget, int eventType) {
    GuildMainPanel_getModule().onTouch(widget, eventType);
  });
}

// Showing needs a positive guild id, so setCurGuildId comes first. Hiding is always let through.
void GuildMainPanel::show(bool visible) {
  if (visible && m_curGuildId <= 0) return;
  panel_->show(visible);
}

// Stores the target and updates the return button, but loads nothing; the new guild's data is
// requested when onRefresh runs.
void GuildMainPanel::setCurGuildId(int64_t guildId, int backTarget) {
  m_curGuildId = guildId;
  backTarget_ = backTarget;
  returnButton_->setVisible(backTarget != 0);
}

void GuildMainPanel::onRefresh() {
  // The details stay hidden until respCallFunc, so the previous guild's data is not seen while the
  // new data loads.
  info_->setVisible(false);
  loading_.start();
  GuildDBs_getModule().requestGuildInfo(m_curGuildId);
}

// Answers that arrive after the panel was hidden, or for a guild other than the current one, are
// dropped. If the player moves from guild 5 to guild 8, a late answer for 5 changes nothing.
void GuildMainPanel::respCallFunc(int64_t guildId) {
  if (!isShow() || guildId != m_curGuildId) return;
  loading_.stop();
  sortMembers();
  drawInfo();
  drawButtons();
  const Msg_Guild_DB* guild = GuildDBs_getModule().getGuildDB(m_curGuildId);
  // Set after sorting and drawing, because the rows are painted from sortedMembers_ and from
  // copies of the information block. Without a guild record only the leading rows remain.
  list_->setCellNums(kRowsBeforeMembers + (guild ? static_cast<int>(guild->Member_UserID.size()) : 0));
  info_->setVisible(true);
}

void GuildMainPanel::sortMembers() {
  // Cleared before the guild lookup, so a missing record leaves an empty list and not the previous
  // guild's members.
  sortedMembers_.clear();
  const Msg_Guild_DB* guild = GuildDBs_getModule().getGuildDB(m_curGuildId);
  if (guild == nullptr) return;
  const PlayerBaseDBs& summaries = PlayerBaseDBs_getModule();
  std::vector<const Msg_Player_Base_DB*> members;
  for (int64_t userId : guild->Member_UserID) {
    // Members without a summary in the player store are left out of the ranking.
    if (const Msg_Player_Base_DB* member = summaries.getPlayerBaseDB(userId)) members.push_back(member);
  }
  // Most medals first, then the higher level, then the higher post, then the older account.
  std::sort(members.begin(), members.end(), [](const Msg_Player_Base_DB* a, const Msg_Player_Base_DB* b) {
    // Negated fields sort downwards, while UserID sorts upwards and settles ties. Medals 3000 at
    // level 9 come before 3000 at level 8, and both before 2900 at any level. Medal is widened
    // before the minus sign, so a 32-bit count neither wraps nor overflows.
    return std::tuple(-static_cast<int64_t>(a->Medal), -a->Lvl, -a->GuildPost, a->UserID) <
           std::tuple(-static_cast<int64_t>(b->Medal), -b->Lvl, -b->GuildPost, b->UserID);
  });
  // Ids are kept instead of the record pointers, so refreshCell looks each record up again when it
  // paints.
  for (const auto* member : members) sortedMembers_.push_back(member->UserID);
}

// Writes into the hidden original block; the result becomes visible when placeInfo next copies it
// into a row. Without a guild record the block keeps its earlier contents.
void GuildMainPanel::drawInfo() {
  const Msg_Guild_DB* guild = GuildDBs_getModule().getGuildDB(m_curGuildId);
  if (guild == nullptr) return;
  const CommonUITool& tools = CommonUITool_getModule();
  WidgetRef block = infoBlock_->getChildByName("panelVexorInfo");
  tools.refreshGuildIconByGuildIconId(block->getChildByName("iconVexor"), guild->GuildIcon);
  block->getChildByName("labelVexorName")->setText(guild->Name);
  block->getChildByName("panelCapNum")->getChildByName("labelNum")->setText(std::to_string(guild->MedalCount));
  block->getChildByName("panelSendCardNum")->getChildByName("labelNum")->setText(
      std::to_string(guild->GuildWeekGivingCount));
  block->getChildByName("panelType")->getChildByName("labelDec")->setText(tools.getGuildJoinTypeResume(guild->JoinType));
  block->getChildByName("panelNeedCapNum")->getChildByName("labelNum")->setText(std::to_string(guild->Limit_Medal));
  // Shows the current count over the maximum, such as "12/50" for 12 members where 50 are allowed.
  block->getChildByName("panelMembersNum")->getChildByName("labelNum")->setText(
      std::to_string(guild->Member_UserID.size()) + "/" + std::to_string(GameXML::instance().getGuildPlayerNumMax()));
  WidgetRef announcement = infoBlock_->getChildByName("panelVexorDec")->getChildByName("labelDec");
  announcement->disableOutline();
  announcement->setText(guild->Announce.empty() ? MapResumeManager::instance().getContent(kEmptyAnnouncementText)
                                                : guild->Announce);
}

// One widget, btnLeave, serves for leaving and for joining, with its text and image swapped. Like
// drawInfo, this changes the original block and has to run before the rows are filled.
void GuildMainPanel::drawButtons() {
  WidgetRef buttons = infoBlock_->getChildByName("panelVexorDec");
  WidgetRef settings = buttons->getChildByName("btnSetting");
  WidgetRef leave = buttons->getChildByName("btnLeave");
  const GuildManager& model = GuildManager_getModule();
  auto showLeave = [&](int textId, const char* image) {
    leave->setVisible(true);
    leave->getChildByName("labelTitle")->setText(MapResumeManager::instance().getContent(textId));
    leave->loadTextureNormal(image);
  };
  if (backTarget_ == 0) {
    const Msg_Player_Base_DB* self = PlayerBaseDBs_getModule().getPlayerBaseDB(NativePlayer::instance().getUserId());
    // Posts are compared as ordered numbers, so vice chairman and any higher value see the
    // settings. A player whose own summary is not in the store does not.
    settings->setVisible(self != nullptr && self->GuildPost >= E_GUILD_POST_VICECHAIRMAN);
    showLeave(kLeaveText, kLeaveImage);
    return;
  }
  settings->setVisible(false);
  const Msg_Guild_DB* guild = GuildDBs_getModule().getGuildDB(m_curGuildId);
  // Joining is offered only to a player in no guild, and only where the join rule is
  // AllowAnyPerson; otherwise the button is hidden.
  if (model.getGuideSelfID() == 0 && guild != nullptr && guild->JoinType == GuildJoinType::AllowAnyPerson) {
    showLeave(kJoinText, kJoinImage);
  } else {
    leave->setVisible(false);
  }
}

void GuildMainPanel::placeInfo(const WidgetRef& cell) {
  // A cell can be filled again, so the earlier copy is removed first; otherwise copies would pile
  // up in the row.
  cell->removeChildByName(kInfoName);
  WidgetRef copy = infoBlock_->clone(kInfoName);
  cell->addChild(copy);
  copy->setPosition(0, 0);
  copy->setVisible(true);
}

// Rows count from 1: row 1 is sortedMembers_[0]. Rows outside the list give 0, which onTouch takes
// as no member.
int64_t GuildMainPanel::memberOfRow(int row) const {
  if (row < 1 || row > static_cast<int>(sortedMembers_.size())) return 0;
  return sortedMembers_[static_cast<size_t>(row - 1)];
}

void GuildMainPanel::refreshCell(int cellIndex) {
  WidgetRef cell = list_->getCell(cellIndex);
  WidgetRef row = cell->getChildByName("btnRank");
  if (cellIndex < kRowsBeforeMembers) {
    row->setVisible(false);
    // The block goes into the last leading row, directly above the first member.
    if (cellIndex == kRowsBeforeMembers - 1) placeInfo(cell);
    return;
  }
  // Turns the cell index into a place counted from 1. If there were 2 leading rows, cell 2 would
  // give 2 - 1 = 1, the top member.
  const int n = cellIndex - (kRowsBeforeMembers - 1);
  const Msg_Player_Base_DB* member = PlayerBaseDBs_getModule().getPlayerBaseDB(memberOfRow(n));
  if (member == nullptr) return;
  const CommonUITool& tools = CommonUITool_getModule();
  row->setVisible(true);
  row->setBtnBounced(false);
  // Rows carry their place: user ids do not fit a widget's tag.
  row->setTag(n);
  row->registerTouchCallback("GuildMain_TouchCallback");
  row->getChildByName("labelRank")->setText(std::to_string(n) + ".");
  row->getChildByName("labelPlayerName")->setText(member->Name);
  row->getChildByName("labelPosition")->setText(tools.getGuildPostResume(member->GuildPost));
  row->getChildByName("frameSendCard")->getChildByName("labelCapNum")->setText(std::to_string(member->GuildGivingCount));
  WidgetRef badge = row->getChildByName("frameLV");
  tools.refreshArenaIconByArenaLv(badge, member->ArenaLvl);
  badge->getChildByName("labelLV")->setText(std::to_string(member->Lvl));
  row->getChildByName("frameCap")->getChildByName("labelCapNum")->setText(std::to_string(member->Medal));
}

// Handles btnLeave in both its roles. A player in no guild asks to join the guild shown; a member
// gets a confirmation dialog, and only when viewing without a back target.
void GuildMainPanel::leave() {
  GuildManager& model = GuildManager_getModule();
  if (model.getGuideSelfID() == 0) {
    model.requestJoinGuild(m_curGuildId);
    return;
  }
  if (backTarget_ != 0) return;
  const Msg_Guild_DB* own = GuildDBs_getModule().getGuildDB(model.getGuideSelfID());
  if (own == nullptr) return;
  // Decided when the dialog opens and captured by value, so the question shown and the request
  // sent agree even if the member count changes meanwhile. One member leads to dissolving, two or
  // more to quitting.
  const bool alone = own->Member_UserID.size() <= 1;
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, [alone](const DialogParam&) {
    if (alone) {
      GuildManager_getModule().requestDissolveGuild();
    } else {
      GuildManager_getModule().requestQuitGuild();
    }
  });
  dialog.showByContent(MapResumeManager::instance().getContent(alone ? kDissolveQuestionText : kQuitQuestionText));
  dialog.setMaskEnable(false);
  dialog.hideCloseBtn(false);
}

void GuildMainPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  GuildBGPanel& frame = GuildBGPanel_getModule();
  if (name == "btnRank") {
    const int64_t userId = memberOfRow(widget->getTag());
    if (userId == 0) return;
    GuildMenbersInfo& memberScreen = GuildMenbersInfo_getModule();
    if (backTarget_ == GuildInfoBackPost::RankPanel) {
      // From the rank list the member screen is shown directly. openChildPanel, which would hide
      // the current child, is not involved, so this panel hides itself. The player id is set
      // before the screen is shown.
      memberScreen.setPlayerUserId(userId, GuildInfoBackPost::RankGuildInfo);
      memberScreen.setEffectState(false);
      memberScreen.show(true);
      show(false);
      return;
    }
    PlayerOperationPanel& popup = PlayerOperationPanel_getModule();
    popup.showUserId(widget, userId, false);
    // The callback captures nothing and looks its modules up when it runs, so it does not depend
    // on this panel's state by then. The frame then replaces this screen with the member screen.
    popup.setPlayerInfoFunc([](int64_t chosen) {
      GuildMenbersInfo_getModule().setPlayerUserId(chosen, GuildInfoBackPost::GuildInfo);
      GuildBGPanel_getModule().openChildPanel(GuildMenbersInfo::kPath);
    });
  } else if (name == "btnSetting") {
    frame.openChildPanel(GuildSetting::kPath);
  } else if (name == "returnButton") {
    // The return button leads back to where the guild was opened from: the search child within the
    // frame, or the rank panel's own information view.
    if (backTarget_ == GuildInfoBackPost::GuildSearch) {
      frame.openChildPanel(GuildSearch::kPath);
    } else if (backTarget_ == GuildInfoBackPost::RankPanel) {
      RankPanel_getModule().setRandInfoShow(true);
    }
  } else if (name == "btnLeave") {
    leave();
  }
}
