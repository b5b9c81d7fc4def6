// The name plates and notice buttons of the city's buildings, redrawn every tick.
#include <string>

#include "host/BuildManager.h"
#include "host/EffectsManager.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/MainPanel.h"

namespace {

// Finds or builds each building's widgets under the parent of its node, then refreshes their texts
// and visibility. Widgets are looked up by name, mostly with the building id appended, so the
// names used at creation and at lookup must stay the same. refreshNamePlate calls createNamePlate
// when the plate is not there yet and afterwards changes only what can vary. refreshNoticeButton
// works the same way, and lets layoutNoticeButton choose the board and place the icons when the
// mix of counts changes. The caller keeps that mix between calls through currentKind.
constexpr const char* kPlateImage = "res/ui/new_ui/frame/frame_name3.png";
constexpr const char* kMarkImage = "res/ui/new_ui/icon/icon_Up.png";
constexpr const char* kNameFont = "res/ui/new_ui/font/gamefont_all.fnt";
constexpr const char* kBoardImage = "icon/resource/baseBoard.png";
constexpr const char* kBoardBothImage = "icon/resource/baseBoard_multi.png";
constexpr const char* kBadgeImage = "new_ui/frame/frame_prompt.png";
constexpr Color kNameColour{173, 216, 230};
constexpr float kPlateScale = 1.2f, kNameScale = 0.7f, kMarkScale = 0.6f, kBadgeScale = 0.3f;
constexpr float kNameX = 105, kPlainNameX = 110, kNameY = 18;
constexpr int kPlateOpacity = 135, kMarkOpacity = 150, kPersianFontSize = 30;
constexpr int kLevelSuffixText = 55210, kChineseLevelText = 50172;
constexpr float kNoticeScale = 2, kNoticeHeight = 250;

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

BuildManager& city() { return BuildManager::instance(); }

// Where the plate sits from the building's node.
Point plateOffset(int buildingId) {
  using namespace BuildingType;
  // Offsets are added to the node's own position without scaling: a goldMine node at (400, 300)
  // puts its plate at (423, 286).
  switch (buildingId) {
    case guild: return {12, -120};
    case mailBox: return {5, -10};
    case goldMine: return {23, -14};
    case sawmill: return {0, -14};
    case stoneMine: return {0, -22};
    case heroAltar: return {-22, -8};
    case camp: return {0, -15};
    case tower: return {10, -10};
    case wineShop: return {5, -12};
    case airship: return {5, -10};
    default: return {0, -10};
  }
}

// Buildings whose plate carries their name alone, never a level or an upgrade mark.
bool showsPlainName(int buildingId) {
  using namespace BuildingType;
  // createNamePlate gives these buildings no level label and no mark, so refreshNamePlate has to
  // use this same test before it looks those children up.
  return buildingId == wineShop || buildingId == mailBox || buildingId == guild ||
         buildingId == E_BuildType_Arena || buildingId == airship;
}

bool isChinese(int language) { return language == E_Language_CN || language == E_Language_TW; }

// A building that is not found and one at level 0 both give 0, so callers need one test for "not
// built".
int builtLevel(int buildingId) {
  auto building = city().getBuilding(buildingId);
  return building ? building->getBuildingLevel() : 0;
}

// The plate's name: a built building's carries a level word after it, except in Chinese.
std::string plateName(int buildingId, int language) {
  std::string name = city().getBuildingName(buildingId);
  if (showsPlainName(buildingId) || builtLevel(buildingId) <= 0 || language == E_Language_CN) return name;
  return name + " " + text(kLevelSuffixText);
}

// A label of the plate: a bitmap label, or in Persian a plain text label.
WidgetRef createPlateLabel(const std::string& name, int language) {
  // The two kinds are sized differently: the bitmap label by its scale, the text label by its font
  // size. Code that measures a label must therefore multiply its width by its scale.
  const bool persian = language == E_Language_Per;
  WidgetRef label =
      PanelsManager::instance().createWidget(persian ? WidgetKind::Text : WidgetKind::TextBMFont, name);
  label->setColor(kNameColour);
  if (persian) {
    label->setFontSize(kPersianFontSize);
  } else {
    label->setFntFile(kNameFont);
    label->setScale(kNameScale);
  }
  return label;
}

// An upgrade can start now: the next level exists, the prerequisites and the player's level are
// met, every cost is affordable and no upgrade runs.
bool canUpgrade(int buildingId, const NativeBuilding& building, int playerLevel) {
  const int level = building.getBuildingLevel();
  // Only the existence of the next level's record matters here. Prerequisites, player level and
  // costs come from the record of the level held now: at level 3, record 4 must exist while record
  // 3 supplies the conditions.
  if (!StaticDataManager::instance().getBuildLvlInfo(city().getBuildingType(buildingId), level + 1)) return false;
  StaticRecordPtr current = building.getBuildingLvlRecord();
  if (!current || !BuildUpgradePanel::isOtherBuildingLimited(*current).met) return false;
  if (current->getInt("playerLvl") > playerLevel) return false;
  if (city().getBuildingUpgradeLeftTime(buildingId) > 0) return false;
  NativePlayer& player = NativePlayer::instance();
  // A record without a cost list asks for nothing, so the check passes. Empty entries in the list
  // are skipped.
  if (auto costs = current->getList("vecConsume")) {
    for (int i = 0; i < costs->getSize(); ++i) {
      StaticRecordPtr cost = costs->at(i);
      if (!cost) continue;
      // A negative result means the player is short of this cost; 0 still counts as enough.
      if (player.isCostInfoEnough(static_cast<int>(cost->getInt("resourceType")),
                                  static_cast<int>(cost->getInt("subType")),
                                  static_cast<int>(cost->getInt("nums"))) < 0) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// The building id is appended to the first string to name the button, and the number shifts the
// button sideways from the plate. Each icon group gives the icon's name, its image, the badge's
// name and the count label's name, which refreshNoticeButton later uses for lookup.
const MainPanel::NoticeButton MainPanel::kCampNotice{
    "cardUpButton", -5,
    {"cardIcon", "new_ui/mainPanelIcon/mainIcon_17.png", "cardUpTip", "numsUpText"},
    {"newCardIcon", "new_ui/mainPanelIcon/mainIcon_14.png", "newCardTip", "numsNewText"}};
const MainPanel::NoticeButton MainPanel::kHeroAltarNotice{
    "heroUpButton", 50,
    {"heroIcon", "new_ui/mainPanelIcon/mainIcon_15.png", "heroUpTip", "numsHeroUpText"},
    {"heroResurgenceIcon", "new_ui/mainPanelIcon/mainIcon_16.png", "heroResurgenceTip", "numsResurgenceText"}};

// The plate, its name label, the level label and the upgrade mark; the level label and the mark
// are placed from the name's width at this moment.
WidgetRef MainPanel::createNamePlate(int buildingId, const WidgetRef& node, const TickValues& values) {
  PanelsManager& panels = PanelsManager::instance();
  WidgetRef plate = panels.createWidget(WidgetKind::ImageView, "buildNameBG" + std::to_string(buildingId));
  plate->loadTexture(kPlateImage);
  plate->setScale(kPlateScale);
  plate->setLocalZOrder(kPlateZOrder);
  plate->setOpacity(values.language == E_Language_Per ? 255 : kPlateOpacity);
  const Point offset = plateOffset(buildingId);
  // The plate becomes a sibling of the node, so the node's coordinates can be used directly. The
  // position is set only here; later refreshes do not move the plate.
  plate->setPosition(node->getPositionX() + offset.x, node->getPositionY() + offset.y);
  node->getParent()->addChild(plate);

  WidgetRef name = createPlateLabel("buildNameBMFont", values.language);
  plate->addChild(name);
  // A plain plate is finished at this point. Its text is still unset, and refreshNamePlate fills
  // it in right after creation.
  if (showsPlainName(buildingId)) {
    name->setPosition(kPlainNameX, kNameY);
    return plate;
  }
  name->setPosition(kNameX, kNameY);
  // The text has to be set before the width is read, because everything below is placed from it. A
  // bitmap label 100 wide at scale 0.7 gives a half width of 35, so the level label starts at 105
  // + 35 + 5 = 145 and the mark sits at 100 - 35 - 20 = 45.
  name->setText(plateName(buildingId, values.language));
  const float half = name->getContentSize().width * name->getScaleX() / 2;

  WidgetRef level = createPlateLabel("LvBMFont", values.language);
  // Persian reads from right to left, so the level goes to the left of the name. Anchoring it by
  // its right edge makes extra digits grow away from the name; the other branch mirrors this.
  if (values.language == E_Language_Per) {
    level->setAnchorPoint({1, 0.5f});
    level->setPosition(kNameX - half - 5, kNameY);
  } else {
    level->setAnchorPoint({0, 0.5f});
    level->setPosition(kNameX + half + 5, kNameY);
  }
  plate->addChild(level);

  WidgetRef mark = panels.createWidget(WidgetKind::ImageView, "upgradeIcon");
  mark->loadTexture(kMarkImage);
  mark->setScale(kMarkScale);
  mark->setOpacity(kMarkOpacity);
  mark->setLocalZOrder(kNoticeZOrder);
  mark->setPosition(100 - half - 20, 0);
  mark->setVisible(false);
  plate->addChild(mark);
  // The effect can be missing, which is why refreshNamePlate tests for it. It starts playing while
  // hidden, and a refresh then only has to switch its visibility.
  if (WidgetRef effect = EffectsManager::instance().createEffect(kUpgradeMarkEffect, "upgradeEffect")) {
    effect->setPosition(mark->getPositionX(), mark->getPositionY());
    effect->setVisible(false);
    plate->addChild(effect);
    EffectsManager::instance().play(effect);
  }
  return plate;
}

void MainPanel::refreshNamePlate(int buildingId, const WidgetRef& node, const TickValues& values) {
  WidgetRef layer = node->getParent();
  WidgetRef plate = layer->findChild("buildNameBG" + std::to_string(buildingId));
  if (!plate) plate = createNamePlate(buildingId, node, values);
  // A hidden plate still gets its texts updated below, so it is current when it appears again.
  plate->setVisible(!values.namesClosed && MainPanelModule_isBuildingActived(buildingId).first);
  plate->getChildByName("buildNameBMFont")->setText(plateName(buildingId, values.language));
  if (showsPlainName(buildingId)) return;
  WidgetRef levelLabel = plate->getChildByName("LvBMFont");
  // This variable holds the effect, not the "upgradeIcon" image, and is null when the effect could
  // not be created.
  WidgetRef mark = plate->findChild("upgradeEffect");
  auto building = city().getBuilding(buildingId);
  // An unbuilt building keeps its name but shows no level and no effect.
  if (!building || building->getBuildingLevel() <= 0) {
    levelLabel->setVisible(false);
    if (mark) mark->setVisible(false);
    return;
  }
  const int level = building->getBuildingLevel();
  levelLabel->setVisible(true);
  // Chinese puts the number into a format text. Other languages show the bare number, as the level
  // word already ends the name label.
  levelLabel->setText(isChinese(values.language) ? formatText(text(kChineseLevelText), level)
                                                 : std::to_string(level));
  if (mark) mark->setVisible(canUpgrade(buildingId, *building, values.playerLevel));
}

// A button over the building that leads to its screen, with one or two counted icons; hidden
// while both counts are 0.
void MainPanel::refreshNoticeButton(int buildingId, const WidgetRef& node, const NoticeButton& notice,
                                    int firstCount, int secondCount, int& currentKind) {
  WidgetRef layer = node->getParent();
  const std::string buttonName = notice.name + std::to_string(buildingId);
  WidgetRef button = layer->findChild(buttonName);
  if (!button) {
    PanelsManager& panels = PanelsManager::instance();
    button = panels.createWidget(WidgetKind::Button, buttonName);
    button->loadTextureNormal(kBoardImage);
    button->loadTexturePressed(kBoardImage);
    button->setScale(kNoticeScale);
    button->setLocalZOrder(kNoticeZOrder);
    // The tag carries the building id, so one touch callback can serve every building.
    button->setTag(buildingId);
    button->registerTouchCallback("MainPanel_UpgradeTouch");
    // The plate's x already contains plateOffset. For the heroAltar a node at x 400 has its plate
    // at 378, and the button lands at 378 + 50 = 428. Without a plate the node's x is used, and
    // the place is not corrected later.
    WidgetRef plate = layer->findChild("buildNameBG" + std::to_string(buildingId));
    const float x = plate ? plate->getPositionX() : node->getPositionX();
    button->setPosition(x + notice.plateDx, node->getPositionY() + kNoticeHeight);
    layer->addChild(button);
    // The badge is a child of the icon and the count a child of the badge, so hiding an icon hides
    // its number too.
    for (const NoticeIcon* icon : {&notice.first, &notice.second}) {
      WidgetRef picture = panels.createWidget(WidgetKind::ImageView, icon->name);
      picture->loadTexture(icon->image);
      button->addChild(picture);
      WidgetRef badge = panels.createWidget(WidgetKind::ImageView, icon->badge);
      badge->loadTexture(kBadgeImage);
      badge->setScale(kBadgeScale);
      const Size size = picture->getContentSize();
      badge->setPosition(size.width - 15, size.height - 17);
      picture->addChild(badge);
      WidgetRef count = panels.createWidget(WidgetKind::TextBMFont, icon->label);
      count->setFntFile(kNameFont);
      count->setPosition(30, 30);
      badge->addChild(count);
    }
    // A new button must be laid out for the remembered kind at once. If the kind turns out
    // unchanged, the test further down returns early and the icons would stay unplaced.
    layoutNoticeButton(button, notice, currentKind);
  }
  // currentKind is left alone while hidden, because it still describes the layout the button has.
  if (firstCount <= 0 && secondCount <= 0) {
    button->setVisible(false);
    return;
  }
  button->setVisible(true);
  WidgetRef first = button->getChildByName(notice.first.name);
  WidgetRef second = button->getChildByName(notice.second.name);
  first->setVisible(firstCount > 0);
  second->setVisible(secondCount > 0);
  first->getChildByName(notice.first.badge)->getChildByName(notice.first.label)->setText(std::to_string(firstCount));
  second->getChildByName(notice.second.badge)->getChildByName(notice.second.label)->setText(std::to_string(secondCount));
  // Counts 3 and 2 give kBothTips, 3 and 0 give kFirstTip, 0 and 2 give kSecondTip. Both at 0 was
  // dealt with above.
  const int kind = firstCount > 0 && secondCount > 0 ? kBothTips : firstCount > 0 ? kFirstTip : kSecondTip;
  // The counts are already updated, so an unchanged kind only saves reloading the textures and
  // moving the icons.
  if (kind == currentKind) return;
  currentKind = kind;
  layoutNoticeButton(button, notice, kind);
}

void MainPanel::layoutNoticeButton(const WidgetRef& button, const NoticeButton& notice, int kind) {
  WidgetRef first = button->getChildByName(notice.first.name);
  WidgetRef second = button->getChildByName(notice.second.name);
  // The board is loaded before its size is read, since the two images may differ in width. On a
  // board 200 wide the two icons sit at x 35 and 165; a single icon on one 100 wide sits at 50.
  const std::string image = kind == kBothTips ? kBoardBothImage : kBoardImage;
  button->loadTextureNormal(image);
  button->loadTexturePressed(image);
  const Size size = button->getContentSize();
  const float y = size.height / 2 + 5;
  if (kind == kBothTips) {
    first->setPosition(35, y);
    second->setPosition(size.width - 35, y);
  } else {
    (kind == kFirstTip ? first : second)->setPosition(size.width / 2, y);
  }
}
