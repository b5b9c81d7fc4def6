#pragma once

#include <map>
#include <optional>
#include <vector>

#include "host/Message.h"
#include "host/StaticDataManager.h"
#include "src/Runtime/ModuleTable.h"

// The player's achievements: per mark (a counter such as the combat power) the server's value
// and the next level to claim, the levels being static records ("achievement" table, one per
// mark and level). Also takes the login message that carries the task lists with the values
// and hands them to the task and vitality models.
class AchievementManager final : public Module {
 public:
  void defineGlobals() override;

  // Login reset: empties everything, binds the two achievement answers, resets the task data.
  void InitAchievement();
  // The static marks in static order (the achievement screen's list).
  void initAchieveMentMark() { achievementMarkData = StaticDataManager::instance().getAchievementMark(); }
  // Derives every mark's next level from the achievements completed before this login.
  void initAchievementLevel();
  // Raises the next level of the achievement's mark past its level (never lowers it) and
  // redraws the mark's row; an id without a record is ignored.
  void setAchievementCurSubMark(int achievementId);
  // Redraws the achievement screen's row that shows the mark, if it lists it.
  void refeshAchievementUI(int mark);
  // The id of the mark's shown achievement: its next level, or its last when all are done;
  // 0 for a mark without records.
  int getAchievementCurSubMark(int mark) const;
  int getAchievementMaxLevel(int mark) const;
  bool isFinishedAllAchievement(int mark) const;
  long long getAchievementValue(int mark) const;
  // The mark value an achievement record needs; 0 without the record.
  static long long getAchievementNeed(const StaticRecordPtr& achievement);
  // The screen's stars for the mark: the shown level less one, at most 3, and 3 when all are
  // done.
  int getAchievementStars(int mark) const;
  bool isAchievementClaimable(int mark) const;
  // Claimable marks, then in progress, then all done, each in its former order; then the
  // achievement list is redrawn.
  void sortAchieveMentMark();
  // Recounts the claimable achievements and redraws the badges.
  void refreshRecvNum();
  // None until counted after the login data.
  std::optional<int> getAchievementNum() const { return achievementNum; }

  // AchievementManager_NetCallback.
  void netCallback(int msgId, const Message& message);

  std::vector<int> achievementMarkData;
  std::map<int, long long> achievementValueInfos;
  std::map<int, int> achievementCurSubMark;  // a mark absent: level 1
  std::vector<int> completeAchievement;
  std::optional<int> achievementNum;

 private:
  int nextLevel(int mark) const;
  int lastLevelFound(int mark) const;  // 0 when the mark has no level 1
  StaticRecordPtr shownAchievement(int mark) const;
  void onLoginData(const Message& message);
  void onValueUpdate(const Message& message);
};

AchievementManager& AchievementManager_getModule();
