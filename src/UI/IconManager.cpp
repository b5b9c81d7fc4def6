/*
 * Works in two steps: the path getters turn a kind and id into a file name, taken from the number
 * itself, a static record's field or another manager's answer, and the creators hand a name to
 * createIconByName, which alone touches widgets. The size word goes in last, through
 * sizedIconPath. A missing record travels through the helpers as an empty optional, so a failed
 * lookup ends as a cleared widget or no widget. The class holds no state of its own; what it adds
 * to a widget is found again by two fixed tags.
 */
#include "src/UI/IconManager.h"

#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/StaticDataManager.h"
#include "src/Enum.h"
#include "src/UI/CardManager/CardManager.h"

CLIENT_MODULE(IconManager, "src/UI/IconManager");

namespace {

// An item record with this "itemType" and, below, this "impactType" is a hero card, whose
// "impactValue" is then the hero's id.
constexpr int kHeroCardItemType = 3;
constexpr int kHeroCardImpact = 100;
constexpr const char* kClipImage = "icon/clip.png";

std::string resourcePath(const std::string& name) {
  return std::string(IconManager::iconRootPath) + "resource/" + name + ".png";
}

// Passes an empty path through untouched, so a getter can chain the helpers without checking each
// result.
std::optional<std::string> sized(std::optional<std::string> path, int size) {
  if (path) *path = sizedIconPath(*path, size);
  return path;
}

// For records that name their file relative to the icon folder. It has to run before sized(),
// which expects the finished path.
std::optional<std::string> underIconRoot(std::optional<std::string> file) {
  if (file) *file = IconManager::iconRootPath + *file;
  return file;
}

// A file named by a static record, or none (with a log line) when the record is missing.
std::optional<std::string> recordFile(const StaticRecordPtr& record, const char* field,
                                      const char* what, int id) {
  if (!record) {
    GameHost::instance().cclog(std::string("IconManager: no ") + what + " record for id " +
                               std::to_string(id));
    return std::nullopt;
  }
  return record->getString(field);
}

// Both ends count as valid. The quality goes straight into a file name, so a value outside the
// range must be stopped here.
bool isCardQuality(int quality) {
  return quality >= eCardQuality_Common && quality <= eCardQuality_Legend;
}

}  // namespace

// With big, "icon/resource/3.png" has 19 characters, so "_big" goes in at 15 and gives
// "icon/resource/3_big.png". Note that "_small" belongs to keysmall (5), while small (3) keeps the
// plain name.
std::string sizedIconPath(const std::string& path, int size) {
  const char* word = size == iconSizeType::big        ? "_big"
                     : size == iconSizeType::keysmall ? "_small"
                     : size == iconSizeType::flat     ? "_flat"
                                                      : nullptr;
  // Covers mid, small, 0 and unknown sizes alike: they get the path back unchanged.
  if (word == nullptr) return path;
  std::string result = path;
  // A path shorter than four characters has no room for an ending, so the word goes to the front;
  // without this test the subtraction would wrap around, as size() is unsigned.
  result.insert(path.size() >= 4 ? path.size() - 4 : 0, word);
  return result;
}

IconManager& IconManager_getModule() {
  return ModuleTable::instance().access<IconManager>("src/UI/IconManager");
}

// The resource kinds are identified by the kind alone and ignore the id; the others look the id up
// within their kind.
std::optional<std::string> IconManager::getIconPath(int kind, int id, int size) const {
  switch (kind) {
    case ItemType::gold:
    case ItemType::wood:
    case ItemType::credit:
    case ItemType::fame:
    case ItemType::playerExp:
      return getIconPathByItemType(kind, size);
    case ItemType::prop: {
      auto item = getIconPathByItemId(id, size);
      if (!item) return std::nullopt;
      // The clip flag is dropped here. A caller that needs to know about the overlay has to use
      // getIconPathByItemId or createIconByItemId.
      return item->path;
    }
    case ItemType::hero:
      return getIconPathByHeroId(id, size);
    case ItemType::soldier:
      return getIconPathBySoldierId(id, size);
    case ItemType::currency:
      return getIconPathByCurrencyId(id, size);
    case ItemType::skill:
      return getIconPathBySkillId(id, size);
    case ItemType::sceneBuilding:
      return getIconPathBySceneBuildId(id, size);
    default:
      // Unlike createIcon, which falls back to the resource icon of the kind, an unlisted kind
      // gives no path.
      return std::nullopt;
  }
}

// The kind number is the file name, so kind 3 gives "icon/resource/3.png" at size 0. Nothing
// checks that such a kind or file exists.
std::string IconManager::getIconPathByItemType(int kind, int size) const {
  return sizedIconPath(resourcePath(std::to_string(kind)), size);
}

// Logs a missing item record itself, as it needs the record's type before it can choose a file. A
// missing hero behind a hero card is logged by the hero lookup instead.
std::optional<IconManager::ItemIconPath> IconManager::getIconPathByItemId(int itemId,
                                                                          int size) const {
  StaticRecordPtr item = StaticDataManager::instance().getItemInfo(itemId);
  if (!item) {
    GameHost::instance().cclog("IconManager: no item record for id " + std::to_string(itemId));
    return std::nullopt;
  }
  if (item->getInt("itemType") == kHeroCardItemType) {
    // Hero cards show their hero; other items of that type have no icon of their own.
    if (item->getInt("impactType") != kHeroCardImpact) return std::nullopt;
    auto hero = getIconPathByHeroId(static_cast<int>(item->getInt("impactValue")), size);
    if (!hero) return std::nullopt;
    // The true is what later makes createIconByItemId add the overlay. A hero shown by its own id
    // goes through createIconByHeroId and stays without it.
    return ItemIconPath{*hero, true};
  }
  return ItemIconPath{sizedIconPath(iconRootPath + item->getString("iconId"), size), false};
}

std::optional<std::string> IconManager::getIconPathByHeroId(int heroId, int size) const {
  StaticRecordPtr hero = StaticDataManager::instance().getHeroInfo(heroId);
  return sized(underIconRoot(recordFile(hero, "icon", "hero", heroId)), size);
}

// Same record and steps as the hero icon, but from the "heroImage" field, so one hero can have two
// different pictures.
std::optional<std::string> IconManager::getImagePathByHeroId(int heroId, int size) const {
  StaticRecordPtr hero = StaticDataManager::instance().getHeroInfo(heroId);
  return sized(underIconRoot(recordFile(hero, "heroImage", "hero", heroId)), size);
}

std::optional<std::string> IconManager::getIconPathBySoldierId(int soldierId, int size) const {
  StaticRecordPtr soldier = StaticDataManager::instance().getSoldierInfo(soldierId);
  return sized(underIconRoot(recordFile(soldier, "icon", "soldier", soldierId)), size);
}

// Built from the id without a record, so it always gives a path: id 2 at size big becomes
// "icon/resource/currency_2_big.png".
std::string IconManager::getIconPathByCurrencyId(int currencyId, int size) const {
  return sizedIconPath(resourcePath("currency_" + std::to_string(currencyId)), size);
}

// Spell and battle-building records name their file in full, without the icon folder.
std::optional<std::string> IconManager::getIconPathBySkillId(int skillId, int size) const {
  // The field is "Icon" with a capital here and for battle buildings, but "icon" for heroes and
  // soldiers.
  StaticRecordPtr skill = StaticDataManager::instance().getSkillInfo(skillId);
  return sized(recordFile(skill, "Icon", "skill", skillId), size);
}

std::optional<std::string> IconManager::getIconPathBySceneBuildId(int sceneBuildId,
                                                                  int size) const {
  StaticRecordPtr building = StaticDataManager::instance().getSceneBuildInfo(sceneBuildId);
  return sized(recordFile(building, "Icon", "battle building", sceneBuildId), size);
}

// The file is named after the building's type, not its id, so buildings of one type share an icon:
// type 7 gives "icon/building/7.png".
std::string IconManager::getIconPathByBuildingId(int buildingId, int size) const {
  const int type = BuildManager::instance().getBuildingType(buildingId);
  return sizedIconPath(std::string(iconRootPath) + "building/" + std::to_string(type) + ".png",
                       size);
}

// Maps the card kinds, which are numbered by their own enum, to the same getters that getIconPath
// uses. An ItemType value must not be passed here.
std::optional<std::string> IconManager::getCardIconPath(int cardType, int cardId, int size) const {
  switch (cardType) {
    case E_CardType_Skill:
      return getIconPathBySkillId(cardId, size);
    case E_CardType_Build:
      return getIconPathBySceneBuildId(cardId, size);
    case E_CardType_Soldier:
      return getIconPathBySoldierId(cardId, size);
    case E_CardType_Hero:
      return getIconPathByHeroId(cardId, size);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> IconManager::getCardQualityPath(int cardType, int cardId,
                                                           int size) const {
  auto quality = CardManager_getModule().getCardQuality(cardType, cardId, true);
  // Both an unknown quality and one out of range give no frame, which clears the image of a
  // re-used widget.
  if (!quality || !isCardQuality(*quality)) return std::nullopt;
  return sizedIconPath("common/frame_cardBG_" + std::to_string(*quality) + ".png", size);
}

std::optional<std::string> IconManager::getBigCardQualityPath(int cardType, int cardId, int size,
                                                              std::optional<int> quality) const {
  // The card is looked up only when the caller gave no quality, so with a quality passed in,
  // cardType and cardId have no effect. The range check below applies to a passed quality too.
  if (!quality) quality = CardManager_getModule().getCardQuality(cardType, cardId, true);
  if (!quality || !isCardQuality(*quality)) return std::nullopt;
  return sizedIconPath("common/cardBG" + std::to_string(*quality) + ".png", size);
}

// The order matters: the image first, then the size, then the overlay and the label placed by that
// size. Tags 233 and 100 are reserved for these two children, so a widget passed in should not use
// them for children of its own.
WidgetRef IconManager::createIconByName(const std::optional<std::string>& path, int count,
                                        const WidgetRef& widget, bool clip) const {
  WidgetRef icon = widget;
  if (icon) {
    const std::string image = path.value_or("");
    // A button holds its image through a different call than the other widget kinds, so the kind
    // has to be asked first.
    if (icon->getKind() == WidgetKind::Button)
      icon->loadTextureNormal(image);
    else
      icon->loadTexture(image);
  } else {
    // With neither a path nor a widget there is nothing to show, so callers must be ready for an
    // empty result.
    if (!path) return {};
    icon = PanelsManager::instance().createWidget(WidgetKind::Sprite, "icon");
    icon->loadTexture(*path);
  }
  // Read after the image is set, so that the overlay and label follow the size the widget reports
  // with the new image.
  const Size size = icon->getContentSize();

  // Removed even when a new overlay follows; otherwise each refresh of a re-used widget would
  // stack another one.
  icon->removeChildByTag(kClipTag);
  if (clip) {
    WidgetRef overlay = PanelsManager::instance().createWidget(WidgetKind::Sprite, "iconClip");
    overlay->loadTexture(kClipImage);
    overlay->setTag(kClipTag);
    overlay->setPosition(size.width / 2, size.height / 2);
    icon->addChild(overlay);
  }

  icon->removeChildByTag(kCountTag);
  if (count > 0) {
    WidgetRef label = PanelsManager::instance().createWidget(WidgetKind::Text, "iconCount");
    label->setText(std::to_string(count));
    label->setTag(kCountTag);
    const Size labelSize = label->getContentSize();
    // The label's size is known only once its text is set. On a 100 by 100 icon, a 20 by 12 label
    // is put at (80, 12).
    label->setPosition(size.width - labelSize.width, labelSize.height);
    icon->addChild(label);
  }
  return icon;
}

// The id is used by the listed kinds only; the default passes just the kind on, so gold with any
// id shows the same icon.
WidgetRef IconManager::createIcon(int kind, int id, int count, const WidgetRef& widget,
                                  int size) const {
  switch (kind) {
    case ItemType::prop:
      return createIconByItemId(id, count, widget, size);
    case ItemType::hero:
      return createIconByHeroId(id, count, widget, size);
    case ItemType::soldier:
      return createIconBySoldierId(id, count, widget, size);
    case ItemType::skill:
      return createIconBySkillId(id, count, widget, size);
    case ItemType::sceneBuilding:
      return createIconBySceneBuildId(id, count, widget, size);
    case ItemType::currency:
      return createIconByCurrencyId(id, count, widget, size);
    default:
      return createIconByItemType(kind, count, widget, size);
  }
}

WidgetRef IconManager::createIconByItemType(int kind, int count, const WidgetRef& widget,
                                            int size) const {
  return createIconByName(getIconPathByItemType(kind, size), count, widget, false);
}

WidgetRef IconManager::createIconByItemId(int itemId, int count, const WidgetRef& widget,
                                          int size) const {
  auto item = getIconPathByItemId(itemId, size);
  // Without an item both the path and the clip flag are off, so a re-used widget loses its old
  // image and its old overlay together.
  return createIconByName(item ? std::optional(item->path) : std::nullopt, count, widget,
                          item && item->clip);
}

WidgetRef IconManager::createIconByHeroId(int heroId, int count, const WidgetRef& widget,
                                          int size) const {
  return createIconByName(getIconPathByHeroId(heroId, size), count, widget, false);
}

WidgetRef IconManager::createImageByHeroId(int heroId, int count, const WidgetRef& widget,
                                           int size) const {
  return createIconByName(getImagePathByHeroId(heroId, size), count, widget, false);
}

WidgetRef IconManager::createIconBySoldierId(int soldierId, int count, const WidgetRef& widget,
                                             int size) const {
  return createIconByName(getIconPathBySoldierId(soldierId, size), count, widget, false);
}

WidgetRef IconManager::createIconBySkillId(int skillId, int count, const WidgetRef& widget,
                                           int size) const {
  return createIconByName(getIconPathBySkillId(skillId, size), count, widget, false);
}

WidgetRef IconManager::createIconBySceneBuildId(int sceneBuildId, int count,
                                                const WidgetRef& widget, int size) const {
  return createIconByName(getIconPathBySceneBuildId(sceneBuildId, size), count, widget, false);
}

WidgetRef IconManager::createIconByCurrencyId(int currencyId, int count, const WidgetRef& widget,
                                              int size) const {
  return createIconByName(getIconPathByCurrencyId(currencyId, size), count, widget, false);
}

WidgetRef IconManager::createIconByBuildingId(int buildingId, int count, const WidgetRef& widget,
                                              int size) const {
  return createIconByName(getIconPathByBuildingId(buildingId, size), count, widget, false);
}

// No overlay is asked for, so a widget that showed a hero-card item before loses it when it is
// re-used for a card.
WidgetRef IconManager::createCardIcon(int cardType, int cardId, int count, const WidgetRef& widget,
                                      int size) const {
  return createIconByName(getCardIconPath(cardType, cardId, size), count, widget, false);
}

WidgetRef IconManager::createCardQualityFrame(int cardType, int cardId, int count,
                                              const WidgetRef& widget, int size) const {
  return createIconByName(getCardQualityPath(cardType, cardId, size), count, widget, false);
}

WidgetRef IconManager::createBigCardQualityFrame(int cardType, int cardId, int count,
                                                 const WidgetRef& widget, int size,
                                                 std::optional<int> quality) const {
  return createIconByName(getBigCardQualityPath(cardType, cardId, size, quality), count, widget,
                          false);
}

// The count of 0 also takes off a label left by an earlier use. An empty widget is allowed and
// gives a new sprite.
WidgetRef IconManager::createArenaFrame(int arenaLevel, const WidgetRef& widget) const {
  return createIconByName("ui/new_ui/icon/arena/arena_" + std::to_string(arenaLevel) + ".png", 0,
                          widget, false);
}
