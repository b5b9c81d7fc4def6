/*
 * Builds the table of steps that takes a new player from the first screen to the named home city
 * and hands it to RoadSteps in the constructor. A step holds a name, a test for when it is due, an
 * act that returns a refusal or nothing, and optionally a test for when it is done. The tests read
 * the host's panels and battle afresh at each call, so the order of the table is the order of the
 * road.
 */
#include "apps/headless-client/TutorialRoad.h"

#include "host/headless/IslandTap.h"
#include "src/UI/Guide/FirstScreen.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/MapPanel.h"

namespace {

// These two are compared with chosenFirstScreen(), so they must match its texts to the letter.
const std::string kSkipChoice = "the tutorial-skip choice";
const std::string kFirstBattle = "the first story dungeon";
const std::string kNameField = "setNameSprite.setNameBGSprite.setNameTextField";

// The step names, which the log shows: the road keeps views of them.
constexpr std::string_view kBattleSteps[][3] = {
    {"the first battle: play the hand", "the first battle's settlement", "the map's text leads to the second battle"},
    {"the second battle: play the hand", "the second battle's settlement", "the map's text leads to the third battle"},
    {"the third battle: play the hand", "the third battle's settlement", ""},
};

}  // namespace

TutorialRoad::TutorialRoad(HeadlessHost& host, Log log)
    : RoadSteps("tutorial: ", std::move(log)), host_(host), battle_(host) {
  // The steps' lambdas capture this, so the road must stay where it was built: a copy's steps
  // would still act on the first object.
  setSteps(buildSteps());
}

void TutorialRoad::prepareHost() {
  // The island that the way home taps near the end of the road.
  host_.map().createIsland(MapPanel::kOwnCityWorld, 0, 0, false);
  battle_.scriptWin();
}

bool TutorialRoad::shown(const std::string& layout) const { return host_.panels().shown(layout); }

// The overlay can be up with its bubble hidden, so both are tested; the way home is due in just
// that state.
bool TutorialRoad::guideTells() const {
  const auto panel = host_.panels().find("GuidePanel");
  return panel && panel->isVisible() && panel->widget("dialogPanel")->isVisible();
}

// Adds three steps for battles 1 and 2 and two for battle 3. The number indexes kBattleSteps less
// one, so it must stay within 1 to 3.
void TutorialRoad::addBattle(std::vector<Step>& steps, int number) {
  const auto& names = kBattleSteps[number - 1];
  steps.push_back({names[0], [this] { return battle_.cardDue(); }, [this] { return battle_.playNextCard(); },
                   [this] { return host_.battle().ended(); }});
  steps.push_back({names[1], [this] { return shown("SettlementPanel"); },
                   [this] { return host_.tap("SettlementPanel", "panelSettlement.btnConfirm"); }, {}});
  // The third battle has an empty last name: no further battle follows it.
  if (names[2].empty()) return;
  // The texts are read one tap at a time; after the last the overlay enters the next battle.
  steps.push_back({names[2], [this] { return shown("MapPanel") && guideTells(); },
                   [this] { return host_.tap("GuidePanel", "dialogPanel"); },
                   [this] { return shown("BattleLoadingPanel"); }});
}

std::vector<TutorialRoad::Step> TutorialRoad::buildSteps() {
  std::vector<Step> steps = {
      // Only a phone in simplified Chinese is offered the skip; any other enters the first
      // battle at once.
      {"the first screen after loading: the tutorial-skip choice or the first battle",
       [] { return !chosenFirstScreen().empty(); },
       []() -> Refusal {
         if (chosenFirstScreen() == kSkipChoice || chosenFirstScreen() == kFirstBattle) return std::nullopt;
         return "the first screen is " + chosenFirstScreen() + ", not " + kSkipChoice + " or " + kFirstBattle;
       },
       {}},
      {"play the tutorial", [this] { return chosenFirstScreen() == kFirstBattle || shown("GuideTipsPanel"); },
       [this]() -> Refusal {
         // With the battle entered directly there is no choice to tap, so the step passes without
         // a touch.
         if (chosenFirstScreen() == kFirstBattle) return std::nullopt;
         return host_.tap("GuideTipsPanel", "tipsBg.btnGuide");
       },
       {}},
  };
  for (int battle = 1; battle <= 3; ++battle) addBattle(steps, battle);
  steps.push_back({"the way home: tap the own city's island",
                   [this] { return shown("MapPanel") && Guide_getModule().isVisible() && !guideTells(); },
                   [this] { return tapIsland(host_, MapPanel::kOwnCityWorld); }, {}});
  steps.push_back({"home: the naming's text", [this] { return shown("MainMenu") && guideTells(); },
                   [this] { return host_.tap("GuidePanel", "dialogPanel"); }, [this] { return shown("SetNamePanel"); }});
  steps.push_back({"type a name", [this] { return shown("SetNamePanel"); },
                   [this] { return host_.type("SetNamePanel", kNameField, std::string(kName)); }, {}});
  // Due at once, since the step before has typed into the same panel.
  steps.push_back({"choose it", [] { return true; },
                   [this] { return host_.tap("SetNamePanel", "setNameSprite.setNameButton"); }, {}});
  // Touches nothing: it ends the road only when the naming panel and the overlay are both gone.
  steps.push_back({"home, named", [this] { return !shown("SetNamePanel") && shown("MainMenu") && !Guide_getModule().isVisible(); },
                   [] { return Refusal{}; }, {}});
  return steps;
}
