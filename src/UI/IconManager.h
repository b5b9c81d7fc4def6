#pragma once

#include <optional>
#include <string>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The icon sizes: a sized icon file has a word before its ".png" ("_big", "_small", "_flat");
// mid and small use the plain file, as does no size (0).
namespace iconSizeType {
inline constexpr int big = 1, mid = 2, small = 3, flat = 4, keysmall = 5;
}

// The one place that knows the icon folders: turns a reward, cost or card into the image file
// that shows it, and puts that image on a widget or a new sprite, with an optional count in
// the lower right corner and an optional clip overlay. A path getter gives none where a rule
// gives no file.
class IconManager final : public Module {
 public:
  static constexpr const char* iconRootPath = "icon/";
  static constexpr int kClipTag = 233, kCountTag = 100;

  // An item's icon; hero-card items show their hero with the clip overlay.
  struct ItemIconPath {
    std::string path;
    bool clip = false;
  };

  // By ItemType: the resource kinds, props, heroes, soldiers, currencies, spells and battle
  // buildings; none for other kinds.
  std::optional<std::string> getIconPath(int kind, int id, int size = 0) const;
  std::string getIconPathByItemType(int kind, int size = 0) const;
  std::optional<ItemIconPath> getIconPathByItemId(int itemId, int size = 0) const;
  std::optional<std::string> getIconPathByHeroId(int heroId, int size = 0) const;
  std::optional<std::string> getImagePathByHeroId(int heroId, int size = 0) const;
  std::optional<std::string> getIconPathBySoldierId(int soldierId, int size = 0) const;
  std::string getIconPathByCurrencyId(int currencyId, int size = 0) const;
  std::optional<std::string> getIconPathBySkillId(int skillId, int size = 0) const;
  std::optional<std::string> getIconPathBySceneBuildId(int sceneBuildId, int size = 0) const;
  std::string getIconPathByBuildingId(int buildingId, int size = 0) const;
  // By card kind (E_CardType_*): the card's icon, its quality frame and its large quality frame
  // (of `quality` when given, else of the card's).
  std::optional<std::string> getCardIconPath(int cardType, int cardId, int size = 0) const;
  std::optional<std::string> getCardQualityPath(int cardType, int cardId, int size = 0) const;
  std::optional<std::string> getBigCardQualityPath(int cardType, int cardId, int size = 0,
                                                   std::optional<int> quality = std::nullopt) const;

  // Puts the image on `widget` by its kind (a button takes it as its normal image), or makes a
  // new sprite of it when no widget is given; the result is that widget or sprite, empty with
  // neither. The clip overlay is put on or taken off; a count above 0 shows in the lower right
  // corner. A count of 0 takes an earlier count label off, so that a re-used icon never shows a
  // stale number. Without a path, a given widget's image is cleared: a re-used icon never shows
  // the previous item.
  WidgetRef createIconByName(const std::optional<std::string>& path, int count,
                             const WidgetRef& widget, bool clip) const;

  // By ItemType; kinds without their own creator show the resource icon of the kind.
  WidgetRef createIcon(int kind, int id, int count, const WidgetRef& widget = {},
                       int size = 0) const;
  WidgetRef createIconByItemType(int kind, int count = 0, const WidgetRef& widget = {},
                                 int size = 0) const;
  WidgetRef createIconByItemId(int itemId, int count = 0, const WidgetRef& widget = {},
                               int size = 0) const;
  WidgetRef createIconByHeroId(int heroId, int count = 0, const WidgetRef& widget = {},
                               int size = 0) const;
  WidgetRef createImageByHeroId(int heroId, int count = 0, const WidgetRef& widget = {},
                                int size = 0) const;
  WidgetRef createIconBySoldierId(int soldierId, int count = 0, const WidgetRef& widget = {},
                                  int size = 0) const;
  WidgetRef createIconBySkillId(int skillId, int count = 0, const WidgetRef& widget = {},
                                int size = 0) const;
  WidgetRef createIconBySceneBuildId(int sceneBuildId, int count = 0, const WidgetRef& widget = {},
                                     int size = 0) const;
  WidgetRef createIconByCurrencyId(int currencyId, int count = 0, const WidgetRef& widget = {},
                                   int size = 0) const;
  WidgetRef createIconByBuildingId(int buildingId, int count = 0, const WidgetRef& widget = {},
                                   int size = 0) const;
  WidgetRef createCardIcon(int cardType, int cardId, int count = 0, const WidgetRef& widget = {},
                           int size = 0) const;
  WidgetRef createCardQualityFrame(int cardType, int cardId, int count = 0,
                                   const WidgetRef& widget = {}, int size = 0) const;
  WidgetRef createBigCardQualityFrame(int cardType, int cardId, int count = 0,
                                      const WidgetRef& widget = {}, int size = 0,
                                      std::optional<int> quality = std::nullopt) const;
  // The arena badge "ui/new_ui/icon/arena/arena_<level>.png", never sized.
  WidgetRef createArenaFrame(int arenaLevel, const WidgetRef& widget) const;
};

IconManager& IconManager_getModule();

// The sized form of an icon file: the size's word inserted before the last four characters
// (the ".png").
std::string sizedIconPath(const std::string& path, int size);
