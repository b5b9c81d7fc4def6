#pragma once

#include <array>
#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The hero detail: name with level, quality, description and up to ten property rows with the
// talent bonuses. The own view reads the level from the host's hero store and leads to the
// talents; the other view (another player's hero) shows the level its opener passed and offers
// neither talents nor level-up. The module also owns the hero level-up request and its answer,
// the answers to the hero list's two purchases, and a hero's combat power.
class HeroInfoPanel final : public Module {
 public:
  static constexpr int kRows = 10;

  // The outcome of the level-up check.
  struct LevelUpCheck {
    int code = 0;  // 0 may go ahead; 1 this hero levels, 2 another does; 3, 4 the altar's cap;
                   // 5 blackwater short; 6 gold short
    std::string altarName;  // codes 3 and 4
    int altarLevel = 0;     // code 4: the altar level that lifts the cap
    friend bool operator==(const LevelUpCheck&, const LevelUpCheck&) = default;
  };

  bool initialise() override;
  void defineGlobals() override;

  // The hero to show next: at `level` in the other view; the own view reads the host's level.
  void setSelHeroId(int heroId, int level, bool isSelf = false);
  void show(bool visible);
  void close();
  void refreshHeroInfo();
  // Host formula 5 at the hero's level for a purple hero, 6 for an orange one; 0 for other
  // qualities, a hero the host does not know or has at level 0, or one without a static record.
  double GetHeroCombat(int heroId) const;
  LevelUpCheck isArrowLvUp() const;
  void upgradeHero();
  // Sends the level-up of the selected hero (the cost dialog's confirm); nothing while none is.
  void requestHeroLvlUp();

  void onTouch(const WidgetRef& widget, int eventType);
  void onMessage(int msgId, const Message& message);
  // A talent answer changed this hero: repaint when the own view shows it.
  void refreshBaseID(int heroId);

  int selectedHero() const { return selectedHero_; }
  int selectedLevel() const { return selectedLevel_; }
  bool ownView() const { return ownView_; }
  bool isShown() const { return panel_ && panel_->isVisible(); }

  // The level-up block (blackwater progress and level-up button), a fixed setting: off.
  bool levelUpBlock = false;
  // The experience amount label; the level-up result starts its fly-in here.
  WidgetRef GetExpNumCtrl;

 private:
  struct Row {
    WidgetRef layout, icon, name, value, bonus;
  };
  bool showsOwn(int heroId) const;
  void paintRows(int heroId, int level);
  void paintOwnButtons(int heroId, int level, bool held);
  void onPurchase(int heroId);

  PanelRef panel_;
  WidgetRef portrait_, qualityName_, progress_, progressNeed_, progressBar_, progressArrow_;
  WidgetRef description_, title_, lvNoMax_, lvUpButton_, lvUpCaption_, goldIcon_, goldAmount_;
  WidgetRef expCaption_, expIcon_, levelMax_, talentButton_;
  std::array<Row, kRows> rows_{};
  Point captionPosition_;

  int selectedHero_ = 0;
  int selectedLevel_ = 1;
  bool ownView_ = false;
  AnswerWait wait_;
};

HeroInfoPanel& HeroInfoPanel_getModule();
