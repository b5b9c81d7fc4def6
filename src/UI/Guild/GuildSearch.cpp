/*
 * Fills one list from two sources, chosen by whether foundGuild_ holds a record: the cached
 * ranking page curPage_, or a single guild found by name. In ranking mode onRefresh draws a cached
 * page or requests it and hides the list, and the rank model's answer leads back to onRefresh. A
 * found guild first has its members' summaries requested in batches, and its row is drawn when
 * they are in. While foundGuild_ is set, ranking answers and page buttons are ignored; the next
 * showing clears it.
 */
#include "src/UI/Guild/GuildSearch.h"

#include <algorithm>
#include <vector>

#include "host/CursorTextField.h"
#include "host/GameHost.h"
#include "host/GameXML.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Rank/RankManager.h"

CLIENT_MODULE(GuildSearch, GuildSearch::kPath);

namespace {
constexpr int kPlaceholderText = 50359;
constexpr const char* kRankAnswerHandler = "GuildSearch_NetCallback";
}

GuildSearch& GuildSearch_getModule() { return ModuleTable::instance().access<GuildSearch>(GuildSearch::kPath); }

bool GuildSearch::initialise() {
  panel_ = createChildPanel("GuildSearch");
  if (!panel_) return false;
  list_ = panel_->getQZChildByName("panelSearch.listViewVexor");
  pageBar_ = panel_->getQZChildByName("panelSearch.panelPage");
  pageLabel_ = panel_->getQZChildByName("panelSearch.panelPage.labelPageNum");
  list_->registerRefreshCellCallback("GuildSearch_RefreshCell");
  // The hint text is looked up for the Chinese language setting alone.
  const std::string placeholder = GameHost::instance().getLanguage() == E_Language_CN
                                      ? MapResumeManager::instance().getContent(kPlaceholderText)
                                      : std::string();
  nameInput_ = CursorTextField::instance().textFieldWithPlaceHolder(panel_->getQZChildByName("panelSearch.panelTop"),
                                                                    placeholder, "", kNameMaxChars);
  return true;
}

void GuildSearch::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("GuildSearch_RefreshPanel", [] { GuildSearch_getModule().onRefresh(); });
  // Counterpart of the sign-up in show: both must name the same handler, or ranking answers would
  // keep coming to a hidden tab.
  g.define<void()>("GuildSearch_RefreshByShowFalse", [] {
    RankManager_getModule().stopPassingOnAnswers(kRankAnswerHandler);
  });
  // The message itself is not read, because the rank model has already stored its page and
  // onRankAnswer looks there.
  g.define<void(int, const Message&)>(kRankAnswerHandler, [](int, const Message&) {
    GuildSearch_getModule().onRankAnswer();
  });
  g.define<void(int)>("GuildSearch_RefreshCell", [](int cell) { GuildSearch_getModule().refreshCell(cell); });
  g.define<void(WidgetRef, int)>("GuildSearch_TouchCallback", [](WidgetRef widget, int eventType) {
    GuildSearch_getModule().onTouch(widget, eventType);
  });
}

void GuildSearch::show(bool visible) {
  if (visible) {
    // The old pages, the found guild and the last name are dropped before the panel is shown, so a
    // refresh of the new showing starts in ranking mode and asks the server again. curPage_ is
    // kept.
    RankManager_getModule().delLocalGuildRank();
    foundGuild_.reset();
    lastSearchedName_.clear();
    RankManager_getModule().passOnAnswers(kRankAnswerHandler);
  }
  panel_->show(visible);
}

void GuildSearch::onRefresh() {
  RankManager& ranks = RankManager_getModule();
  // The first pass for a page usually misses the cache and sends the request; the answer calls
  // this method again, which then finds the page and shows the list.
  if (const GuildRankPage* cached = ranks.getLocalGuildRank(curPage_)) {
    list_->setCellNums(cached->Len);
    pageBar_->setVisible(true);
    list_->setVisible(true);
  } else {
    ranks.requestGuildRank(curPage_, [](int page) { GuildSearch_getModule().respCallFunc(page); });
    list_->setVisible(false);
    // With a known page count the bar stays up during loading, so the player can go on turning
    // pages.
    if (ranks.getLocalGuildRankPageSum() == RankManager::kPageCountUnknown) pageBar_->setVisible(false);
  }
  refreshPageShow();
}

void GuildSearch::respCallFunc(int page) {
  // The answer may arrive after the tab was hidden, a search succeeded or the player turned to
  // another page; drawing it then would disturb what is shown.
  if (!isShow() || foundGuild_ || page != curPage_) return;
  onRefresh();
}

void GuildSearch::onRankAnswer() {
  // The rank model runs one continuation for the next page it stores, whichever page that is;
  // a page asked for earlier can take it, so the page shown is also caught here.
  if (!isShow() || foundGuild_ || list_->isVisible()) return;
  // The cache is checked first because onRefresh would send another request for a page that is
  // still missing.
  if (RankManager_getModule().getLocalGuildRank(curPage_) != nullptr) onRefresh();
}

void GuildSearch::setCurPage(int page) {
  curPage_ = page;
  onRefresh();
}

void GuildSearch::refreshPageShow() {
  if (foundGuild_) {
    pageLabel_->setText("1/1");
    return;
  }
  // curPage_ counts from 0 and the label from 1: page 0 of 12 reads "1/12".
  pageLabel_->setText(std::to_string(curPage_ + 1) + "/" +
                      std::to_string(RankManager_getModule().getLocalGuildRankPageSum()));
}

void GuildSearch::respSearchGuildInfo(const Msg_Guild_DB& record) {
  // Setting the record first switches the tab to found-guild mode, so a ranking answer arriving
  // during the loading below is ignored.
  foundGuild_ = record;
  const std::vector<int64_t>& members = record.Member_UserID;
  const size_t chunk = MAX_MSG_PLAYER_BASE_INFO;
  // Rounds up, so a partly filled batch counts: if chunk were 10, 25 members would give (25 + 9) /
  // 10 = 3 batches and no members 0.
  const size_t batches = (members.size() + chunk - 1) / chunk;
  pageBar_->setVisible(true);
  list_->setVisible(true);
  // Without members there is no request whose answer could trigger the drawing, so it is done at
  // once.
  if (batches == 0) {
    refreshSearchGuildInfo();
    return;
  }
  PlayerBaseDBs& summaries = PlayerBaseDBs_getModule();
  // The number of batches and the continuation are set before the first request goes out, so that
  // the answers are counted against the right total.
  summaries.setSendLenSum(static_cast<int>(batches), [] { GuildSearch_getModule().refreshSearchGuildInfo(); });
  for (size_t first = 0; first < members.size(); first += chunk) {
    // Every batch names a full set of ids, 0 past the last member.
    std::vector<int64_t> batch(chunk, 0);
    // The end is capped at the member count: with a chunk of 10 and 25 members the last batch
    // copies entries 20 to 24 and keeps five zeros.
    std::copy(members.begin() + static_cast<std::ptrdiff_t>(first),
              members.begin() + static_cast<std::ptrdiff_t>(std::min(first + chunk, members.size())), batch.begin());
    summaries.requestPlayerDBs(batch);
  }
}

void GuildSearch::refreshSearchGuildInfo() {
  // A new showing may have cleared the record while the summaries were loading.
  if (!foundGuild_) return;
  refreshPageShow();
  list_->setCellNums(1);
}

void GuildSearch::refreshCell(int cellIndex) {
  WidgetRef row = list_->getCell(cellIndex)->getChildByName("btnRank");
  row->setBtnBounced(false);
  if (foundGuild_) {
    refreshSearchGuildCell(row);
  } else {
    refreshRankGuildCell(row, cellIndex);
  }
}

void GuildSearch::drawRow(const WidgetRef& row, uint32_t icon, const std::string& name, int joinType,
                          long long members, long long medals) {
  const CommonUITool& tools = CommonUITool_getModule();
  row->registerTouchCallback("GuildSearch_TouchCallback");
  tools.refreshGuildIconByGuildIconId(row->getChildByName("iconVexor"), icon);
  row->getChildByName("labelVexorName")->setText(name);
  row->getChildByName("labelDec")->setText(tools.getGuildJoinTypeResume(joinType));
  row->getChildByName("labelMembersNum")
      ->setText(std::to_string(members) + "/" + std::to_string(GameXML::instance().getGuildPlayerNumMax()));
  row->getChildByName("frameCap")->getChildByName("labelCapNum")->setText(std::to_string(medals));
}

void GuildSearch::refreshRankGuildCell(const WidgetRef& row, int cellIndex) {
  const GuildRankPage* page = RankManager_getModule().getLocalGuildRank(curPage_);
  // A row may be asked for when its page is not cached or has fewer guilds; it is then left as it
  // is.
  if (page == nullptr || cellIndex < 0 || cellIndex >= page->Len) return;
  const auto i = static_cast<size_t>(cellIndex);
  // Rows carry their place on the page: guild ids do not fit a widget's tag.
  row->setTag(cellIndex);
  drawRow(row, page->GuildIcon[i], page->GuildName[i], page->JoinType[i], page->GuildMemberNum[i],
          page->GuildMedalCount[i]);
}

void GuildSearch::refreshSearchGuildCell(const WidgetRef& row) {
  // Needs foundGuild_ to be set, which refreshCell has checked.
  const Msg_Guild_DB& guild = *foundGuild_;
  row->setTag(0);
  drawRow(row, guild.GuildIcon, guild.Name, guild.JoinType, static_cast<long long>(guild.Member_UserID.size()),
          CommonUITool_getModule().getGuildMedalAndGivingByMembers(guild).medals);
}

void GuildSearch::search() {
  const std::string name = nameInput_->getText();  // what the player typed
  // Repeated presses with the same name send one request per showing; another name in between
  // allows it again.
  if (!name.empty() && name == lastSearchedName_) return;
  lastSearchedName_ = name;
  GuildManager_getModule().requestSearchGuild(name);
}

void GuildSearch::page(const std::string& button) {
  if (foundGuild_) return;
  // Pages count from 0, so with 12 pages last is 11: "btnNext" on page 10 leads to 11 and does
  // nothing there.
  const int last = RankManager_getModule().getLocalGuildRankPageSum() - 1;
  if (button == "btnReturn" && curPage_ > 0) {
    setCurPage(curPage_ - 1);
  } else if (button == "btnReturnTop" && curPage_ > 0) {
    setCurPage(0);
  } else if (button == "btnNext" && curPage_ < last) {
    setCurPage(curPage_ + 1);
  } else if (button == "btnNextDown" && curPage_ < last) {
    setCurPage(last);
  }
}

void GuildSearch::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnRank") {
    int64_t guildId = 0;
    if (foundGuild_) {
      guildId = foundGuild_->ID;
    } else if (const GuildRankPage* page = RankManager_getModule().getLocalGuildRank(curPage_)) {
      const int row = widget->getTag();
      // The tag is the row's place on the page, checked against the page cached now, which may be
      // shorter than the one the row was drawn from.
      if (row >= 0 && row < page->Len) guildId = page->GuildID[static_cast<size_t>(row)];
    }
    if (guildId == 0) return;
    // The guild and the way back are set before the child opens, so it opens on the chosen guild.
    GuildMainPanel_getModule().setCurGuildId(guildId, GuildInfoBackPost::GuildSearch);
    GuildBGPanel_getModule().openChildPanel(GuildMainPanel::kPath);
  } else if (name == "btnSearch") {
    search();
  } else {
    // page ignores names it does not know, so other widgets may share this callback.
    page(name);
  }
}
