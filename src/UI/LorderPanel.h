#pragma once

#include <optional>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The hero skill screen: the player's heroes in a list, the selected hero's name, icon and
// description with its active and passive skill, the gold the selected skill's next level
// costs, and the skill level-up request.
class LorderPanel final : public Module {
 public:
  static constexpr int kSkillSlots = 3;  // the third slot is never filled

  bool initialise() override;
  void defineGlobals() override;

  // Without an owned hero showing only tells the player so.
  void show(bool visible);
  void close();
  bool isShown() const { return panel_ && panel_->isVisible(); }

  void refreshPanel();
  void refreshCell(int cellIndex);
  void update();
  void setSelectedHeroId(int heroId);
  void refreshHeroInfo();
  void setSelectedSkillIndex(int slot);
  // Places the selection indicator at the button when it is the selected hero's.
  bool refreshSelectedIndicatorPos(const WidgetRef& button);
  void moveDescText();
  void requestSkillLevelUp();

  void onTouch(const WidgetRef& widget, int eventType);
  void onMessage(int msgId, const Message& message);

  int currentSelectedHeroId = 0;
  std::optional<int> currentSelectedSkillIndex;
  std::optional<int> currentSelectedSkillId;
  bool isResourceEnough = true;
  bool isDescTextShown = false;
  float descLayoutPosX = 0, descLayoutPosY = 0;

 private:
  PanelRef panel_;
  WidgetRef listSprite_, list_, indicator_;
  WidgetRef heroBlock_, heroName_, heroIcon_, skillBlock_, skillName_, skillText_, cost_;
  WidgetRef drawer_, description_;
};

LorderPanel& LorderPanel_getModule();
