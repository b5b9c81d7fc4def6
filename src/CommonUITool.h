#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "host/Engine.h"
#include "host/Panels.h"
#include "src/Msg/GuildMessages.h"
#include "src/Runtime/ModuleTable.h"

// The kinds of rolling counter: the top bar's amounts.
namespace JumpNumberType {
inline constexpr int MenuGold = 1, MenuWood = 2, MenuBlackWater = 3, MenuDiamond = 4, MenuDust = 5;
}

// One rolling counter: the label counts from the value it shows to the target, a step a tick.
struct RollingCounter {
  int Type{};
  long long CurNum{};
  long long NewNum{};
  WidgetRef Node;
  std::function<void()> CallBack;  // the first registration's, run when the target is reached
  long long addNum = 1;
  int addState{};  // 1 counting up, 0 counting down
};

// The three image files of a guild emblem, bottom layer first.
struct GuildIconRes {
  std::string bottom, center, top;
  friend bool operator==(const GuildIconRes&, const GuildIconRes&) = default;
};

struct GuildMedalAndGiving {
  long long medals{};
  long long giving{};
  friend bool operator==(const GuildMedalAndGiving&, const GuildMedalAndGiving&) = default;
};

// The small display tools many screens share: rolling counters, guild emblems, arena badges
// and chest icons, the texts and colours of guild posts, join rules and card qualities, the
// clock text of a remaining time, and the switch that hides building names in the city.
class CommonUITool final : public Module {
 public:
  static constexpr float kTickInterval = 0.05f;
  // The child of an open chest icon that shows its open lid.
  static constexpr int kOpenOverlayTag = 100;
  static constexpr const char* kCloseBuildNameKey = "isCloseBuildName";

  // On a low-end device every load turns the building names off.
  CommonUITool();
  // The counter tick ends with its record, so a reloaded module rolls at the same pace.
  ~CommonUITool() override;
  // Starts the counter tick.
  bool initialise() override;
  void defineGlobals() override;

  // Starts or re-targets the counter of `kind`. A new counter rolls up from 0; a re-targeted
  // one goes on from the value it shows, with a new step. A target already shown runs the
  // callback and sets the label at once.
  void registerJumpInfo(int kind, long long newNum, const WidgetRef& label,
                        std::function<void()> callback = {});
  // One tick of every counter (CommonUI_UpdateNumber). A counter whose label is gone (its
  // panel was deleted) is dropped.
  void updateNumber();

  GuildIconRes getIconResByGuildIconId(uint32_t id) const;
  // The widget shows the bottom layer; its children `iconCenter` and `iconTop`, where present,
  // the other two.
  void refreshGuildIconByGuildIconId(const WidgetRef& widget, uint32_t id) const;
  // The emblem of the emblem picker's 0-based choice.
  uint32_t getGuildIdByIdx(int index) const;
  // The widget, or a new sprite when none is given.
  WidgetRef refreshArenaIconByArenaLv(const WidgetRef& widget, int arenaLevel) const;
  // The chest's sprite frame on the widget (or a new sprite), with the open lid as the child
  // tagged kOpenOverlayTag while open.
  WidgetRef refreshTreasureIconByType(int chestKind, const WidgetRef& widget, bool open) const;

  std::string getGuildPostResume(int post) const;
  std::string getGuildJoinTypeResume(int joinType) const;
  std::string getCardQualityResumeByQuality(int quality, bool formatted = false,
                                            bool prefixed = false) const;
  std::string getCardQualityResume(int cardType, int cardId, bool formatted = false) const;
  // "HH:MM:SS" of a remaining time. The hours are whole (a day and an hour is "25:00:00"), and
  // a time already past shows as "00:00:00".
  std::string getSubTimeShow(long long seconds) const;
  Color getColorByQuality(int quality) const;

  // The medals and the week's gifts of the members of a cached guild whose summaries are
  // cached; none when the guild is not cached.
  std::optional<GuildMedalAndGiving> getGuildMedalAndGivingByGuildId(int64_t guildId) const;
  // The same over a guild record that need not be cached (a guild found by a search).
  GuildMedalAndGiving getGuildMedalAndGivingByMembers(const Msg_Guild_DB& guild) const;
  // The arena level that `medals` reach with the arena records, within `bound`.
  int getBattleLvByMedalNum(long long medals, long long bound) const;

  bool isCloseBuildName() const;
  void setIsCloseBuildName(bool closed) const;

 private:
  void cancelTick();

  std::map<int, RollingCounter> counters_;
  std::optional<Scheduler::TimerId> tick_;
};

CommonUITool& CommonUITool_getModule();
