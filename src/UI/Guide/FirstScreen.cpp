/*
 * Turns the state of the tutorial modules into a short phrase naming the first screen after
 * loading. chosenFirstScreen looks at the skip choice, then at the route GuideManager recorded
 * and, for the home screen, at whether the main menu is shown.
 */
#include "src/UI/Guide/FirstScreen.h"

#include "src/Runtime/ModuleTable.h"
#include "src/UI/Guide/GuideSkipPanel.h"
#include "src/UI/MainMenu.h"

const char* firstScreenName(GuideManager::FirstScreen screen) {
  switch (screen) {
    case GuideManager::FirstScreen::StoryDungeon: return "the first story dungeon";
    case GuideManager::FirstScreen::WorldMap: return "the world map";
    case GuideManager::FirstScreen::Home: return "the home screen";
    case GuideManager::FirstScreen::None: break;
  }
  return "none";
}

std::string chosenFirstScreen() {
  ModuleTable& modules = ModuleTable::instance();
  // isLoaded is asked before record, so a log line cannot load a module. A visible skip choice
  // wins over any recorded route.
  if (modules.isLoaded("src/UI/Guide/GuideSkipPanel") &&
      modules.record<GuideSkip>("src/UI/Guide/GuideSkipPanel").isVisible()) {
    return "the tutorial-skip choice";
  }
  if (!modules.isLoaded("src/UI/Guide/GuideManager")) return {};
  const GuideManager::FirstScreen screen = modules.record<GuideManager>("src/UI/Guide/GuideManager").firstScreen;
  if (screen == GuideManager::FirstScreen::None) return {};
  // The home screen counts once the HUD is up.
  if (screen == GuideManager::FirstScreen::Home &&
      !(modules.isLoaded("src/UI/MainMenu") && modules.record<MainMenu>("src/UI/MainMenu").isShown())) {
    return {};
  }
  return firstScreenName(screen);
}
