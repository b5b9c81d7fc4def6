#pragma once

#include <memory>

#include "host/Message.h"
#include "host/NativeHeroManager.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The star-up screen: the held heroes in a list, the stars of the selected one, the skill its
// next star brings, and the timed star-up paid with hero souls and a material. While it is shown
// a one-second tick follows the running star-up.
class StarUpPanel final : public Module {
 public:
  static constexpr int kStars = 5;
  static constexpr float kIndicatorOffset = 25.5f;

  ~StarUpPanel() override;
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  // Closes the panel and ends the tick.
  void close();
  bool isShown() const { return panel_ && panel_->isVisible(); }
  // Makes the hero current and repaints it; nothing is current without one.
  void setHeroInfo(const std::shared_ptr<const NativeHero>& hero);
  // The first held hero becomes current, and the list holds every held hero.
  void refreshListView();
  void requestStarUp();
  bool refreshSelectedIndicatorPos(const WidgetRef& button);
  int currentHeroId() const { return currentHeroId_; }
  bool isStarUpRunning() const { return running_; }

  void refreshPanel();
  void refreshByShowFalse() { stopTick(); }
  void refreshCell(int index);
  void update();
  void tick();
  void onTouch(const WidgetRef& widget, int eventType);
  void onMessage(int msgId, const Message& message);

 private:
  // The host's hero object of the current hero, read afresh: its star-up time runs on.
  std::shared_ptr<const NativeHero> currentHero() const;
  void repaint();
  void paintButtonLayer(const NativeHero& hero);
  // Over the cost entries of four values: whether there is one, and whether the player affords
  // every one.
  struct CostCheck {
    bool entries = false;
    bool affordable = true;
  };
  // The request's check passes the host's flag; the repaint's does not.
  static CostCheck checkCost(const NativeHero& hero, bool forRequest = false);
  void stopTick();

  PanelRef panel_;
  WidgetRef listSprite_, list_, indicator_;
  WidgetRef heroName_, heroImage_, skillLayer_, skillName_, skillIcon_, skillCondition_, skillText_;
  WidgetRef fullMark_, light_, button_, bar_, souls_, readyText_, timeText_, materialLayout_, material_;
  int currentHeroId_ = 0;
  bool running_ = false;
};

StarUpPanel& StarUpPanel_getModule();
