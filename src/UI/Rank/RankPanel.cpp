/*
 * Draws the ranking window and turns its touches into a change of list, range or page. One tab and
 * one range are current, and each pair remembers its own page number. A change leads to onRefresh,
 * which draws the page if RankManager has it and otherwise hides the lists and requests it; once
 * stored, the page comes back through callRefresh into onRefresh. The cell callbacks look the page
 * up in RankManager again and keep no copy. initialise must succeed before the other methods touch
 * the widgets.
 */
#include "src/UI/Rank/RankPanel.h"

#include <type_traits>
#include <variant>
#include <utility>
#include <vector>

#include "host/GameXML.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/TextFormat.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildMenbersInfo.h"
#include "src/UI/PlayerOperationPanel.h"
#include "src/UI/Rank/RankManager.h"

CLIENT_MODULE(RankPanel, RankPanel::kPath);

RankPanel& RankPanel_getModule() { return ModuleTable::instance().access<RankPanel>(RankPanel::kPath); }

namespace {

constexpr int kOwnRankText = 50472, kOwnGuildRankText = 50473;
constexpr const char* kChosenRange = "res/ui/new_ui/button/btn_10.png";
constexpr const char* kOtherRange = "res/ui/new_ui/button/btn_9.png";
constexpr const char* kMedals[] = {"res/ui/new_ui/icon/icon_1.png", "res/ui/new_ui/icon/icon_2.png",
                                   "res/ui/new_ui/icon/icon_3.png"};
constexpr float kChosenTabScale = 0.75f, kOtherTabScale = 0.7f;

// Tabs in RankObjectType order, range buttons in RankRangeType order.
constexpr const char* kTabNames[] = {"btnTabAllPlayer", "btnTabVexor", "btnTabFriend"};
constexpr const char* kRangeNames[] = {"btnOurCity", "btnWorld"};

int rowCount(const RankPageData& page) {
  return std::visit(
      [](const auto& rows) {
        // A guild page holds parallel columns and states its row count in Len, while the other two
        // alternatives are vectors with one element per row. The choice is made at compile time
        // because neither kind has the other's member.
        if constexpr (std::is_same_v<std::decay_t<decltype(rows)>, GuildRankPage>) {
          return rows.Len;
        } else {
          return static_cast<int>(rows.size());
        }
      },
      page);
}

// Entry `i` of one of a guild page's columns, or the fallback where the column is shorter.
template <class T>
T entry(const std::vector<T>& column, size_t i, T fallback = T{}) {
  // Asking a column of 3 entries for entry 3 gives the fallback, so a short column costs a row one
  // blank value instead of a read past the end.
  return i < column.size() ? column[i] : fallback;
}

}  // namespace

bool RankPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("RankPanel", false);
  if (!panel_) return false;
  ourRank_ = panel_->getQZChildByName("panelRank.labelOurRank");
  goOur_ = panel_->getQZChildByName("panelRank.btnGoOur");
  info_ = panel_->getQZChildByName("panelRank.panelInfo");
  pageBar_ = info_->getChildByName("panelPage");
  pageLabel_ = pageBar_->getChildByName("labelPageNum");
  guildList_ = info_->getChildByName("listViewVexor");
  playerList_ = info_->getChildByName("listViewPlayer");
  combatList_ = info_->getChildByName("listViewBattle");
  // The callbacks are bound by name, so these strings must match the ones in defineGlobals; they
  // are in place before the first setCellNums below.
  guildList_->registerRefreshCellCallback("RankVexor_RefreshCell");
  playerList_->registerRefreshCellCallback("RankPlayer_RefreshCell");
  combatList_->registerRefreshCellCallback("RankCombat_RefreshCell");
  const WidgetRef tabBar = panel_->getQZChildByName("panelRank.panelTab");
  const WidgetRef rangeBar = info_->getChildByName("panelChooseBtn");
  for (int i = 0; i < 3; ++i) {
    tabs_[i] = tabBar->getChildByName(kTabNames[i]);
    // The tag is the enum value itself: onTouch hands it straight to setCurObjectType, and the
    // highlight compares it with objectType_. It therefore has to be set before
    // refreshObjectTypeBtn runs.
    tabs_[i]->setTag(RankObjectType::Player + i);
    tabs_[i]->setBtnBounced(false);
  }
  for (int i = 0; i < 2; ++i) {
    ranges_[i] = rangeBar->getChildByName(kRangeNames[i]);
    ranges_[i]->setTag(RankRangeType::Local + i);
    ranges_[i]->setBtnBounced(false);
  }
  // The combat list is reached only where a caller selects it.
  tabs_[RankObjectType::Combat - 1]->setVisible(false);
  refreshObjectTypeBtn();
  refreshRangeTypeBtn();
  for (const WidgetRef& list : {guildList_, playerList_, combatList_}) list->setCellNums(0);
  return true;
}

void RankPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("RankPanel_RefreshPanel", [] { RankPanel_getModule().onRefresh(); });
  g.define<void()>("RankPanel_RefreshByShowFalse", [] { RankPanel_getModule().setRandInfoShow(true); });
  g.define<void(int)>("RankVexor_RefreshCell", [](int cell) { RankPanel_getModule().refreshGuildCell(cell); });
  g.define<void(int)>("RankPlayer_RefreshCell", [](int cell) { RankPanel_getModule().refreshPlayerCell(cell, false); });
  g.define<void(int)>("RankCombat_RefreshCell", [](int cell) { RankPanel_getModule().refreshPlayerCell(cell, true); });
  g.define<void(WidgetRef, int)>("RankPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    RankPanel_getModule().onTouch(widget, eventType);
  });
}

void RankPanel::show(bool visible) {
  // Dropping the data on opening makes the next refresh ask the server again. The chosen tab,
  // range and page numbers are kept, so the window returns to the page last viewed. Hiding drops
  // nothing.
  if (visible) RankManager_getModule().clearRankInfos();
  panel_->show(visible);
}

const int* RankPanel::pageOf(int objectType, int rangeType) const {
  const bool local = rangeType == RankRangeType::Local;
  switch (objectType) {
    case RankObjectType::Player: return local ? &pages_.playerLocal : &pages_.playerWorld;
    case RankObjectType::Guild: return local ? &pages_.GuildLocal : &pages_.GuildWorld;
    default: return local ? &pages_.combatLocal : &pages_.combatWorld;
  }
}

int* RankPanel::pageOf(int objectType, int rangeType) {
  return const_cast<int*>(std::as_const(*this).pageOf(objectType, rangeType));
}

WidgetRef RankPanel::listOf(int objectType) const {
  switch (objectType) {
    case RankObjectType::Guild: return guildList_;
    case RankObjectType::Combat: return combatList_;
    default: return playerList_;
  }
}

// The result is -1 from a tap on the own-rank button until an answer names the real page, so code
// that counts or indexes with it must allow for that.
int RankPanel::getCurPage() const { return *pageOf(objectType_, rangeType_); }

void RankPanel::setCurPage(int page, bool redraw) {
  *pageOf(objectType_, rangeType_) = page;
  if (redraw) onRefresh();
}

void RankPanel::onRefresh() {
  setRandInfoShow(true);
  RankManager& ranks = RankManager_getModule();
  const int page = getCurPage();
  const RankPageData* stored = ranks.getRankData(objectType_, rangeType_, page);
  if (stored == nullptr) {
    // Every list is hidden while its page is fetched, the combat list too: it would show the
    // rows of another page.
    for (const WidgetRef& list : {guildList_, playerList_, combatList_}) list->setVisible(false);
    // With the count unknown there is no total to show, and while the own page is awaited the
    // label would read page 0, since it prints -1 + 1. Otherwise the bar stays, so the player can
    // page on during the fetch.
    if (ranks.getSumPage(objectType_, rangeType_) == RankManager::kPageCountUnknown ||
        page == RankManager::kPageOfOwnEntry) {
      pageBar_->setVisible(false);
    }
    if (ranks.getRankSelf(objectType_, rangeType_) == RankManager::kRankUnknown) ourRank_->setVisible(false);
    ranks.requestRankData(objectType_, rangeType_, page);
    return;
  }
  listOf(objectType_)->setCellNums(rowCount(*stored));
  refreshCurShowView();
  refreshPageShow();
  pageBar_->setVisible(true);
  refreshRankSelf();
  ourRank_->setVisible(true);
}

void RankPanel::callRefresh(int objectType, int rangeType, int page) {
  // An answer for a list not on view stays in RankManager and is drawn when the player switches to
  // it, so nothing is lost by returning here.
  if (!isShow() || objectType != objectType_ || rangeType != rangeType_) return;
  // The own page is stored under its real number. If that is 4, the current page becomes 4 and the
  // refresh below finds it; left at -1, the refresh would find nothing and ask again. Passing
  // false keeps setCurPage from refreshing a second time.
  if (getCurPage() == RankManager::kPageOfOwnEntry) setCurPage(page, false);
  if (page == getCurPage()) onRefresh();
}

void RankPanel::setRandInfoShow(bool visible) {
  info_->setVisible(visible);
  // The list and the guild panels exclude each other. With false only the list is hidden, because
  // openRow has just opened a guild panel that must stay.
  if (!visible) return;
  GuildMenbersInfo_getModule().show(false);
  GuildMainPanel_getModule().show(false);
}

void RankPanel::refreshCurShowView() {
  for (int type : {RankObjectType::Player, RankObjectType::Guild, RankObjectType::Combat}) {
    listOf(type)->setVisible(type == objectType_);
  }
}

void RankPanel::refreshPageShow() {
  pageLabel_->setText(std::to_string(getCurPage() + 1) + "/" +
                      std::to_string(RankManager_getModule().getSumPage(objectType_, rangeType_)));
}

void RankPanel::refreshRankSelf() {
  const RankManager& ranks = RankManager_getModule();
  const bool guilds = objectType_ == RankObjectType::Guild;
  const int64_t rank = ranks.getRankSelf(objectType_, rangeType_);
  std::string value;
  // A player or guild without a rank is shown as behind every place the pages could hold: with 3
  // pages of, say, 10 rows the text is >30. It is an upper figure, as the last page may be only
  // partly filled.
  if (rank == 0) {
    const long long rows = guilds ? MAX_GUILD_RANK_PAGE_NUM : MAX_RANK_PAGE_NUM;
    value = ">" + std::to_string(ranks.getSumPage(objectType_, rangeType_) * rows);
  } else {
    value = std::to_string(rank);
  }
  goOur_->setVisible(rank != 0);
  ourRank_->setText(
      formatText(MapResumeManager::instance().getContent(guilds ? kOwnGuildRankText : kOwnRankText), value));
}

void RankPanel::setCurObjectType(int objectType) {
  // The range test relies on Player and Combat being the lowest and highest types. Choosing the
  // current tab again does nothing, not even a refresh.
  if (objectType == objectType_ || objectType < RankObjectType::Player || objectType > RankObjectType::Combat) return;
  objectType_ = objectType;
  refreshObjectTypeBtn();
  setRandInfoShow(true);
  onRefresh();
}

void RankPanel::setCurRangeType(int rangeType) {
  if (rangeType == rangeType_ || (rangeType != RankRangeType::Local && rangeType != RankRangeType::World)) return;
  rangeType_ = rangeType;
  refreshRangeTypeBtn();
  onRefresh();
}

void RankPanel::refreshObjectTypeBtn() {
  for (const WidgetRef& tab : tabs_) {
    const bool chosen = tab->getTag() == objectType_;
    tab->getChildByName("iconChoose")->setVisible(chosen);
    const WidgetRef title = tab->getChildByName("labelTitle");
    title->setVisible(true);
    title->setScale(chosen ? kChosenTabScale : kOtherTabScale);
  }
}

void RankPanel::refreshRangeTypeBtn() {
  for (const WidgetRef& range : ranges_) {
    range->loadTextureNormal(range->getTag() == rangeType_ ? kChosenRange : kOtherRange);
  }
}

void RankPanel::refreshGuildCell(int cellIndex) {
  const WidgetRef cell = guildList_->getCell(cellIndex);
  const RankPageData* stored = RankManager_getModule().getRankData(RankObjectType::Guild, rangeType_, getCurPage());
  const GuildRankPage* page = stored ? std::get_if<GuildRankPage>(stored) : nullptr;
  if (!cell || page == nullptr || cellIndex < 0 || cellIndex >= page->Len) return;
  const auto k = static_cast<size_t>(cellIndex);
  const CommonUITool& tools = CommonUITool_getModule();
  const bool local = rangeType_ == RankRangeType::Local;
  const WidgetRef row = cell->getChildByName("btnRank");
  // A row carries its place on the page: guild ids do not fit a widget's tag.
  row->setTag(cellIndex);
  row->setBtnBounced(false);
  tools.refreshGuildIconByGuildIconId(row->getChildByName("iconVexor"), entry(page->GuildIcon, k));
  row->getChildByName("labelVexorName")->setText(entry(page->GuildName, k));
  const WidgetRef joinRule = row->getChildByName("labelDec");
  // World pages carry no join rules, so both labels are hidden there and the column is not read.
  joinRule->setVisible(local);
  row->getChildByName("labelTips")->setVisible(local);
  if (local) joinRule->setText(tools.getGuildJoinTypeResume(entry(page->JoinType, k)));
  row->getChildByName("labelMembersNum")
      ->setText(std::to_string(entry(page->GuildMemberNum, k)) + "/" +
                std::to_string(GameXML::instance().getGuildPlayerNumMax()));
  row->getChildByName("frameCap")->getChildByName("labelCapNum")->setText(std::to_string(entry(page->GuildMedalCount, k)));
}

void RankPanel::refreshPlayerCell(int cellIndex, bool combat) {
  const int objectType = combat ? RankObjectType::Combat : RankObjectType::Player;
  WidgetRef cell = listOf(objectType)->getCell(cellIndex);
  const RankPageData* stored = RankManager_getModule().getRankData(objectType, rangeType_, getCurPage());
  if (!cell || stored == nullptr || cellIndex < 0 || cellIndex >= rowCount(*stored)) return;
  const auto i = static_cast<size_t>(cellIndex);
  const Msg_Player_Base_DB* record = nullptr;
  // World pages bring whole records, while local pages hold ids whose records sit in the shared
  // player cache. A page of any other kind leaves the record null and the row unchanged.
  if (const auto* records = std::get_if<std::vector<Msg_Player_Base_DB>>(stored)) {
    record = &(*records)[i];
  } else if (const auto* userIds = std::get_if<std::vector<int64_t>>(stored)) {
    record = PlayerBaseDBs_getModule().getPlayerBaseDB((*userIds)[i]);
  }
  if (record == nullptr) return;  // the row keeps what it showed

  const CommonUITool& tools = CommonUITool_getModule();
  // Places run on across pages: with, say, 10 rows a page, the third row of page 1 is 1 * 10 + 2 +
  // 1 = 13. This holds only while the pages before it are filled to MAX_RANK_PAGE_NUM.
  const int position = getCurPage() * MAX_RANK_PAGE_NUM + cellIndex + 1;
  const WidgetRef row = cell->getChildByName("btnRank");
  // A row carries its place on the page: user ids do not fit a widget's tag.
  row->setTag(cellIndex);
  row->setBtnBounced(false);
  const WidgetRef medal = row->getChildByName("iconRank");
  // Set in both directions, since filling the same cell for another page must also remove a medal.
  // The same range guards the array below: place 3 takes index 2, and place 4 would run past its
  // end.
  medal->setVisible(position >= 1 && position <= 3);
  if (position >= 1 && position <= 3) medal->loadTexture(kMedals[position - 1]);
  row->getChildByName("labelRank")->setText(std::to_string(position) + ".");

  const WidgetRef loneName = row->getChildByName("labelPlayerNameNoVexor");
  const WidgetRef withGuild = row->getChildByName("panelHaveVexor");
  const bool inGuild = !record->GuildName.empty();
  loneName->setVisible(!inGuild);
  withGuild->setVisible(inGuild);
  if (inGuild) {
    const WidgetRef name = withGuild->getChildByName("labelPlayerName");
    const WidgetRef guildName = withGuild->getChildByName("labelVexorName");
    name->setText(record->Name);
    name->disableOutline();
    tools.refreshGuildIconByGuildIconId(withGuild->getChildByName("iconVexor"), record->GuildIcon);
    guildName->setText(record->GuildName);
    guildName->disableOutline();
  } else {
    loneName->setText(record->Name);
    loneName->disableOutline();
  }
  const WidgetRef badge = row->getChildByName("frameLV");
  tools.refreshArenaIconByArenaLv(badge, record->ArenaLvl);
  badge->getChildByName("labelLV")->setText(std::to_string(record->Lvl));
  row->getChildByName("frameCap")
      ->getChildByName("labelCapNum")
      ->setText(std::to_string(combat ? static_cast<long long>(record->Combat) : record->Medal));
}

void RankPanel::page(const std::string& button) {
  const int current = getCurPage();
  // With 5 pages the last index is 4. An unknown count of -1 gives -2, so the two forward buttons
  // then do nothing.
  const int last = RankManager_getModule().getSumPage(objectType_, rangeType_) - 1;
  if (current < 0) return;  // the own page is still being asked for
  // onTouch sends the names it does not handle itself here, so a name that matches none of the
  // four buttons, or a move past either end, changes nothing.
  if (button == "btnReturnTop" && current > 0) {
    setCurPage(0);
  } else if (button == "btnReturn" && current > 0) {
    setCurPage(current - 1);
  } else if (button == "btnNext" && current < last) {
    setCurPage(current + 1);
  } else if (button == "btnNextDown" && current < last) {
    setCurPage(last);
  }
}

void RankPanel::openRow(const WidgetRef& row) {
  // Rows of the world lists and of the combat list open nothing. What remains is a page of user
  // ids or a guild page, the two kinds handled below.
  if (rangeType_ != RankRangeType::Local || objectType_ == RankObjectType::Combat) return;
  const RankPageData* stored = RankManager_getModule().getRankData(objectType_, rangeType_, getCurPage());
  const int index = row->getTag();
  // The tag dates from when the row was drawn, and the stored page may have been dropped or
  // replaced since, so the index is checked against the rows held now.
  if (stored == nullptr || index < 0 || index >= rowCount(*stored)) return;
  const auto i = static_cast<size_t>(index);
  if (const auto* userIds = std::get_if<std::vector<int64_t>>(stored)) {
    PlayerOperationPanel_getModule().showUserId(row, (*userIds)[i]);
  } else if (const auto* guilds = std::get_if<GuildRankPage>(stored)) {
    const int64_t guildId = entry(guilds->GuildID, i);
    // Zero is also what entry returns when the id column is too short, so there is no guild to
    // open.
    if (guildId == 0) return;
    GuildMainPanel& info = GuildMainPanel_getModule();
    info.setCurGuildId(guildId, GuildInfoBackPost::RankPanel);
    info.setEffectState(false);
    info.show(true);
    setRandInfoShow(false);
  }
}

void RankPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "btnTabAllPlayer" || name == "btnTabVexor" || name == "btnTabFriend") {
    setCurObjectType(widget->getTag());
  } else if (name == "btnOurCity" || name == "btnWorld") {
    setCurRangeType(widget->getTag());
  } else if (name == "btnGoOur") {
    // No page is kept under -1, so this leads to a request, and callRefresh then puts the answer's
    // page number in its place.
    setCurPage(RankManager::kPageOfOwnEntry);
  } else if (name == "btnRank") {
    openRow(widget);
  } else {
    page(name);
  }
}
