/*
 * Paints a card or a reward onto a given widget and answers lookups of icons, names, costs and
 * talent values. refreshCardInfo chooses between the two painters, and both end in the same
 * progress step, which also clears level-up effects left on a reused widget. Child widgets are
 * found by name and skipped where absent, so different layouts can share the painters. The methods
 * are const and read the card manager, the static records and the player's data when called.
 */
#include "src/UI/CardInfoRefresh.h"

#include <cstdlib>

#include "host/EffectsManager.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "host/TimePriceManager.h"
#include "src/Enum.h"
#include "src/TextFormat.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/CardManager/CardManager.h"

CLIENT_MODULE(CardInfoRefresh, "src/UI/CardInfoRefresh");

namespace {

// A resource picture with larger ones for reward amounts from `middle` and from `much` up.
std::string resourceIcon(const std::string& picture, const std::string& suffix,
                         std::optional<long long> amount, long long middle, long long much) {
  const std::string base = "icon/resource/" + picture;
  // Size matters just for the "_reward" suffix with a known amount. With gold's limits of 5000 and
  // 10000, 4999 gives "1_reward.png", 5000 gives "1_reward_middle.png" and 10000 gives
  // "1_reward_much.png".
  if (suffix == "_reward" && amount) {
    // The higher limit is tested first, because an amount that reaches it passes the middle test
    // as well.
    if (*amount >= much) return base + "_reward_much.png";
    if (*amount >= middle) return base + "_reward_middle.png";
  }
  return base + suffix + ".png";
}

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

void log(const std::string& line) { GameHost::instance().cclog(line); }

// Reads the first entry of a cost list; further entries are not looked at. A missing record, list
// or entry gives a default NeedRes, so callers can pass a lookup result straight in.
CardInfoRefresh::NeedRes firstEntry(const StaticRecordPtr& record, const char* field) {
  if (!record) return {};
  auto list = record->getList(field);
  StaticRecordPtr entry = list && list->getSize() > 0 ? list->at(0) : nullptr;
  if (!entry) return {};
  return {static_cast<int>(entry->getInt("resourceType")), static_cast<int>(entry->getInt("subType")),
          static_cast<int>(entry->getInt("nums")), static_cast<int>(entry->getInt("reserved"))};
}

// The name text of a reward kind; none for kinds whose label keeps its text.
std::optional<int> rewardNameText(int itemType, int subId) {
  switch (itemType) {
    case ItemType::gold:
      return 16001;
    case ItemType::wood:
      return 16002;
    case ItemType::credit:
      return 16003;
    case ItemType::prop:
      return 55061;
    case ItemType::stone:
      return 51110;
    case ItemType::iron:
      return 55081;
    case ItemType::currency:
      // Sub id 1 has a name of its own; all other currencies share the second text.
      return subId == 1 ? 55076 : 55077;
    default:
      return std::nullopt;
  }
}

constexpr const char* kProgressPlain = "res/ui/new_ui/soldierBuild/progress_1.png";
constexpr const char* kProgressFull = "res/ui/new_ui/soldierBuild/progress_full.png";
constexpr const char* kBarEffect = "LvUpBgEffect";
constexpr const char* kIconEffect = "LvUpIconEffect";
constexpr int kBarEffectId = 145;
constexpr int kIconEffectId = 133;

// The level-up progress panel; `need` 0 (no next level) shows an empty bar labelled have/0.
void paintProgress(const WidgetRef& panel, bool shown, CardManager::LevelUpNeed need) {
  if (!panel) return;
  panel->setVisible(shown);
  WidgetRef bar = panel->findChild("progressLV");
  WidgetRef arrow = panel->findChild("iconUP");
  // The test for need above 0 matters: at the last level 12/0 would otherwise count as ready.
  // 12/10 is ready, 9/10 is not, and a panel that is not shown never is.
  const bool canLevelUp = shown && need.need > 0 && need.have >= need.need;
  if (shown) {
    if (WidgetRef label = panel->findChild("labelNum")) {
      label->setText(std::to_string(need.have) + "/" + std::to_string(need.need));
    }
    // The float factor comes first, so the division is not an integer one: 3 of 4 gives 75. Having
    // more than needed gives over 100, as 12 of 10 gives 120.
    if (bar) bar->setPercent(need.need > 0 ? 100.0f * need.have / need.need : 0.0f);
  }
  // The arrow gives way to the level-up effect, which is placed at the same spot.
  if (arrow) arrow->setVisible(!canLevelUp);
  if (bar) bar->loadTexture(canLevelUp ? kProgressFull : kProgressPlain);
  if (!canLevelUp) {
    // The widget may have shown a card ready for its next level before, so both effects are taken
    // off by name.
    if (bar) bar->removeChildByName(kBarEffect);
    panel->removeChildByName(kIconEffect);
    return;
  }
  EffectsManager& effects = EffectsManager::instance();
  // The search by name keeps repeated refreshes from stacking a second effect on the bar; the icon
  // effect below is guarded in the same way.
  if (bar && !bar->findChild(kBarEffect)) {
    if (WidgetRef effect = effects.createEffect(kBarEffectId, kBarEffect)) {
      bar->addChild(effect);
      effect->setScaleX(0.9f);
      const Size size = bar->getContentSize();
      effect->setPosition(size.width / 2, size.height / 2);
      effects.play(effect);
    }
  }
  if (!panel->findChild(kIconEffect)) {
    if (WidgetRef effect = effects.createEffect(kIconEffectId, kIconEffect)) {
      panel->addChild(effect);
      effect->setScale(0.8f);
      // The arrow is invisible by now, but its position still tells where the effect belongs.
      if (arrow) effect->setPosition(arrow->getPositionX(), arrow->getPositionY());
      effects.play(effect);
    }
  }
}

}  // namespace

CardInfoRefresh& CardInfoRefresh_getModule() {
  return ModuleTable::instance().access<CardInfoRefresh>("src/UI/CardInfoRefresh");
}

void CardInfoRefresh::refreshCardInfo(int kind, int id, const WidgetRef& widget, bool ownedOnly,
                                      int level, long long count, int deckCount,
                                      int itemType) const {
  if (!widget) return;
  widget->setBtnBounced(false);
  // A reward type that stands for a card overrides the kind passed in. For other types the kind
  // stays as given, so kind 0 leads to paintReward.
  if (const int cardKind = cardKindOfReward(itemType)) kind = cardKind;
  if (kind != 0) {
    paintCard(kind, id, widget, ownedOnly, level, count, deckCount);
  } else {
    paintReward(itemType, id, widget, count);
  }
}

// An id of 0 or an unknown card is logged and leaves the child widgets as they were. For a card
// that is not owned while ownedOnly is set, the name, cost and progress are hidden, but the icon,
// the quality frame and the occupation mark are still painted.
void CardInfoRefresh::paintCard(int kind, int id, const WidgetRef& widget, bool ownedOnly,
                                int level, long long count, int deckCount) const {
  if (id == 0) {
    log("===========cardInfoReresh Error:prama wrong=============");
    return;
  }
  const CardManager& cards = CardManager_getModule();
  StaticRecordPtr record = cards.getCardStaticDB(kind, id);
  if (!record) {
    log("===========cardInfoReresh Error:no find cardStaticDB=============");
    return;
  }
  // Ownership is asked for only when ownedOnly is set; otherwise the card counts as shown whether
  // owned or not.
  const bool shown = !ownedOnly || cards.isCardOwned(kind, id);
  const int quality = static_cast<int>(record->getInt("Quality"));

  if (WidgetRef icon = widget->findChild("iconCard")) icon->loadTexture(record->getString("icon"));
  if (WidgetRef frame = widget->findChild("frameBtnBG")) {
    frame->loadTexture(getCardQualityIconRes(kind, quality));
  }
  if (WidgetRef cost = widget->findChild("frameCostBg")) {
    // Heroes show no cost, even when owned.
    const bool costShown = shown && kind != E_CardType_Hero;
    cost->setVisible(costShown);
    if (costShown) {
      cost->loadTexture(getCardCostBgIconRes(quality));
      if (WidgetRef water = cost->findChild("iconWater")) {
        if (WidgetRef label = water->findChild("labelNum")) {
          label->setText(std::to_string(record->getInt("UseMana")));
        }
      }
    }
  }
  if (WidgetRef name = widget->findChild("labelCardName")) {
    name->setVisible(shown);
    if (shown) name->setText(text(static_cast<int>(record->getInt("nameId"))));
  }
  if (WidgetRef badge = widget->findChild("frameLVBG")) {
    // A level passed in shows the badge even for a card that is not owned.
    const bool badgeShown = level > 0 || shown;
    badge->setVisible(badgeShown);
    if (badgeShown) {
      if (WidgetRef label = badge->findChild("labelLV")) {
        // A positive level from the caller wins; 0 asks the card manager for the player's own
        // level. So 5 is printed as 5 whatever level the player has.
        label->setText(formatText(text(50172), level > 0 ? level : cards.getCardLevel(kind, id)));
      }
    }
    badge->loadTexture(getCardLvQulityIconRes(kind, quality));
  }
  if (WidgetRef amount = widget->findChild("cardNum")) {
    // Visibility is set both ways, so a reused widget loses the amount of an earlier card.
    amount->setVisible(count > 0);
    if (count > 0) amount->setText("+" + std::to_string(count));
  }
  if (WidgetRef inDecks = widget->findChild("formationNum")) {
    inDecks->setVisible(deckCount > 0);
    if (deckCount > 0) inDecks->setText(std::to_string(deckCount));
  }
  if (WidgetRef tips = widget->findChild("frameTips")) {
    // Needed because paintReward hides this mark, and the same widget may show a card afterwards.
    tips->setVisible(true);
    tips->loadTexture(getCardPropertyIconRes(kind, static_cast<int>(record->getInt("Occupation"))));
  }
  // A card that is not shown passes an empty need and skips the lookup; paintProgress then hides
  // the panel and removes its effects.
  paintProgress(widget->findChild("panelProgress"), shown,
                shown ? cards.getCardLevelUpNeed(kind, id) : CardManager::LevelUpNeed{});
}

// Uses the same children as paintCard, but gives them reward pictures and hides the parts that
// make sense for cards alone.
void CardInfoRefresh::paintReward(int itemType, int id, const WidgetRef& widget,
                                  long long count) const {
  if (WidgetRef icon = widget->findChild("iconCard")) {
    // A count of 0 or less is passed as no amount, which selects the plain reward picture. 600
    // stone gives "icon/resource/9_reward_middle.png".
    icon->loadTexture(getItemIcon(itemType, id, "_reward", count > 0 ? std::optional(count) : std::nullopt));
  }
  if (WidgetRef frame = widget->findChild("frameBtnBG")) {
    frame->loadTexture("icon/cardquality/cardQuality_10.png");
  }
  if (WidgetRef name = widget->findChild("labelCardName")) {
    // A kind without a name text leaves the label as the layout or the caller set it.
    if (auto textId = rewardNameText(itemType, id)) name->setText(text(*textId));
  }
  if (WidgetRef amount = widget->findChild("cardNum")) {
    amount->setVisible(count > 0);
    if (count > 0) amount->setText("+" + std::to_string(count));
  }
  // An earlier paintCard may have left these visible on the same widget.
  for (const char* hidden : {"frameCostBg", "frameLVBG", "formationNum", "frameTips"}) {
    if (WidgetRef child = widget->findChild(hidden)) child->setVisible(false);
  }
  paintProgress(widget->findChild("panelProgress"), false, {});
}

// Writes both text and colour, since each type of condition has its own colour. Bad arguments or
// an unknown card are logged and leave the label untouched.
void CardInfoRefresh::refreshCardUnlockResume(int kind, int id, const WidgetRef& label) const {
  if (kind == 0 || id == 0 || !label) {
    log("===========refreshCardUnlockResume Error:prama wrong=============");
    return;
  }
  StaticRecordPtr record = CardManager_getModule().getCardStaticDB(kind, id);
  if (!record) {
    log("===========refreshCardUnlockResume Error:no find cardStaticDB=============");
    return;
  }
  const UnlockResume resume = getUnlockResume(record->getList("vecUnlockConditions"));
  label->setText(resume.text);
  label->setColor(resume.colour);
}

CardInfoRefresh::UnlockResume CardInfoRefresh::getUnlockResume(
    const std::shared_ptr<const StaticList>& conditions) const {
  // Only the first condition is shown, though any one met unlocks.
  StaticRecordPtr first = conditions && conditions->getSize() > 0 ? conditions->at(0) : nullptr;
  if (!first) return {};
  StaticDataManager& data = StaticDataManager::instance();
  const int id = static_cast<int>(first->getInt("id"));
  // Holds the level for building, arena and player conditions alike, despite the field's name.
  const long long level = first->getInt("buildingLevel");
  switch (first->getInt("unlockType")) {
    case e_UnlockConditionType_Building: {
      StaticRecordPtr building = data.getBuildInfo(id);
      // The id is a building or a dungeon depending on the type, so it is looked up inside the
      // case. Without a record the name falls back to text 0, and the rest of the sentence is
      // still built.
      const int name = building ? static_cast<int>(building->getInt("name")) : 0;
      return {formatText(text(30232), text(name), level), {133, 192, 232}};
    }
    case e_UnlockConditionType_DungeonId: {
      StaticRecordPtr dungeon = data.getDungeonInfo(id);
      const int name = dungeon ? static_cast<int>(dungeon->getInt("nameId")) : 0;
      return {formatText(text(30233), text(name)), {149, 240, 70}};
    }
    case e_UnlockConditionType_ArenaLv:
      return {formatText(text(30234), level), {252, 126, 255}};
    case e_UnlockConditionType_PlayerLvl:
      return {formatText(text(51109), level), {255, 255, 255}};
    default:
      return {};
  }
}

// Returns a path for every type. The amount affects gold, credit, stone and iron, each with its
// own limits, and the sub id serves props, currencies and chests.
std::string CardInfoRefresh::getItemIcon(int itemType, int subId, const std::string& suffix,
                                         std::optional<long long> count) const {
  switch (itemType) {
    case ItemType::gold:
      return resourceIcon("1", suffix, count, 5000, 10000);
    case ItemType::wood:
      // Wood has one picture per suffix, so the amount is not used.
      return "icon/resource/2" + suffix + ".png";
    case ItemType::credit:
      return resourceIcon("3", suffix, count, 100, 500);
    case ItemType::stone:
      return resourceIcon("9", suffix, count, 500, 1000);
    case ItemType::iron:
      return resourceIcon("10", suffix, count, 500, 1000);
    case ItemType::prop:
      // The path comes from the item's record, and neither suffix nor amount enters into it.
      if (StaticRecordPtr item = StaticDataManager::instance().getItemInfo(subId)) {
        return "icon/" + item->getString("iconId");
      }
      log("CardInfoRefresh: no item record for id " + std::to_string(subId));
      // Leaves the switch instead of returning, so a prop without a record ends at the fallback
      // picture below.
      break;
    case ItemType::currency:
      return "icon/resource/currency_" + std::to_string(subId) + ".png";
    case ItemType::chest:
      return "res/icon/resource/reward_box_" + std::to_string(subId) + ".png";
    default:
      break;
  }
  // Reached by types without a case and by props without a record. It is the picture number used
  // for gold, without a size.
  return "icon/resource/1" + suffix + ".png";
}

// Falls back to quality 1 for zero arguments and for unknown cards, so the result can go straight
// into the icon paths; both cases are logged.
int CardInfoRefresh::getCardQuality(int kind, int id) const {
  if (kind == 0 || id == 0) {
    log("===========getCardQuality Error:prama wrong=============");
    return 1;
  }
  auto quality = CardManager_getModule().getCardQuality(kind, id, true);
  if (!quality) log("===========getCardQuality Error:no find cardStaticDB=============");
  return quality.value_or(1);
}

std::string CardInfoRefresh::getCardQualityIconRes(int kind, int quality) {
  // The hero prefix ends in a digit and the quality is appended to it: quality 3 gives
  // "cardQuality_23.png" for a hero and "cardQuality_3.png" for other kinds.
  const char* prefix = kind == E_CardType_Hero ? "icon/cardquality/cardQuality_2"
                                               : "icon/cardquality/cardQuality_";
  return prefix + std::to_string(quality) + ".png";
}

std::string CardInfoRefresh::getCardCostBgIconRes(int quality) {
  return "icon/cardquality/cardMana_" + std::to_string(quality) + ".png";
}

// The kind is accepted but has no influence: the picture depends on the occupation alone.
std::string CardInfoRefresh::getCardPropertyIconRes(int, int occupation) {
  return "icon/cardquality/cardProperty_" + std::to_string(occupation) + ".png";
}

std::string CardInfoRefresh::getCardLvQulityIconRes(int, int quality) {
  return "icon/cardquality/cardlv_" + std::to_string(quality) + ".png";
}

// Gives an empty path for an unknown card, unlike getCardQuality, which falls back to a usable
// quality. Callers have to expect the empty string.
std::string CardInfoRefresh::getCardQualityRes(int kind, int id) const {
  StaticRecordPtr record = CardManager_getModule().getCardStaticDB(kind, id);
  if (!record) {
    log("===========getCardQualityRes Error:no find cardStaticDB=============");
    return {};
  }
  return getCardQualityIconRes(kind, static_cast<int>(record->getInt("Quality")));
}

// An unknown card gives an empty path here too.
std::string CardInfoRefresh::getCardOccupationRes(int kind, int id) const {
  StaticRecordPtr record = CardManager_getModule().getCardStaticDB(kind, id);
  if (!record) {
    log("===========getCardOccupationRes Error:no find cardStaticDB=============");
    return {};
  }
  return getCardPropertyIconRes(kind, static_cast<int>(record->getInt("Occupation")));
}

// The record holds a text id, not the name itself, so the result comes from the text table. An
// unknown card gives an empty string.
std::string CardInfoRefresh::getCardName(int kind, int id) const {
  StaticRecordPtr record = CardManager_getModule().getCardStaticDB(kind, id);
  if (!record) {
    log("===========getCardQualityRes Error:no find cardStaticDB=============");
    return {};
  }
  return text(static_cast<int>(record->getInt("nameId")));
}

CardInfoRefresh::NeedRes CardInfoRefresh::getHeroBuyNeedRes(int heroId) const {
  return firstEntry(StaticDataManager::instance().getHeroInfo(heroId), "vecBuyCost");
}

CardInfoRefresh::NeedRes CardInfoRefresh::getHeroBuyImmNeedRes(int heroId) const {
  return firstEntry(StaticDataManager::instance().getHeroInfo(heroId), "vecBuyImmCost");
}

CardInfoRefresh::NeedRes CardInfoRefresh::getTalentUnlockNeedRes(int talentId) const {
  return firstEntry(StaticDataManager::instance().getTalentInfo(talentId), "vecUnlockCost");
}

// The cost is read from the record of exactly the level passed in, so the caller decides which
// level's record holds the price it wants.
CardInfoRefresh::NeedRes CardInfoRefresh::getTalentLvlUpNeedRes(int talentId, int level) const {
  return firstEntry(StaticDataManager::instance().getTalentLvlInfo(talentId, level), "vecLvlUpCost");
}

// Returns the first positive value, with the time ahead of the parameter: a time of 3 and a
// parameter of 5 give 3. Zero and negative values count as not set, and 0 is returned when neither
// remains.
double CardInfoRefresh::getTalentCurLvlParam(int talentId, int level) const {
  StaticRecordPtr record = StaticDataManager::instance().getTalentLvlInfo(talentId, level);
  if (!record) return 0;
  if (const double time = record->getNumber("EffectTimeAdd"); time > 0) return time;
  if (const double param = record->getNumber("ResultParamAdd"); param > 0) return param;
  return 0;
}

// Joins two sources by slot number: the static record says which talent sits in a slot, and the
// player's hero says what level that slot has. The first learned talent with the wanted effect
// decides the result; several matches are not added up. A hero without a record, or one the hero
// manager does not return, gives 0.
double CardInfoRefresh::getHeroTalentPropertyAdd(int heroId, int effectType) const {
  StaticDataManager& data = StaticDataManager::instance();
  StaticRecordPtr record = data.getHeroInfo(heroId);
  auto hero = NativeHeroManager::instance().getHero(heroId);
  if (!record || !hero) return 0;
  auto talents = record->getList("talentID");
  for (int slot = 0; talents && slot < MAX_HERO_TALENT_NUM; ++slot) {
    const int talentId = static_cast<int>(talents->numberAt(slot));
    // An empty slot is passed over, since a later one may still hold a talent.
    if (talentId == 0) continue;
    StaticRecordPtr talent = data.getTalentInfo(talentId);
    if (!talent || talent->getInt("battleEftType") != effectType) continue;
    // Level 0 adds nothing, so the search goes on to later slots with the same effect type.
    if (const int level = hero->getTalentLvl(slot); level != 0) {
      return getTalentCurLvlParam(talentId, level);
    }
  }
  return 0;
}

// Tells how much of a resource the player holds. The sub id matters for currencies alone, and a
// type without a case gives 0, which reads as nothing to spend.
int CardInfoRefresh::getNeedResCanCostNums(int itemType, int subId) const {
  NativePlayer& player = NativePlayer::instance();
  switch (itemType) {
    case ItemType::gold:
      return player.getGold();
    case ItemType::wood:
      return player.getWood();
    case ItemType::credit:
      return player.getCredit();
    case ItemType::fame:
      return player.getHonorPoints();
    case ItemType::playerExp:
      return player.getPlayerExp();
    case ItemType::stone:
      // The player object keeps stone and iron under other names, so these two getters do not
      // match their item types.
      return player.getBlackWater();
    case ItemType::iron:
      return player.geDust();
    case ItemType::currency:
      return player.getCurrencyValue(subId);
    case ItemType::food:
      return player.getFood();
    default:
      return 0;
  }
}

// Prices a shortage in diamonds. The sign of the shortfall does not matter: -300 and 300 both ask
// for the price of 300. The second argument is not used, and cost types other than gold, wood and
// stone give 0 because they have no conversion here.
int CardInfoRefresh::getLeftCostToDiamondNeed(int costType, int, int shortfall) const {
  TimePriceManager& prices = TimePriceManager::instance();
  const int missing = std::abs(shortfall);
  switch (costType) {
    case E_CostType_Gold:
      return prices.CalcTime_CreditByGold(missing);
    case E_CostType_Wood:
      return prices.CalcTime_CreditByWood(missing);
    case E_CostType_Stone:
      return prices.CalcTime_CreditByWater(missing);
    default:
      return 0;
  }
}
