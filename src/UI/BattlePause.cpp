/*
 * Runs the pause box of a battle: it halts the game, switches music and sound, and then continues
 * or leaves the battle. initialise builds the panel and ties its buttons by callback name to
 * onButton. refreshPanel draws both switches from the AudioEngine and pauses the Director, and
 * onButton resumes it before hiding the panel, so the two must stay paired. Leaving a replay opens
 * the menu and report panels, while leaving a battle makes the engine end it.
 */
#include "src/UI/BattlePause.h"

#include <string>

#include "host/BattleEngine.h"
#include "host/Engine.h"
#include "host/Globals.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/Enum.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/BattleReportPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"

CLIENT_MODULE(BattlePause, "src/UI/BattlePause");

namespace {

constexpr int kTextOn = 50279, kTextOff = 50280;
constexpr const char* kOnImage = "ui/new_ui/button/btn_4.png";
constexpr const char* kOffImage = "ui/new_ui/button/btn_3.png";
constexpr const char* kButtons[] = {"btnMusic", "btnSound", "btnGameOn", "btnGameOff", "btnClose"};

}  // namespace

BattlePause& BattlePause_getModule() {
  // The path must be the one given to CLIENT_MODULE above.
  return ModuleTable::instance().access<BattlePause>("src/UI/BattlePause");
}

void BattlePause::defineGlobals() {
  globals().define<void()>("BattlePause_RefreshPanel", [] { BattlePause_getModule().refreshPanel(); });
  globals().define<void(WidgetRef, int)>("BattlePause_ButtonCallback", [](WidgetRef button, int event) {
    BattlePause_getModule().onButton(button, event);
  });
  globals().define<void(WidgetRef, int)>("BattlePause_TouchCallback", [](WidgetRef, int) {});
}

bool BattlePause::initialise() {
  BattlePauseObject = PanelsManager::instance().createPanel("BattlePause", false);
  if (!BattlePauseObject) return true;  // the host reports the missing layout
  BattlePauseObject->setMaskEnable(false);
  for (const char* name : kButtons) {
    // Buttons are addressed by their path inside panelPause, and onButton later tells them apart
    // by their bare names.
    BattlePauseObject->getQZChildByName(std::string("panelPause.") + name)
        ->registerTouchCallback("BattlePause_ButtonCallback");
  }
  btnMusic = BattlePauseObject->getQZChildByName("panelPause.btnMusic");
  musicLabel = BattlePauseObject->getQZChildByName("panelPause.btnMusic.musicLabel");
  btnSound = BattlePauseObject->getQZChildByName("panelPause.btnSound");
  soundLabel = BattlePauseObject->getQZChildByName("panelPause.btnSound.soundLabel");
  return true;
}

void BattlePause::show(bool visible) { BattlePauseObject->show(visible); }

void BattlePause::close() { BattlePauseObject->close(); }

void BattlePause::showSwitch(const WidgetRef& button, const WidgetRef& label, bool on) {
  label->setText(MapResumeManager::instance().getContent(on ? kTextOn : kTextOff));
  button->loadTextureNormal(on ? kOnImage : kOffImage);
  // Normal and pressed textures are set to the same image, so holding the button does not show the
  // opposite state.
  button->loadTexturePressed(on ? kOnImage : kOffImage);
}

void BattlePause::refreshPanel() {
  const AudioEngine& audio = AudioEngine_getModule();
  showSwitch(btnMusic, musicLabel, audio.isOpenMusic());
  showSwitch(btnSound, soundLabel, audio.isOpenSound());
  Director::instance().pause();
}

void BattlePause::onButton(const WidgetRef& button, int event) {
  if (event != TouchEventType::ended) return;
  const std::string name = button->getName();
  AudioEngine& audio = AudioEngine_getModule();
  if (name == "btnMusic") {
    audio.setOpenMusic(!audio.isOpenMusic());
    // Reads the setting back after the change, so the switch shows what the AudioEngine really
    // holds.
    showSwitch(btnMusic, musicLabel, audio.isOpenMusic());
    return;
  }
  if (name == "btnSound") {
    audio.setOpenSound(!audio.isOpenSound());
    showSwitch(btnSound, soundLabel, audio.isOpenSound());
    return;
  }
  if (name != "btnClose" && name != "btnGameOn" && name != "btnGameOff") return;
  // Every way out passes here first, since the Director would otherwise stay paused. btnClose and
  // btnGameOn do no more than continue.
  Director::instance().resume();
  show(false);
  if (name != "btnGameOff") return;
  // A replay has no battle to lose, so only the panels change.
  if (BattleDataTest_IsReplay()) {
    BattlePanelTest_getModule().show(false);
    MainMenu_getModule().show(true);
    MainPanel_getModule().show(true);
    BattleReportPanel_getModule().show(true);
    return;
  }
  // Giving up: the own home falls and the engine ends the battle as a defeat.
  BattleEngine& engine = BattleEngine::instance();
  // The home is marked dead first, so it has already fallen when the engine is told of the end.
  engine.setPlayerHomeDead();
  engine.noticeBattleEnd();
}
