/*
 * These tests fill a headless host with a few static records and check how the icon manager turns
 * a kind, an id and a size into an image path, and how it puts that image on a widget. A creator
 * either re-uses the widget it is given or makes a new sprite, then adds the count label and the
 * hero-card overlay as tagged children. Because widgets are re-used, much of the checking is about
 * what an earlier call left behind: old labels, overlays and textures must go. The Icons fixture
 * supplies the records and a panel of widgets, and each test makes its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/UI/IconManager.h"
#include "support/Harness.h"
#include "support/ServerSends.h"

namespace {

// Static records of every kind of icon: hero 7 (purple), soldier 4, spell 2 and battle building 3
// (whose files name their own folder), items 50 (a plain item), 51 (the hero card of hero 7) and
// 52 (another item of the hero-card type); soldiers 1 to 4 of qualities 1 to 4 and soldier 9 of
// none of them; city building 12 of type 12.
struct Icons {
  // The members are initialised before this body runs, so the harness and the panel already exist
  // when the records are added.
  Icons() {
    auto& tables = h.host().staticData().tables;
    auto add = [&](const char* table, FieldRecord record) {
      tables[table].push_back(std::make_shared<FieldRecord>(std::move(record)));
    };
    add("hero",
        {{"id", "7"}, {"icon", "hero/7.png"}, {"heroImage", "hero/big7.png"}, {"Quality", "3"}});
    add("soldier", {{"id", "4"}, {"icon", "soldier/4.png"}, {"Quality", "4"}});
    // Id and quality are the same number for soldiers 1 to 4, which lets a test use one loop
    // variable for both. Soldiers 1 to 3 have no icon field and serve only the frame tests.
    for (int q = 1; q <= 3; ++q)
      add("soldier", {{"id", std::to_string(q)}, {"Quality", std::to_string(q)}});
    // Quality 6 lies outside 1 to 4, which gives a card that has a record but no frame.
    add("soldier", {{"id", "9"}, {"Quality", "6"}});
    add("skill", {{"id", "2"}, {"Icon", "res/skill/2.png"}, {"Quality", "2"}});
    add("sceneBuild", {{"id", "3"}, {"Icon", "res/build/3.png"}, {"Quality", "1"}});
    add("item", {{"id", "50"}, {"itemType", "1"}, {"iconId", "item/50.png"}});
    // Impact type 100 makes the item a hero card, and the impact value then names the hero. Item
    // 52 has the same value 7 but impact type 4, so it must not lead to hero 7.
    add("item", {{"id", "51"}, {"itemType", "3"}, {"impactType", "100"}, {"impactValue", "7"}});
    add("item", {{"id", "52"}, {"itemType", "3"}, {"impactType", "4"}, {"impactValue", "7"}});
    // The city building comes in as a server message rather than as a row in the static tables.
    server_sends::sendCity(h, {server_sends::building(12, 3)});
  }
  IconManager& icons() { return IconManager_getModule(); }
  // A widget of the panel's layout, each 80 by 60.
  std::shared_ptr<HeadlessWidget> widget(const std::string& name) { return panel->widget(name); }
  // A WidgetRef does not keep its widget alive; it tests false once the widget is gone. Two refs
  // to the same widget compare equal, which the tests use to check that a creator returns the
  // widget it was given.
  static WidgetRef ref(const std::shared_ptr<HeadlessWidget>& node) { return WidgetRef(node); }

  // The harness must stay declared above the panel, because members are initialised in that order
  // and the panel's initialiser already uses h.
  Harness h;
  std::shared_ptr<HeadlessPanel> panel = [this] {
    h.host().panels().defineLayout("Icons", [](HeadlessPanel& p) {
      for (const auto& [name, kind] : {std::pair{"button", WidgetKind::Button}, std::pair{"image", WidgetKind::ImageView},
                                       std::pair{"sprite", WidgetKind::Sprite}, std::pair{"slot", WidgetKind::ImageView}}) {
        // The expected label and overlay positions are worked out from this size, so changing it
        // changes them too.
        p.add(name, kind)->setContentSize({80, 60});
      }
    });
    h.host().panels().createPanel("Icons", false, false);
    return h.host().panels().find("Icons");
  }();
};

}  // namespace

TEST(IconManager, PathsByItemKindAndSize) {
  Icons t;
  struct Case {
    int kind, id, size;
    std::optional<std::string> path;
  };
  using iconSizeType::big, iconSizeType::mid, iconSizeType::small, iconSizeType::flat,
      iconSizeType::keysmall;
  // The size suffix goes in front of the extension, so big turns 1.png into 1_big.png. The names
  // mislead here: small gives the plain file, as mid and 0 do, and it is keysmall that gives
  // _small. A kind or id that can't be resolved yields nullopt, not an empty string.
  for (const Case& c : {
           Case{ItemType::gold, 0, big, "icon/resource/1_big.png"},
           Case{ItemType::gold, 0, small, "icon/resource/1.png"},
           Case{ItemType::gold, 0, keysmall, "icon/resource/1_small.png"},
           Case{ItemType::gold, 0, mid, "icon/resource/1.png"},
           Case{ItemType::gold, 0, flat, "icon/resource/1_flat.png"},
           Case{ItemType::gold, 0, 0, "icon/resource/1.png"},
           Case{ItemType::wood, 0, 0, "icon/resource/2.png"},
           Case{ItemType::credit, 0, big, "icon/resource/3_big.png"},
           Case{ItemType::fame, 0, 0, "icon/resource/7.png"},
           Case{ItemType::playerExp, 0, 0, "icon/resource/8.png"},
           Case{ItemType::stone, 0, 0, std::nullopt},
           Case{ItemType::chest, 1, 0, std::nullopt},
           Case{ItemType::prop, 50, big, "icon/item/50_big.png"},
           Case{ItemType::prop, 51, 0, "icon/hero/7.png"},
           Case{ItemType::prop, 52, 0, std::nullopt},
           Case{ItemType::prop, 99, 0, std::nullopt},
           Case{ItemType::hero, 7, big, "icon/hero/7_big.png"},
           Case{ItemType::hero, 8, 0, std::nullopt},
           Case{ItemType::soldier, 4, keysmall, "icon/soldier/4_small.png"},
           Case{ItemType::soldier, 5, 0, std::nullopt},
           Case{ItemType::currency, 2, keysmall, "icon/resource/currency_2_small.png"},
           Case{ItemType::skill, 2, 0, "res/skill/2.png"},
           Case{ItemType::skill, 3, 0, std::nullopt},
           Case{ItemType::sceneBuilding, 3, big, "res/build/3_big.png"},
           Case{ItemType::sceneBuilding, 4, 0, std::nullopt},
       }) {
    EXPECT_EQ(t.icons().getIconPath(c.kind, c.id, c.size), c.path)
        << c.kind << "/" << c.id << "/" << c.size;
  }
  // This message comes from the row above that asks for hero 8; a missing hero is logged as well
  // as answered with nullopt.
  EXPECT_TRUE(t.h.logged("no hero record for id 8"));
  // Stone has a resource file, although getIconPath gave nullopt for it above. The two lookups
  // don't cover the same kinds.
  EXPECT_EQ(t.icons().getIconPathByItemType(ItemType::stone), "icon/resource/9.png");
  // The large picture comes from the heroImage field, not from icon, and takes the size suffix in
  // the same way.
  EXPECT_EQ(t.icons().getImagePathByHeroId(7, big), "icon/hero/big7_big.png");
  EXPECT_EQ(t.icons().getIconPathByBuildingId(12), "icon/building/12.png");
  EXPECT_EQ(sizedIconPath("a.b", big), "_biga.b");  // too short for an extension: in front
}

TEST(IconManager, CardIconsAndFramesByKindAndQuality) {
  Icons t;
  IconManager& icons = t.icons();
  EXPECT_EQ(icons.getCardIconPath(E_CardType_Skill, 2), "res/skill/2.png");
  EXPECT_EQ(icons.getCardIconPath(E_CardType_Build, 3), "res/build/3.png");
  EXPECT_EQ(icons.getCardIconPath(E_CardType_Soldier, 4, iconSizeType::big),
            "icon/soldier/4_big.png");
  EXPECT_EQ(icons.getCardIconPath(E_CardType_Hero, 7), "icon/hero/7.png");
  // Id 7 exists as a hero, but without a card type no table is searched.
  EXPECT_EQ(icons.getCardIconPath(E_CardType_None, 7), std::nullopt);
  for (int q = 1; q <= 4; ++q) {
    EXPECT_EQ(icons.getCardQualityPath(E_CardType_Soldier, q),
              "common/frame_cardBG_" + std::to_string(q) + ".png");
    EXPECT_EQ(icons.getBigCardQualityPath(E_CardType_Soldier, q),
              "common/cardBG" + std::to_string(q) + ".png");
  }
  // Hero 7 has quality 3 and gets frame 3, so the number in the file name is the record's quality
  // and not the id.
  EXPECT_EQ(icons.getCardQualityPath(E_CardType_Hero, 7), "common/frame_cardBG_3.png");
  // Another quality, or no static record: no frame.
  EXPECT_EQ(icons.getCardQualityPath(E_CardType_Soldier, 9), std::nullopt);
  EXPECT_EQ(icons.getBigCardQualityPath(E_CardType_Soldier, 77), std::nullopt);
  // A given quality wins over the card's.
  EXPECT_EQ(icons.getBigCardQualityPath(E_CardType_Soldier, 1, 0, eCardQuality_Legend),
            "common/cardBG4.png");
  // With a quality given no record is needed: soldier 77 has none and still gets the background
  // for Rare, number 2.
  EXPECT_EQ(icons.getBigCardQualityPath(E_CardType_Soldier, 77, 0, eCardQuality_Rare),
            "common/cardBG2.png");
}

// A button takes the image as its normal-state texture and leaves its plain texture empty, while
// image views and sprites take it as their texture. The widget passed in is also the one returned.
TEST(IconManager, ImageGoesOnTheWidgetByItsKind) {
  Icons t;
  auto button = t.widget("button");
  auto image = t.widget("image");
  auto sprite = t.widget("sprite");
  for (const auto& node : {button, image, sprite}) {
    EXPECT_EQ(t.icons().createArenaFrame(4, Icons::ref(node)), Icons::ref(node));
  }
  EXPECT_EQ(button->normalTexture(), "ui/new_ui/icon/arena/arena_4.png");
  EXPECT_EQ(button->getTexture(), "");
  EXPECT_EQ(image->getTexture(), "ui/new_ui/icon/arena/arena_4.png");
  EXPECT_EQ(sprite->getTexture(), "ui/new_ui/icon/arena/arena_4.png");
}

TEST(IconManager, WithoutAWidgetANewSpriteShowsTheIconAndItsCount) {
  Icons t;
  // Unlike getIconPath, createIcon does find an image for stone.
  WidgetRef icon = t.icons().createIcon(ItemType::stone, 0, 5);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->getKind(), WidgetKind::Sprite);
  EXPECT_EQ(icon->getTexture(), "icon/resource/9.png");
  EXPECT_TRUE(icon->getChildByTag(IconManager::kCountTag));
  // The label is placed by the size of its widget, so the size is fixed first and the icon then
  // created again on the same sprite. The x position is 80 - 10 = 70, and y is the label's height
  // of 20.
  icon->setContentSize({80, 60});
  icon = t.icons().createIcon(ItemType::stone, 0, 5, icon);
  WidgetRef count = icon->getChildByTag(IconManager::kCountTag);
  ASSERT_TRUE(count);
  EXPECT_EQ(count->getText(), "5");
  // The lower right corner: one glyph of 10 wide and 20 high.
  EXPECT_FLOAT_EQ(count->getPositionX(), 70);
  EXPECT_FLOAT_EQ(count->getPositionY(), 20);
  // Neither a widget nor a path: nothing.
  EXPECT_FALSE(t.icons().createIconByItemId(52));
  // A sprite nobody placed is gone after the frame, as the engine's would be.
  t.h.frame();
  EXPECT_FALSE(icon);
}

// The overlay marks an item that stands for a hero, such as item 51. It is a child found by its
// tag, so each re-use of the widget has to remove or keep it to suit the new icon.
TEST(IconManager, ClipOverlayOnHeroCardsIsTakenOffOnReUse) {
  Icons t;
  auto node = t.widget("slot");
  t.icons().createIcon(ItemType::prop, 51, 0, Icons::ref(node));
  EXPECT_EQ(node->getTexture(), "icon/hero/7.png");
  WidgetRef clip = node->getChildByTag(IconManager::kClipTag);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->getTexture(), "icon/clip.png");
  // The overlay sits in the middle of the 80 by 60 widget, at 40 and 30.
  EXPECT_FLOAT_EQ(clip->getPositionX(), 40);
  EXPECT_FLOAT_EQ(clip->getPositionY(), 30);
  // The same hero card again keeps a single overlay.
  t.icons().createIcon(ItemType::prop, 51, 0, Icons::ref(node));
  // With a count of 0 there is no label, so the one child is the overlay; a second would mean that
  // overlays pile up.
  EXPECT_EQ(node->childCount(), 1u);

  t.icons().createIcon(ItemType::prop, 50, 0, Icons::ref(node));
  EXPECT_EQ(node->getTexture(), "icon/item/50.png");
  EXPECT_FALSE(node->getChildByTag(IconManager::kClipTag));
  // The hero itself shows no overlay either.
  t.icons().createIcon(ItemType::hero, 7, 0, Icons::ref(node));
  // The hero's image is the same file as the one for item 51, so the overlay depends on the kind
  // asked for and not on the path.
  EXPECT_FALSE(node->getChildByTag(IconManager::kClipTag));
}

TEST(IconManager, CountLabelIsReplacedOnReUseAndTakenOffByACountOfZero) {
  Icons t;
  auto node = t.widget("slot");
  t.icons().createIcon(ItemType::gold, 0, 3, Icons::ref(node));
  ASSERT_TRUE(node->getChildByTag(IconManager::kCountTag));
  EXPECT_EQ(node->getChildByTag(IconManager::kCountTag)->getText(), "3");

  t.icons().createIcon(ItemType::gold, 0, 250, Icons::ref(node));
  EXPECT_EQ(node->childCount(), 1u);
  // The label is looked up again after each call, since the one from the previous call has been
  // replaced.
  WidgetRef count = node->getChildByTag(IconManager::kCountTag);
  EXPECT_EQ(count->getText(), "250");
  // Three glyphs of 10 make the label 30 wide, so it starts at 80 - 30 = 50 and still ends at the
  // right edge.
  EXPECT_FLOAT_EQ(count->getPositionX(), 50);

  t.icons().createIcon(ItemType::gold, 0, 0, Icons::ref(node));
  EXPECT_FALSE(node->getChildByTag(IconManager::kCountTag));
  EXPECT_EQ(node->childCount(), 0u);
}

TEST(IconManager, IconWithoutAPathClearsTheReUsedWidget) {
  Icons t;
  auto node = t.widget("slot");
  // This leaves a texture, an overlay and a count label on the widget, so the next call has all
  // three to clear.
  t.icons().createIcon(ItemType::prop, 51, 2, Icons::ref(node));
  // An item of the hero-card type that is no hero card has no icon of its own.
  EXPECT_EQ(t.icons().createIcon(ItemType::prop, 52, 0, Icons::ref(node)), Icons::ref(node));
  // The widget is still returned, but it must not go on showing the previous icon. Without a
  // widget the same item gives an empty ref instead.
  EXPECT_EQ(node->getTexture(), "");
  EXPECT_EQ(node->childCount(), 0u);
}

// All rows share one widget, and no two neighbouring rows expect the same texture, so a creator
// that did nothing would fail on the image left by the row before. In the large card frame row the
// last argument, quality 3, overrides soldier 2's own quality 2.
TEST(IconManager, CreatorsUseTheirPathRules) {
  Icons t;
  auto node = t.widget("slot");
  IconManager& icons = t.icons();
  const WidgetRef w = Icons::ref(node);
  struct Case {
    const char* name;
    std::function<void()> create;
    const char* texture;
  };
  for (const Case& c : {
           Case{"hero", [&] { icons.createIconByHeroId(7, 0, w, iconSizeType::big); },
                "icon/hero/7_big.png"},
           Case{"hero picture", [&] { icons.createImageByHeroId(7, 0, w); }, "icon/hero/big7.png"},
           Case{"soldier", [&] { icons.createIconBySoldierId(4, 0, w); }, "icon/soldier/4.png"},
           Case{"spell", [&] { icons.createIconBySkillId(2, 0, w); }, "res/skill/2.png"},
           Case{"battle building", [&] { icons.createIconBySceneBuildId(3, 0, w); },
                "res/build/3.png"},
           Case{"currency", [&] { icons.createIconByCurrencyId(1, 0, w); },
                "icon/resource/currency_1.png"},
           Case{"city building", [&] { icons.createIconByBuildingId(12, 0, w); },
                "icon/building/12.png"},
           Case{"card", [&] { icons.createCardIcon(E_CardType_Skill, 2, 0, w); },
                "res/skill/2.png"},
           Case{"card frame", [&] { icons.createCardQualityFrame(E_CardType_Soldier, 2, 0, w); },
                "common/frame_cardBG_2.png"},
           Case{"large card frame",
                [&] { icons.createBigCardQualityFrame(E_CardType_Soldier, 2, 0, w, 0, 3); },
                "common/cardBG3.png"},
           Case{"any kind by number", [&] { icons.createIcon(ItemType::iron, 0, 0, w); },
                "icon/resource/10.png"},
           Case{"currency by kind", [&] { icons.createIcon(ItemType::currency, 3, 0, w); },
                "icon/resource/currency_3.png"},
           Case{"hero by kind", [&] { icons.createIcon(ItemType::hero, 7, 0, w); },
                "icon/hero/7.png"},
       }) {
    c.create();
    EXPECT_EQ(node->getTexture(), c.texture) << c.name;
    // None of these rows is a hero-card item, so even the hero icons must come without the
    // overlay.
    EXPECT_FALSE(node->getChildByTag(IconManager::kClipTag)) << c.name;
  }
}
