#pragma once

#include <array>
#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The statue slot screen (panel "StatueBuildPanel"): the player's one statue not placed yet.
// While it is being built, the countdown with the paid finish and the cancel; once built, its
// bonus, its recycle reward and the button that places it in the first free of three slots.
// The recycle answer belongs to the city (MainPanel), which passes it on while this screen's
// recycle awaits it.
class StatueBuildPanel final : public Module {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kCrystalKinds = 12;
  static constexpr int kPictureTag = 101;
  static constexpr int kRefused = 255;  // Pos of a refused place or recycle

  bool initialise() override;
  void defineGlobals() override;

  void show(bool on);
  bool isVisible() const;
  void close();
  // Redraws the whole screen from the host's statues (on showing).
  void refreshPanel();
  // The build's countdown, or the built layout once it has ended (every frame while shown).
  void refreshLeftTime();
  void setLimitShow(bool on);
  // The bonus word of an attribute kind and the name of a crystal kind; "" for kind 0.
  static std::string switchStatueProperWord(int kind);
  static std::string switchStatueRwardWord(int kind);
  // A bonus as shown: the word, "+", the value in hundredths as a percentage ("2.5%").
  static std::string bonusText(int kind, int value);
  // The crystals held: the groups of three kinds with any held, moved up into the first boxes.
  void refreshCystalInfo();
  void confirmRecycleStatue();
  void putStatueInPos(int slot);

  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

  int StatueId = 0;  // the statue shown, kept when the host gives none

 private:
  void onRecycleAnswer(const Message& message);

  PanelRef panel_;
  WidgetRef building_, countdown_, built_, bonus_, reward_, secondReward_, putFull_, putButton_;
  WidgetRef statueNode_, slotCount_, energy_;
  std::array<WidgetRef, kCrystalKinds> crystalBoxes_;
  AnswerWait recycleWait_;  // while the city passes the recycle answer on to this screen
};

StatueBuildPanel& StatueBuildPanel_getModule();
