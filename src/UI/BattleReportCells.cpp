// The report cells of the battle report screen and the card cells of their decks.

#include <string>

#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/Texts.h"
#include "host/Xml.h"
#include "src/CommonUITool.h"
#include "src/ServerCalendar.h"
#include "src/UI/BattleReport.h"
#include "src/UI/BattleReportPanel.h"
#include "src/UI/CardInfoRefresh.h"

namespace {

// These two names must match the globals that BattleReportPanel::defineGlobals registers, because
// the widgets find their handlers by name.
constexpr const char* kButtonCallback = "BattleReportPanel_ButtonCallback";
constexpr const char* kCardCellCallback = "BattleReportPanel_RefreshCardCell";
constexpr const char* kSideChosen = "ui/new_ui/button/btn_10.png";
constexpr const char* kSideNotChosen = "ui/new_ui/button/btn_9.png";
constexpr int kWonText = 50628;
constexpr int kLostText = 50629;
constexpr int kDrawText = 50290;
constexpr int kReplayGoneText = 55179;
constexpr int kJustNowText = 55137;
constexpr int kAgoText = 50302;

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

// The fields of the side a report shows.
struct SideView {
  // The names are views into the report's own strings, so a SideView must not outlive the report
  // it was made from.
  std::string_view name;
  int medal, lvl;
  int64_t guildId;
  uint32_t guildIcon;
  std::string_view guildName;
  int heroId, heroLvl;
};

// The values are listed in the order of SideView's fields. Medal and level are both plain ints, so
// swapping them would still compile and show the wrong numbers.
SideView shownSide(const BattleReportPanel::Report& r) {
  if (r.DataType == E_SrcData) {
    return {r.SrcName, r.SrcMedal, r.SrcLvl, r.SrcGuild_ID, r.SrcGuild_Icon, r.SrcGuild_Name, r.SrcHeroID, r.SrcHeroLvl};
  }
  return {r.DestName, r.DestMedal, r.DestLvl, r.DestGuild_ID, r.DestGuild_Icon, r.DestGuild_Name, r.DestHeroID,
          r.DestHeroLvl};
}

// How long ago the battle was fought, or that its replay is gone.
std::string ageText(const BattleReportPanel::Report& report) {
  if (BattleEngine::instance().getCanReadReplayResult(report.ID) != BattleReportPanel::kReplayReadable) {
    return text(kReplayGoneText);
  }
  const int64_t age = shownSeconds(secondsSince(report.Time));
  // Below one minute no number is shown. From there on the division drops the seconds, so an age
  // of 3725 becomes 3720 before it is turned into text.
  if (age < 60) return text(kJustNowText);
  const std::string gap = GameHost::instance().getLanguage() == E_Language_Per ? " " : "";
  return NativeTools::instance().converTimeToString2(age / 60 * 60, false) + gap + text(kAgoText);
}

void paintResult(const WidgetRef& results, const BattleReportPanel::Report& report) {
  const WidgetRef button = results->getChildByName("btnResult");
  const WidgetRef frame = results->getChildByName("imageViewResult");
  const std::string medal = std::to_string(report.SrcObtainMedal);
  // The plus sign is added by hand for a win or a draw: 30 gives "+30". A loss replaces it below
  // with the bare number, so -12 stays "-12".
  std::string label, score = "+" + medal;
  if (report.WinFlag == 1) {
    label = text(kWonText);
    frame->loadTexture("ui/new_ui/frame/frame_log_win.png");
    button->loadTextureNormal("ui/new_ui/button/btn_log_win.png");
  } else if (report.WinFlag == 0) {
    label = text(kLostText);
    score = medal;  // negative already
    frame->loadTexture("ui/new_ui/frame/frame_log_lose.png");
    button->loadTextureNormal("ui/new_ui/button/btn_log_lose.png");
  } else {
    label = text(kDrawText);
  }
  button->getChildByName("resultsBMFont")->setText(label);
  results->getChildByName("scoreBMFont")->setText(score);
  results->getChildByName("timeText")->setText(ageText(report));
}

}  // namespace

// Runs as the list's cell callback and again from onButton after the side was switched, so it sets
// everything that depends on the side each time.
void BattleReportPanel::refreshCell(int index) {
  const Report* report = reportAt(index);
  const WidgetRef cell = list_->getCell(index);
  if (report == nullptr || !cell) return;
  // A card cell callback gets only the card's index. refreshCardCell takes the report from this
  // field, so it has to be set before the card list is filled at the end.
  curDataIndex_ = index;
  const WidgetRef bg = cell->getChildByName("BGImageView");
  bg->getChildByName("touchLayout")->setTag(index);
  const WidgetRef play = bg->getChildByName("playDataLayout");
  play->setTag(index);
  const WidgetRef own = play->getChildByName("btnMy"), other = play->getChildByName("btnOther");
  for (const WidgetRef& button : {own, other}) {
    button->setTag(index);
    button->registerTouchCallback(kButtonCallback);
  }
  const WidgetRef cards = play->getChildByName("listViewCard");
  // The list carries the report's index plus one, which cardListReport takes off again: report 0
  // has tag 1.
  cards->setTag(index + 1);
  cards->registerRefreshCellCallback(kCardCellCallback);

  const bool ownShown = report->DataType == E_SrcData;
  own->loadTextureNormal(ownShown ? kSideChosen : kSideNotChosen);
  other->loadTextureNormal(ownShown ? kSideNotChosen : kSideChosen);

  const SideView side = shownSide(*report);
  const WidgetRef info = play->getChildByName("imagePlayInfo");
  info->getChildByName("myNameText")->setText(std::string(side.name));
  info->getChildByName("imagePlayLv")->getChildByName("lebelLV")->setText(std::to_string(side.lvl));
  play->getChildByName("imageHonor")->getChildByName("myHonorBMFont")->setText(std::to_string(side.medal));
  const WidgetRef guild = play->getChildByName("imageGuildInfo");
  // Both a name and a non-zero id are needed, otherwise the whole guild block is hidden.
  const bool inGuild = !side.guildName.empty() && side.guildId != 0;
  guild->setVisible(inGuild);
  if (inGuild) {
    CommonUITool_getModule().refreshGuildIconByGuildIconId(guild->getChildByName("myGuildImageView"), side.guildIcon);
    const WidgetRef guildName = guild->getChildByName("myGuildText");
    guildName->setText(std::string(side.guildName));
    guildName->disableOutline();
  }

  const WidgetRef heroButton = play->getChildByName("btnHero");
  const bool withHero = side.heroId > 0;
  heroButton->setVisible(withHero);
  play->getChildByName("imageBGHero")->setVisible(withHero);
  // Both branches set position and size, because one cell can go from a side with a hero to one
  // without. With a hero the card list moves right and gets narrower to leave room for the button.
  if (withHero) {
    cards->setPosition(106, 7);
    cards->setContentSize({458, 104});
    CardInfoRefresh_getModule().refreshCardInfo(E_CardType_Hero, side.heroId, heroButton, false, side.heroLvl);
    // Id and level share one tag: hero 12 at level 35 gives 12035, which onButton splits with /
    // 1000 and % 1000. This holds while levels stay below 1000.
    heroButton->setTag(side.heroId * 1000 + side.heroLvl);
  } else {
    cards->setPosition(23, 7);
    cards->setContentSize({537, 104});
  }

  const WidgetRef results = bg->getChildByName("ResultsDataLayout");
  paintResult(results, *report);
  results->getChildByName("btnResult")->setTag(index);

  // Comes last because setting the count may draw the card cells at once, and these need the
  // current report index, the callback and the chosen side.
  cards->setCellNums(static_cast<int>(report->shownDeck().size()));
}

// Draws one card of the report that refreshCell or a touch made current. It takes the deck of the
// side shown, so the index is checked against that deck's length.
void BattleReportPanel::refreshCardCell(int index) {
  const Report* report = reportAt(curDataIndex_);
  const WidgetRef cell = list_->getCell(curDataIndex_);
  if (report == nullptr || !cell) return;
  const auto& deck = report->shownDeck();
  if (index < 0 || static_cast<size_t>(index) >= deck.size()) return;
  const WidgetRef cardCell =
      cell->getChildByName("BGImageView")->getChildByName("playDataLayout")->getChildByName("listViewCard")->getCell(index);
  if (!cardCell) return;
  const FoldedDeckCard& card = deck[static_cast<size_t>(index)];
  const WidgetRef button = cardCell->getChildByName("btnCard");
  CardInfoRefresh_getModule().refreshCardInfo(card.CardType, card.CardId, button, false, card.CardLvl, 0,
                                              card.FormationNum);
  button->setBtnBounced(false);
  // Counted from one, so the first card has tag 1. onButton refuses tags below 1 and subtracts one
  // to get back to the deck index.
  button->setTag(index + 1);
  button->registerTouchCallback(kButtonCallback);
}
