#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/Panels.h"
#include "src/Msg/SharedRecords.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/ResourceCost.h"

// The popup listing rewards just received (mail attachments, gift codes, friendship gifts,
// activities): a row of reward cards under a title and one confirm button. Tapping a card
// reward opens that card's detail. Reward cards are tagged with rewardTag(type, id).
class RewardShowPanel final : public Module {
 public:
  // One reward as shown: its type, id and count, whichever shape it came in.
  struct Reward {
    int type{};
    int id{};
    long long count{};
    friend bool operator==(const Reward&, const Reward&) = default;
  };
  // A reward in either shape: the wire reward (Type, BaseID, Num) or the static entry
  // (resourceType, subType, nums); one list may mix them.
  using Record = std::variant<T_RewardInfo, ResourceCost>;
  // More rewards than this scroll in a list this many items wide.
  static constexpr int kRowItems = 5;

  bool initialise() override;
  void defineGlobals() override;

  void setReward(const std::vector<Record>& records);
  // The title of the next showing instead of the default.
  void setTitleText(const std::string& text) { customTitle_ = text; }
  void show(bool visible);
  void close();
  bool isVisible() const { return panel_->isVisible(); }

  void refreshPanel();  // on show: the title
  void refreshRewardCell(int index);
  void touchCallback(const WidgetRef& widget, int eventType);

  std::vector<Reward> rewardDataTable;

 private:
  PanelRef panel_;
  WidgetRef title_, list_;
  Size itemSize_{};
  std::optional<std::string> customTitle_;
};

RewardShowPanel& RewardShowPanel_getModule();
