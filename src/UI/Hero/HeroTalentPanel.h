#pragma once

#include <vector>

#include "host/HostConstants.h"
#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The talents of one hero: each slot's level, effect now and at the next level, and in the
// own view the unlock or raise button with its cost. A talent rises no higher than its maximum
// and the hero's level. The own view reads the hero's level and talent levels from the host at
// every refresh; the other view shows what its opener passed and offers no buttons.
class HeroTalentPanel final : public Module {
 public:
  // Which talent a request is for: the hero and the 0-based slot.
  struct Choice {
    int heroId{};
    int idx{};
  };

  bool initialise() override;
  void defineGlobals() override;

  void setSelHeroInfo(bool isSelf, int heroId, int heroLevel, const std::vector<int>& talentLevels);
  void show(bool visible);
  void close();
  void unlockTalent(const Choice& choice);
  void lvlUpTalent(const Choice& choice);

  void refreshPanel();
  void refreshCell(int cellIndex);
  void onTouch(const WidgetRef& widget, int eventType);
  void onMessage(int msgId, const Message& message);
  void refreshOwnStoneText();

  int heroLevel() const { return heroLevel_; }
  int talentCount() const { return static_cast<int>(talentIds_.size()); }

 private:
  void onAnswer(uint8_t ret, int heroId, int doneText, int refusedText);
  void paintCost(const WidgetRef& button, int resourceType, int subType, int amount) const;

  PanelRef panel_;
  WidgetRef list_, title_, stoneFrame_, stoneLabel_, storeButton_;
  int heroId_ = 0;
  int heroLevel_ = 1;
  bool ownView_ = false;
  std::vector<int> talentIds_;  // of the slots shown, from slot 1
  std::vector<int> talentLevels_ = std::vector<int>(MAX_HERO_TALENT_NUM, 0);
  AnswerWait wait_;
};

HeroTalentPanel& HeroTalentPanel_getModule();
