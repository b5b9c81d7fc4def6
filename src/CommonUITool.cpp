/*
 * Turns ids, levels and amounts into what screens show: image paths, texts, colours, clock strings
 * and labels that count towards a target. Rolling counters are the main state kept here:
 * registerJumpInfo sets a target, and the tick scheduled in initialise moves the counters through
 * updateNumber until they arrive. The display helpers are const and work from their arguments, the
 * static data, the cached guild and player records and the text table. The building name switch
 * lives in the key-value store, not in the object.
 */
#include "src/CommonUITool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/DeviceClass.h"
#include "src/Enum.h"
#include "src/Logic/GuildDBs.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/TextFormat.h"
#include "src/UI/CardManager/CardManager.h"

namespace {

constexpr const char* kPath = "src/CommonUITool";
constexpr const char* kGuildIconFolder = "res/ui/new_ui/icon/";
// A roll takes about this many ticks: the step is the difference over it.
constexpr long long kRollTicks = 20;

std::string text(int textId) {
  return MapResumeManager::instance().getContent(textId);
}

// Buttons take the image as their normal state; sprites and image views as their texture.
void setImage(const WidgetRef& widget, const std::string& path) {
  if (widget->getKind() == WidgetKind::Button) {
    widget->loadTextureNormal(path);
  } else {
    widget->loadTexture(path);
  }
}

// Nothing here adds the new sprite to a parent; that is left to whoever receives it.
WidgetRef widgetOrNewSprite(const WidgetRef& widget, const char* name) {
  if (widget) return widget;
  return PanelsManager::instance().createWidget(WidgetKind::Sprite, name);
}

}  // namespace

CLIENT_MODULE(CommonUITool, kPath);

CommonUITool& CommonUITool_getModule() {
  return ModuleTable::instance().access<CommonUITool>(kPath);
}

CommonUITool::CommonUITool() {
  if (isLowEndDevice()) {
    setIsCloseBuildName(true);
  }
}

CommonUITool::~CommonUITool() {
  cancelTick();
}

bool CommonUITool::initialise() {
  // A discarded record is kept until its path loads again; its first tick after the discard
  // ends the entry, so only the loaded record's counters ever roll.
  tick_ = Scheduler::instance().schedule(
      [this](float) {
        if (ModuleTable::instance().isLoaded<CommonUITool>(kPath)) {
          updateNumber();
        } else {
          cancelTick();
        }
      },
      kTickInterval);
  return true;
}

// Reached from the tick itself and from the destructor. Resetting tick_ makes a second call do
// nothing, and the scheduler is touched only while one is installed.
void CommonUITool::cancelTick() {
  if (!tick_) return;
  if (Scheduler::isInstalled()) Scheduler::instance().unschedule(*tick_);
  tick_.reset();
}

void CommonUITool::defineGlobals() {
  globals().define<void()>("CommonUI_UpdateNumber",
                           [] { CommonUITool_getModule().updateNumber(); });
}

void CommonUITool::registerJumpInfo(int kind, long long newNum, const WidgetRef& label,
                                    std::function<void()> callback) {
  // A new entry has CurNum 0 and so rolls up from there. The callback is stored only on creation:
  // a later registration of the same kind keeps the first one and ignores its own.
  auto [found, created] = counters_.try_emplace(kind);
  RollingCounter& counter = found->second;
  if (created) {
    counter.Type = kind;
    counter.CallBack = std::move(callback);
  }
  // The label is replaced on each call, so the label of a reopened panel takes over a roll in
  // progress. Its text changes only on the next tick, unless the target is already shown.
  counter.Node = label;
  counter.NewNum = newNum;
  if (counter.NewNum != counter.CurNum) {
    const long long difference = counter.NewNum > counter.CurNum ? counter.NewNum - counter.CurNum
                                                                 : counter.CurNum - counter.NewNum;
    // From 0 to 1000 the step is 50, which takes 20 ticks, or one second at 0.05 s each. The
    // division rounds down, so a difference of 39 gives step 1 and 39 ticks. Without the minimum
    // of 1, a difference below 20 would give step 0 and never finish.
    counter.addNum = std::max(difference / kRollTicks, 1LL);
    counter.addState = counter.NewNum > counter.CurNum ? 1 : 0;
    return;
  }
  counter.Node->setText(std::to_string(counter.NewNum));
  // Last: the callback may register again.
  if (counter.CallBack) std::function<void()>(counter.CallBack)();
}

void CommonUITool::updateNumber() {
  // Done before the loop, which writes to the labels without checking them again.
  std::erase_if(counters_, [](const auto& entry) { return !entry.second.Node.alive(); });
  // The callbacks run after every counter has moved: one may register counters again.
  std::vector<std::function<void()>> reached;
  for (auto& [kind, counter] : counters_) {
    // A counter at rest is skipped, so its callback runs once per roll and not on every tick.
    if (counter.CurNum == counter.NewNum) continue;
    if (counter.addState == 1) {
      // The clamp makes the last step land on the target. Rolling from 0 to 1010 uses step 50:
      // after 20 ticks the counter shows 1000, and the next tick gives 1010, not 1050. Without it
      // the equality test below could miss the target.
      counter.CurNum = std::min(counter.CurNum + counter.addNum, counter.NewNum);
    } else {
      counter.CurNum = std::max(counter.CurNum - counter.addNum, counter.NewNum);
    }
    counter.Node->setText(std::to_string(counter.CurNum));
    if (counter.CurNum == counter.NewNum && counter.CallBack) reached.push_back(counter.CallBack);
  }
  for (const auto& callback : reached) callback();
}

// The id packs the three layers in decimal, two digits each for the lower ones: top * 10000 +
// center * 100 + bottom. For example 20301 gives bottom image 1, center 3 and top 2.
// getGuildIdByIdx builds ids in the same layout.
GuildIconRes CommonUITool::getIconResByGuildIconId(uint32_t id) const {
  const std::string folder = kGuildIconFolder;
  return {folder + "guild_icon_but_" + std::to_string(id % 100) + ".png",
          folder + "guild_icon_center_" + std::to_string(id % 10000 / 100) + ".png",
          folder + "guild_icon_top_" + std::to_string(id / 10000) + ".png"};
}

// The widget itself must exist; only the two children may be missing.
void CommonUITool::refreshGuildIconByGuildIconId(const WidgetRef& widget, uint32_t id) const {
  const GuildIconRes images = getIconResByGuildIconId(id);
  setImage(widget, images.bottom);
  if (WidgetRef center = widget->findChild("iconCenter")) setImage(center, images.center);
  if (WidgetRef top = widget->findChild("iconTop")) setImage(top, images.top);
}

// Reads the choice as a mixed-base number in which the bottom layer changes fastest. Index 14
// gives bottom 14 % 3 + 1 = 3, center 14 / 3 % 3 + 1 = 2 and top 14 / 9 + 1 = 2, so the id is
// 20203. A negative index counts as 0 and gives 10101; indexes 0 to 26 cover the 27 emblems.
uint32_t CommonUITool::getGuildIdByIdx(int index) const {
  const uint32_t choice = static_cast<uint32_t>(std::max(index, 0));
  const uint32_t bottom = choice % GuildIconNum::But + 1;
  const uint32_t center = choice / GuildIconNum::But % GuildIconNum::Center + 1;
  const uint32_t top = choice / (GuildIconNum::Center * GuildIconNum::But) + 1;
  return top * 10000 + center * 100 + bottom;
}

WidgetRef CommonUITool::refreshArenaIconByArenaLv(const WidgetRef& widget, int arenaLevel) const {
  WidgetRef icon = widgetOrNewSprite(widget, "arenaIcon");
  setImage(icon, "res/ui/new_ui/icon/arena/arena_" + std::to_string(arenaLevel) + ".png");
  return icon;
}

WidgetRef CommonUITool::refreshTreasureIconByType(int chestKind, const WidgetRef& widget,
                                                  bool open) const {
  const std::string frame = "icon_box_" + std::to_string(chestKind);
  WidgetRef icon = widgetOrNewSprite(widget, "treasureIcon");
  icon->setSpriteFrame(frame + (open ? "_1.png" : ".png"));
  if (!open) {
    // A widget used before for an open chest may still carry the lid.
    icon->removeChildByTag(kOpenOverlayTag);
    return icon;
  }
  // Looking for the lid by its tag lets repeated refreshes reuse one child instead of stacking a
  // new one each time.
  WidgetRef lid = icon->getChildByTag(kOpenOverlayTag);
  if (!lid) {
    lid = PanelsManager::instance().createWidget(WidgetKind::Sprite, "treasureOpen");
    lid->setTag(kOpenOverlayTag);
    icon->addChild(lid);
  }
  lid->setSpriteFrame(frame + "_2.png");
  // Half the icon's size centres the lid. The size is read after the icon has received its own
  // frame.
  const Size size = icon->getContentSize();
  lid->setPosition(size.width / 2, size.height / 2);
  return icon;
}

std::string CommonUITool::getGuildPostResume(int post) const {
  switch (post) {
    case E_GUILD_POST_ELITE:
      return text(55012);
    case E_GUILD_POST_VICECHAIRMAN:
      return text(55013);
    case E_GUILD_POST_CAPTAIN:
      return text(55014);
    // A post without a case of its own still gets a text.
    default:
      return text(55011);
  }
}

std::string CommonUITool::getGuildJoinTypeResume(int joinType) const {
  switch (joinType) {
    case GuildJoinType::NeedVerify:
      return text(55002);
    case GuildJoinType::CanNotjoin:
      return text(55003);
    // AllowAnyPerson has no case of its own and shares this text with unknown values.
    default:
      return text(55001);
  }
}

std::string CommonUITool::getCardQualityResumeByQuality(int quality, bool formatted,
                                                        bool prefixed) const {
  int nameId = 55036;
  switch (quality) {
    case E_CardQuality_Blue:
      nameId = 55037;
      break;
    case E_CardQuality_Purple:
      nameId = 55038;
      break;
    case E_CardQuality_Orange:
      nameId = 55039;
      break;
    default:
      break;
  }
  std::string resume = text(nameId);
  // The format is applied before the prefix, so the prefix text stays outside the formatted part.
  if (formatted) resume = formatText(text(55045), resume);
  if (prefixed) resume = text(51200) + resume;
  return resume;
}

std::string CommonUITool::getCardQualityResume(int cardType, int cardId, bool formatted) const {
  // A card whose quality is not found counts as quality 0, so the caller still gets a name.
  const int quality = CardManager_getModule().getCardQuality(cardType, cardId, true).value_or(0);
  return getCardQualityResumeByQuality(quality, formatted, false);
}

std::string CommonUITool::getSubTimeShow(long long seconds) const {
  const long long s = std::max(seconds, 0LL);
  // Large enough for any input: the greatest long long has 16 hour digits, which makes 22
  // characters and the terminator.
  char shown[32];
  std::snprintf(shown, sizeof shown, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return shown;
}

// Works on the eCardQuality values of src/Enum.h. Common, 0 and the filter values fall to white.
Color CommonUITool::getColorByQuality(int quality) const {
  switch (quality) {
    case eCardQuality_Rare:
      return GameColor::Blue;
    case eCardQuality_Epic:
      return GameColor::Purple;
    case eCardQuality_Legend:
      return GameColor::Orange;
    default:
      return GameColor::White;
  }
}

std::optional<GuildMedalAndGiving> CommonUITool::getGuildMedalAndGivingByGuildId(
    int64_t guildId) const {
  const Msg_Guild_DB* guild = GuildDBs_getModule().getGuildDB(guildId);
  if (guild == nullptr) return std::nullopt;
  return getGuildMedalAndGivingByMembers(*guild);
}

GuildMedalAndGiving CommonUITool::getGuildMedalAndGivingByMembers(const Msg_Guild_DB& guild) const {
  // The count is capped by the length of the id list, so a larger Member_Len cannot lead to
  // reading past its end.
  const size_t members = std::min<size_t>(guild.Member_Len, guild.Member_UserID.size());
  GuildMedalAndGiving sums;
  for (size_t i = 0; i < members; ++i) {
    const Msg_Player_Base_DB* member = PlayerBaseDBs_getModule().getPlayerBaseDB(guild.Member_UserID[i]);
    if (member == nullptr) continue;
    sums.medals += member->Medal;
    sums.giving += member->GuildWeekGiving;
  }
  return sums;
}

// Walks the arena records from level 1 to the first whose upGrade is at least `medals`, so upGrade
// must rise with the level and levels must have no gaps. Suppose level 1 has upGrade 200 and level
// 2 has downGrade 200 and upGrade 400: 350 medals stop at level 2, which is returned with bound
// 1000, while bound 300 gives level 1. Medals above every upGrade give the last level, and the
// result is 0 when level 1 has no record or does not qualify.
int CommonUITool::getBattleLvByMedalNum(long long medals, long long bound) const {
  StaticDataManager& data = StaticDataManager::instance();
  for (int level = 1;; ++level) {
    StaticRecordPtr arena = data.getArenaInfo(level);
    if (!arena) return level - 1;
    const long long upGrade = arena->getInt("upGrade");
    if (upGrade < medals) continue;
    const bool within = arena->getInt("downGrade") <= medals && upGrade <= bound;
    return within ? level : level - 1;
  }
}

// The city asks on every tick: the key is made once.
bool CommonUITool::isCloseBuildName() const {
  static const std::string key = kCloseBuildNameKey;
  return KeyValueStore::instance().getBoolForKey(key, false);
}

void CommonUITool::setIsCloseBuildName(bool closed) const {
  KeyValueStore::instance().setBoolForKey(kCloseBuildNameKey, closed);
  // Flushed at once, so the choice does not wait for some later flush.
  KeyValueStore::instance().flush();
}
