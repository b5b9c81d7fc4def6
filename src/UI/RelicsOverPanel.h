#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/RelicRecord.h"

// The exploration screen of a relic site (panel "RelicsOverPanel"): the time left with its
// speed-up price, the explorers out, the running or ended state, the reward alert, and the
// collect or cancel button. The caller names the site, then shows it. Every change a reply
// makes to the site goes to the world map's relic store as well.
class RelicsOverPanel final : public Module {
 public:
  static constexpr const char* relicsDoing = "relicsDoing";
  static constexpr const char* relicsOver = "relicsOver";

  bool initialise() override;
  void defineGlobals() override;

  void setRelicInfo(const RelicRecord& record) { relicInfo = record; }
  // The site of that world in the world map's relic store; none when the store has none.
  void setWorldId(int worldId);
  const RelicRecord* getRelicInfo() const { return relicInfo ? &*relicInfo : nullptr; }
  // Reward periods passed since the last collection.
  int getRewardMultiple() const { return multiple; }
  void switchState(const std::string& state);
  void requestSpeedUp();
  void requestCancel();
  void requestReceive();
  // Showing plays the state's animation and sets its texts again.
  void show(bool on);
  void close();

  void refreshPanel();
  void update();
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

  std::optional<RelicRecord> relicInfo;
  std::string currentState = relicsDoing;
  int multiple = 0;
  bool isExploreOver = false;

 private:
  // The times, the reward alert and the state; with the explorers too on a refresh.
  void refreshRecord(bool withExplorers);
  int64_t timeLeft() const;
  bool rewardsDue() const { return multiple > 0 || isExploreOver; }
  // Stores the shown site, changed, in the relic store.
  void keep();
  template <class Record>
  void send();
  void onCollected(const Message& message);
  void onCancelled(const Message& message);
  void onSpedUp(const Message& message);

  PanelRef panel_;
  WidgetRef name_, time_, people_, stateText_, price_, rewardAlert_, buttonText_;
};

RelicsOverPanel& RelicsOverPanel_getModule();
