#pragma once

#include <vector>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The panel of one story chapter (panel "DungenPvePanel"): the chapter's dungeons (the normal
// list until every normal dungeon is cleared, then the elite list), the selected dungeon's name,
// description, fight power and featured card, the rewards of each dungeon and of the chapter,
// and the challenge that asks the island pop-up to enter the battle. It also owns enterDungeon,
// the one way every battle is entered once the server has agreed.
class DungenPvePanel final : public Module {
 public:
  // One reward of a dungeon or chapter; CardType 0 for a reward that is not a card.
  struct Reward {
    int CardType{};
    int CardId{};
    long long Num{};
    int RewardType{};  // an ItemType
    friend bool operator==(const Reward&, const Reward&) = default;
  };
  // The reward grid holds ten buttons.
  static constexpr int kRewardButtons = 10;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool on);
  void close();
  void setChapterId(int id) { chapterId = id; }
  void setWorldId(int worldId) { selectedWorldId = worldId; }
  void selectDungeon(int dungeonId, const WidgetRef& button);
  // view 1: the rewards of the dungeon at 0-based `index` of the list; view 2: the chapter's.
  void showRewardPanel(int index, int view);
  void setFirstPlayChallegeEffect(bool on) { challengeEffect_ = on; }
  // The coming battle is live: the battle client is told its world and dungeon, the host loads
  // the dungeon and the battle loading starts; the map, the dialog and this panel hide.
  void enterDungeon(int worldId, int dungeonId);

  void refreshPanel();
  void refreshByShowFalse();
  void refreshCell(int index);
  void refreshRewardCell(int button);  // 1-based
  void touchCallback(const WidgetRef& widget, int eventType);

  // The rewards a dungeon's static record gives, in their shown order.
  static std::vector<Reward> dungeonRewards(int dungeonId);
  // The reward grid, shared with the ladder panel: where button i (0-based) of n rewards stands,
  // the scale of its buttons (whose resting scale is `baseScale`), and one button painted with
  // its reward (a card is touchable and tagged with its key).
  static Point rewardGridPosition(int n, int i);
  static float rewardGridScale(int n, float baseScale) { return baseScale * (n <= 4 ? 1.2f : 1.0f); }
  static void paintRewardButton(const Reward& reward, const WidgetRef& button);

  int chapterId = 0;
  int selectedWorldId = 0;
  int selectedDugeonId = 0;

 private:
  const std::vector<Reward>* shownRewards() const;
  void addChallengeEffect();
  void challenge();
  void runChallenge();

  PanelRef panel_;
  WidgetRef list_, rewardBox_, rewardEffect_, title_, fightPower_, battleButton_;
  WidgetRef dungeonName_, dungeonDec_, dungeonCard_, rewardPanel_;
  WidgetRef rewardButtons_[kRewardButtons];
  float rewardScale_ = 1;
  WidgetRef selectedButton_;
  std::vector<int> dungeons_;  // the shown list
  int listKind_ = 0;           // a ChapterType
  std::vector<std::vector<Reward>> dungeonRewards_;
  std::vector<Reward> chapterRewards_;
  int rewardView_ = 1;
  int rewardIndex_ = 0;
  bool challengeEffect_ = false;
  bool rewardBoxEffect_ = false;
};

DungenPvePanel& DungenPvePanel_getModule();
