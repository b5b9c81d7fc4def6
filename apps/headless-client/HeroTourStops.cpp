/*
 * Builds the tour's stops at the hero altar from the player's state at the moment heroStops is
 * called: which hero is dead, which is for sale, which talent is locked. Each builder picks its
 * hero by id then, and returns nothing if no hero fits. What moves while the tour runs is read
 * later, in lambdas: the row a hero stands in, the toasts given, the hero's level. These lambdas
 * hold a reference to the host, which must outlive the stops. An action made through toasted
 * counts as done when both its toast and its change in the player's data are seen.
 */
#include "apps/headless-client/HeroTourStops.h"

#include <memory>
#include <optional>
#include <string>

#include "apps/headless-client/TourSteps.h"
#include "host/HostConstants.h"
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/UI/CardManager/CardManager.h"

using namespace tour;

namespace {

constexpr const char* kHeroList = "ChooseHeroPanel";
constexpr const char* kHeroRows = "panelChooseHero.listViewHero";
constexpr const char* kTalents = "HeroTalentPanel";
constexpr const char* kSkills = "LorderPanel";
// The second press of a purchase, a talent unlock and a talent raise, which ask for their cost to
// be confirmed; the skill raise has no such step.
const Press kCostConfirmed{"PopupWindowPanel", "determineButton"};
// Ids of the client's texts. A toast is recognised by comparing its words with the text looked up
// under the id, so these must be the ids the client itself shows.
constexpr int kRevivedText = 55067, kBoughtText = 30133, kTalentUnlockedText = 55034, kTalentRaisedText = 55048,
              kSkillRaisedText = 30173;

// Looked up anew at each call, so a check sees the hero as it is by then. The checks use the
// result without a null test and so ask for owned heroes: bought tests ownership before it reads
// the level.
std::shared_ptr<const NativeHero> hero(int heroId) { return NativeHeroManager::instance().getHero(heroId); }

// The hero list's row of a hero, found when pressed: the list is sorted again as heroes change.
Press onRowOf(HeadlessHost& host, int heroId, std::string widget) {
  // The widget path stays empty and the last member works it out. For a hero in row 2 and the
  // widget "btnBuy" it gives "panelChooseHero.listViewHero.cell[2].heroButton.btnBuy"; while the
  // list is not up, or has no row for the hero, it gives nothing.
  return {kHeroList, "", 0, std::nullopt, [&host, heroId, widget = std::move(widget)]() -> std::optional<std::string> {
            const auto list = host.panels().find(kHeroList);
            if (!list || !list->exists(kHeroRows)) return std::nullopt;
            for (int row = 0; row < list->widget(kHeroRows)->getCellNums(); ++row) {
              const std::string cell = std::string(kHeroRows) + ".cell[" + std::to_string(row) + "].heroButton.";
              // A row is known by the tag of its portrait, which is compared with the hero id. A
              // cell without a portrait is passed over.
              if (list->exists(cell + "imageViewHero") && list->widget(cell + "imageViewHero")->getTag() == heroId) {
                return cell + widget;
              }
            }
            return std::nullopt;
          }};
}

// A change that shows as a toast of `textId` given after the action was taken, once `holds`
// says what else changed.
struct ToastAfter {
  // Shared, because before writes the count and change reads it later, each from its own copy of
  // the pointer, when this object may be gone.
  std::shared_ptr<size_t> toastsBefore = std::make_shared<size_t>(0);
  std::function<void()> before(HeadlessHost& host) const {
    return [&host, count = toastsBefore] { *count = host.toasts().toasts.size(); };
  }
  Change change(HeadlessHost& host, int textId, std::function<std::optional<std::string>()> holds) const {
    return [&host, textId, holds = std::move(holds), count = toastsBefore]() -> std::optional<std::string> {
      const auto& toasts = host.toasts().toasts;
      const std::string wanted = MapResumeManager::instance().getContent(textId);
      bool shown = false;
      // Starts at the count taken before the action, so that an older toast with the same words
      // does not pass for this one. With 3 toasts before, the search begins at index 3. This
      // relies on the toast list not being shortened in between.
      for (size_t i = *count; i < toasts.size(); ++i) shown = shown || toasts[i].text == wanted;
      if (!shown) return std::nullopt;
      // Asked after the toast was found. An empty answer means the change has not happened yet, so
      // a toast that comes ahead of the data does not end the wait.
      const auto seen = holds();
      if (!seen) return std::nullopt;
      return "toast " + std::to_string(textId) + ", " + *seen;
    };
  }
};

// `taken`, its change a toast of `textId` given after it was taken, once `holds` says what else
// changed.
ScreenTour::Action toasted(HeadlessHost& host, ScreenTour::Action taken, int textId,
                           std::function<std::optional<std::string>()> holds) {
  const ToastAfter toast;
  // Replaces the change the action came with, which is why callers here pass an empty one.
  taken.changed = toast.change(host, textId, std::move(holds));
  taken.before = toast.before(host);
  return taken;
}

// The common start of the hero list's stops: tap the altar, then its menu's hero button. The
// action is left for the caller to fill in, and talents goes on from here to deeper screens.
Stop onHeroList(int altar, std::string screen) {
  return Stop{std::move(screen),
              {building(altar), {"MainPanel", std::string(kMenu) + "heroButton"}},
              kHeroList,
              {},
              {kHeroList, "panelChooseHero.closeHeroButton"}};
}

// The heroes of the hero list's order that the player does not own and that are cards, whose
// unlock conditions hold (`unlocked`) or not.
std::optional<int> heroForSale(bool unlocked) {
  CardManager& cards = CardManager_getModule();
  // The card order counts from 1, so the last index is the number of hero cards itself.
  for (int index = 1; index <= cards.getHeroCardNums(); ++index) {
    const int id = cards.getHeroCardIdByIndex(index).id;
    const StaticRecordPtr record = StaticDataManager::instance().getHeroInfo(id);
    if (!record || record->getInt("isCard") != 1 || NativeHeroManager::instance().isHeroOwned(id)) continue;
    if (cards.isCardUnlockByRule(E_CardType_Hero, id) == unlocked) return id;
  }
  return std::nullopt;
}

// Takes the first owned hero that is still dead and none after it, so there is at most one such
// stop.
std::optional<Stop> revived(HeadlessHost& host, int altar) {
  NativeHeroManager& heroes = NativeHeroManager::instance();
  for (int index = 0; index < heroes.getOwnedHeroNums(); ++index) {
    const auto dead = heroes.getHeroInfoByIndex(index);
    // A hero is dead while its revive time lies ahead of the server's time; with both at 500 it is
    // already alive and is skipped.
    if (!dead || dead->getReviveTime() <= NativePlayer::instance().getServerTime()) continue;
    const int id = dead->getHeroId();
    Stop stop = onHeroList(altar, "hero list: revive a dead hero");
    stop.action = toasted(host, action<Msg_Request_HeroReviveTimeImm, Msg_Resp_HeroReviveTimeImm>({onRowOf(host, id, "panelDie.btnSpeedDie"), {"ConfirmPanel", "confirmButton"}}, {}),
        kRevivedText,
        [&host, id]() -> std::optional<std::string> {
          // The row is located again because the revival may have moved the hero in the list.
          // Three things must hold: the revive time is no longer ahead, the row is found, and its
          // pick button is visible.
          const auto pick = onRowOf(host, id, "btnGoBattle").locate();
          const auto list = host.panels().find(kHeroList);
          if (hero(id)->getReviveTime() > NativePlayer::instance().getServerTime() || !pick || !list ||
              !list->widget(*pick)->isVisible()) {
            return std::nullopt;
          }
          return "hero " + std::to_string(id) + " alive with its pick button";
        });
    return stop;
  }
  return std::nullopt;
}

std::optional<Stop> bought(HeadlessHost& host, int altar, bool atOnce) {
  // A plain purchase needs a hero whose conditions hold, a purchase at once one whose conditions
  // do not. As the two ask for opposite answers, the two stops never pick the same hero when built
  // together.
  const std::optional<int> id = heroForSale(!atOnce);
  if (!id) return std::nullopt;
  Stop stop = onHeroList(altar, atOnce ? "hero list: buy a hero at once" : "hero list: buy a hero");
  std::vector<Press> presses = {onRowOf(host, *id, "btnBuy"), kCostConfirmed};
  auto owned = [id = *id]() -> std::optional<std::string> {
    if (!NativeHeroManager::instance().isHeroOwned(id)) return std::nullopt;
    return "hero " + std::to_string(id) + " owned at level " + std::to_string(hero(id)->getLevel());
  };
  // Both purchases press the same buttons; what differs is the pair of messages expected, which
  // follows from the hero's conditions.
  stop.action = toasted(host,
                        atOnce ? action<Msg_Request_HeroUnlockImm, Msg_Resp_HeroUnlockImm>(std::move(presses), {})
                               : action<Msg_Request_HeroUnlock, Msg_Resp_HeroUnlock>(std::move(presses), {}),
                        kBoughtText, owned);
  return stop;
}

// The first owned hero whose first talent is still locked and whose level lets it rise once
// unlocked: the talent is unlocked, then raised.
std::vector<Stop> talents(HeadlessHost& host, int altar) {
  NativeHeroManager& heroes = NativeHeroManager::instance();
  for (int index = 0; index < heroes.getOwnedHeroNums(); ++index) {
    const auto owned = heroes.getHeroInfoByIndex(index);
    const StaticRecordPtr record = owned ? StaticDataManager::instance().getHeroInfo(owned->getHeroId()) : nullptr;
    const auto ids = record ? record->getList("talentID") : nullptr;
    // Talent level 0 means locked. The unlock takes it to 1 and the raise to 2, so a hero below
    // level 2 is passed over; so is one whose first talent id is 0.
    if (!ids || ids->getSize() == 0 || ids->numberAt(0) == 0 || owned->getTalentLvl(0) != 0 || owned->getLevel() < 2) {
      continue;
    }
    const int id = owned->getHeroId();
    // Extends the hero list's stop by two presses, through the hero's detail to its talents. The
    // layout and the close button are replaced, since the talent panel is now the screen on top.
    auto stopAt = [&](std::string screen) {
      Stop stop = onHeroList(altar, std::move(screen));
      stop.presses.push_back(onRowOf(host, id, "imageViewHero"));
      stop.presses.push_back({"HeroInfoPanel", "panelHeroInfo.btnTalent"});
      stop.layout = kTalents;
      stop.lists = {unchecked("panelTalent.talentListView")};
      stop.close = {kTalents, "panelTalent.closeButton"};
      // The panels left open underneath, listed from the top down: first the detail, then the list
      // it was opened from.
      stop.alsoClose = {{"HeroInfoPanel", "closeButton"}, {kHeroList, "panelChooseHero.closeHeroButton"}};
      return stop;
    };
    auto atLevel = [id](int level) {
      return [id, level]() -> std::optional<std::string> {
        if (hero(id)->getTalentLvl(0) != level) return std::nullopt;
        return "hero " + std::to_string(id) + "'s first talent at level " + std::to_string(level);
      };
    };
    // The same button unlocks a locked talent and raises an unlocked one, so both stops share
    // these presses and differ in the message expected. The unlock must therefore run first.
    const std::vector<Press> presses = {{kTalents, "panelTalent.talentListView.cell[0].btnUp"}, kCostConfirmed};
    Stop unlocked = stopAt("hero talents: unlock a talent");
    unlocked.action = toasted(host, action<Msg_Request_HeroTalentUnlock, Msg_Resp_HeroTalentUnlock>(presses, {}),
                              kTalentUnlockedText, atLevel(1));
    Stop raised = stopAt("hero talents: raise a talent");
    raised.action = toasted(host, action<Msg_Request_HeroTalentUpgrade, Msg_Resp_HeroTalentUpgrade>(presses, {}),
                            kTalentRaisedText, atLevel(2));
    return {unlocked, raised};
  }
  return {};
}

// The hero skills open on the first owned hero and its active skill.
std::optional<Stop> skillRaised(HeadlessHost& host, int altar) {
  const auto first = NativeHeroManager::instance().getHeroInfoByIndex(0);
  const StaticRecordPtr record = first ? StaticDataManager::instance().getHeroInfo(first->getHeroId()) : nullptr;
  if (!record || record->getInt("initiativeSklID") <= 0) return std::nullopt;
  const int id = first->getHeroId(), skill = static_cast<int>(record->getInt("initiativeSklID"));
  // Read when the stop is built and compared after the action: from level 3 the check waits for
  // exactly 4. Another raise of this skill in between would make it fail.
  const int level = first->getSkillLevel(skill);
  Stop stop{"hero skills: raise a skill",
            {building(altar), {"MainPanel", std::string(kMenu) + "altarButton"}},
            kSkills,
            {},
            {kSkills, "closeButton"}};
  // The skill request is a host record, which names no table of the client's.
  ScreenTour::Action raise{"MSG_REQUEST_HERO_SKILLUP", _MSG_REQUEST_HERO_SKILLUP, "MSG_RESP_HERO_SKILLUP",
                           _MSG_RESP_HERO_SKILLUP, {{kSkills, "lorderLayout.skillBGSprite.lorderButton"}}, {}};
  stop.action = toasted(host, std::move(raise), kSkillRaisedText,
      [&host, id, skill, level]() -> std::optional<std::string> {
        // The new level alone is not enough: the panel must also show a cost, which goes into the
        // report.
        const auto cost = shownText(host, kSkills, "lorderLayout.skillBGSprite.consumBGSprite.consumNumTextBMFont");
        if (hero(id)->getSkillLevel(skill) != level + 1 || !cost) return std::nullopt;
        return "skill " + std::to_string(skill) + " at level " + std::to_string(level + 1) + ", next costs " + *cost;
      });
  return stop;
}

}  // namespace

// The stops' order matters within the talent pair. Heroes are all picked here, before any stop
// runs, so a hero bought by an earlier stop is not considered for the talents.
std::vector<ScreenTour::Stop> heroStops(HeadlessHost& host) {
  std::vector<Stop> stops;
  for (const auto& [id, entry] : host.buildings().buildings) {
    if (entry.type != BuildingType::heroAltar) continue;
    if (auto stop = revived(host, id)) stops.push_back(std::move(*stop));
    for (bool atOnce : {false, true}) {
      if (auto stop = bought(host, id, atOnce)) stops.push_back(std::move(*stop));
    }
    for (Stop& stop : talents(host, id)) stops.push_back(std::move(stop));
    if (auto stop = skillRaised(host, id)) stops.push_back(std::move(*stop));
    // One altar is enough: the stops are built for the first one met, and a city without an altar
    // gives an empty list.
    break;
  }
  return stops;
}
