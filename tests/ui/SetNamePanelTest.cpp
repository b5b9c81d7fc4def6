/*
 * Drives the naming screen through a headless host: a test seeds texts and player data, opens the
 * screen, types a name, taps a button, then checks the requests sent, the toasts and the widgets.
 * The name delivered in the base data decides between first naming and renaming, so open() sends
 * that data before it shows the screen. Server answers go through deliverReply(), which encodes
 * them to bytes, so the panel's own decoding is exercised too. Sent requests and toasts pile up in
 * the fixture's one harness, which is why tests that loop over cases clear them at the start of a
 * pass.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/PlayerInfoPanel.h"
#include "src/UI/SetNamePanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"

namespace {

// The count is in pieces, not bytes: fifteen copies of a two-byte piece make 30 bytes. A count of
// zero or less gives an empty string.
std::string repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class SetNamePanelTest : public testing::Test {
 protected:
  SetNamePanelTest() {
    // Each id gets its own wording, so comparing a toast or a title with a text also proves which
    // id the panel picked.
    auto& texts = h.host().texts().texts;
    texts[30124] = "Name taken";
    texts[30125] = "Enter a name";
    texts[30126] = "Name too long";
    texts[50252] = "Choose your name";
    texts[50632] = "Rename";
    texts[55054] = "Not enough diamonds";
    texts[55166] = "Renamed";
    // With a single candidate the random pick has one possible outcome, so tests can compare the
    // field with a fixed name.
    h.host().staticData().names = {"Swift Fox"};
    ModuleTable::instance().load("src/Config");
    loadConfig();
  }

  // The naming screen as the tutorial opens it (no name yet) or the profile's rename button.
  SetNamePanel& open(const std::string& currentName = "") {
    // The name has to be in place before show(true), because the showing chooses its title,
    // buttons and field text from it. An empty name means first naming.
    server_sends::sendBaseData(h, [&](Msg_Resp_PlayerDataBase& data) { data.Name = currentName; });
    SetNamePanel& screen = SetNamePanel_getModule();
    screen.show(true);
    return screen;
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) {
    return h.panel("SetNamePanel")->widget("setNameSprite." + path);
  }
  std::shared_ptr<HeadlessWidget> field() { return widget("setNameBGSprite.setNameTextField"); }
  // The player types the name into the field.
  void typeName(const std::string& name) {
    // A failed entry is recorded here, so a later mismatch in the sent name can be traced back to
    // text that never reached the field.
    EXPECT_TRUE(h.type("SetNamePanel", "setNameSprite.setNameBGSprite.setNameTextField", name));
  }
  void tap(const std::string& path) { h.tap("SetNamePanel", "setNameSprite." + path); }
  bool shown() { return h.panel("SetNamePanel")->isVisible(); }

  // The names sent so far, read back with the request's own layout.
  std::vector<std::string> sentNames() {
    std::vector<std::string> names;
    // Covers everything sent since the last clearSent(), so a loop that skips the clearing would
    // see the names of earlier cases as well. A request that does not decode cleanly fails the
    // test but still adds its name to the list.
    for (const auto& s : sentRequests<Msg_Request_SetName>(h.net())) {
      EXPECT_TRUE(s.wellFormed);
      names.push_back(s.request.Name);
    }
    return names;
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }
  // A ret of 0 grants the name and the other values the tests use refuse it. No request has to go
  // out first: the panel acts on the reply alone.
  void deliverReply(uint8_t ret, const std::string& name) {
    WireWriter w;
    msg::write_fields(Msg_Resp_SetName{.Ret = ret, .Name = name}, w);
    h.deliver(_MSG_RESP_SET_NAME, w.bytes());
  }

  // As a member it is constructed before the fixture's constructor body, which already fills in
  // its texts. The test framework makes a new fixture object for each test, so no test sees
  // another's requests or toasts.
  Harness h{server_sends::playerFromServer()};
};

}  // namespace

TEST_F(SetNamePanelTest, BuiltWithoutMaskWithThePriceAndTheReplyBound) {
  // Set before the panel is first fetched, since the label is checked without any showing in
  // between: building the panel alone must write the price.
  h.host().gameXml().setNamePrice = 250;
  SetNamePanel_getModule();
  EXPECT_FALSE(h.panel("SetNamePanel")->maskEnabled());
  EXPECT_EQ(widget("reNameButton.labelNum")->getText(), "250");
  const auto* binding = h.net().binding(_MSG_RESP_SET_NAME);
  // An assertion that ends the test, because the lines below dereference the pointer.
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->name, "SetNamePanel_NetCallback_Raw");
  EXPECT_TRUE(binding->raw);
}

TEST_F(SetNamePanelTest, ShowingChoosesFirstNamingOrRenaming) {
  struct Case {
    const char* name;
    std::string currentName;
    int language;
    int type;
    std::string title, field;
    bool randomBox, closeAndRename, setNameButton;
  };
  const std::vector<Case> cases = {
      {"first name, simplified Chinese", "", E_Language_CN, SetNamePanel::kFirstNaming, "Choose your name",
       "Swift Fox", true, false, true},
      {"first name, other language", "", E_Language_EN, SetNamePanel::kFirstNaming, "Choose your name", "", false,
       false, true},
      {"renaming", "Old Name", E_Language_CN, SetNamePanel::kRenaming, "Rename", "", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The language comes first, then the configuration is loaded again and the old panel dropped,
    // so that open() builds a screen for this case. Without the discard, the second and third
    // cases would go on with the panel built for the first.
    h.host().game().language = c.language;
    loadConfig();
    ModuleTable::instance().discard("src/UI/SetNamePanel");
    // Text left in the field from an earlier showing is replaced.
    SetNamePanel& screen = open(c.currentName);
    typeName("left over");
    // This shows the same panel again without a rebuild, so `screen` still refers to it. In the
    // first case "left over" must become "Swift Fox"; in the other two the field must end up
    // empty.
    open(c.currentName);
    EXPECT_EQ(screen.Type, c.type);
    EXPECT_EQ(widget("setNameTextBMFont")->getText(), c.title);
    EXPECT_EQ(field()->getText(), c.field);
    EXPECT_EQ(widget("randonBGSprite")->isVisible(), c.randomBox);
    EXPECT_EQ(widget("btnClose")->isVisible(), c.closeAndRename);
    EXPECT_EQ(widget("reNameButton")->isVisible(), c.closeAndRename);
    EXPECT_EQ(widget("setNameButton")->isVisible(), c.setNameButton);
  }
}

TEST_F(SetNamePanelTest, RandomButtonPutsANewRandomNameInTheField) {
  open();
  // Swapped after the screen is open, so "Bold Bear" can only come from the tap and not from a
  // name filled in by the showing.
  h.host().staticData().names = {"Bold Bear"};
  tap("randonBGSprite.randomButton");
  EXPECT_EQ(field()->getText(), "Bold Bear");
  EXPECT_TRUE(sentNames().empty());
}

TEST_F(SetNamePanelTest, NamesAreMeasuredInBytesAgainstTheNameField) {
  // Some rows below spell their byte counts out by hand, so a different field size must stop the
  // build rather than quietly move the limit away from them.
  static_assert(MAX_NAME == 32, "the cases below count bytes against a 32-byte field");
  const std::string twoBytes = "\xC3\xA9";        // e with acute accent
  const std::string threeBytes = "\xE5\x90\x8D";  // a CJK character
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> refusal;
  };
  // The longest accepted name is MAX_NAME - 1 = 31 bytes, whatever the number of characters.
  // Sixteen two-byte characters make 32 bytes and are refused, while ten three-byte characters
  // plus "a" make 31 and pass. A count of characters would accept both.
  const std::vector<Case> cases = {
      {"empty", "", "Enter a name"},
      {"one byte", "a", std::nullopt},
      {"MAX_NAME - 1 ASCII bytes", std::string(MAX_NAME - 1, 'a'), std::nullopt},
      {"MAX_NAME ASCII bytes", std::string(MAX_NAME, 'a'), "Name too long"},
      {"31 bytes in 16 characters", repeat(twoBytes, 15) + "a", std::nullopt},
      {"32 bytes in 16 characters", repeat(twoBytes, 16), "Name too long"},
      {"31 bytes in 11 characters", repeat(threeBytes, 10) + "a", std::nullopt},
      {"32 bytes in 12 characters", repeat(threeBytes, 10) + "ab", "Name too long"},
      {"far too long", std::string(200, 'a'), "Name too long"},
  };
  SetNamePanel& screen = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.net().clearSent();
    h.host().toasts().toasts.clear();
    typeName(c.text);
    tap("setNameButton");
    if (c.refusal) {
      EXPECT_TRUE(sentNames().empty());
      EXPECT_EQ(toasts(), std::vector<std::string>{*c.refusal});
      // The screen stays open with what the player typed.
      EXPECT_TRUE(shown());
      // With the 200-byte row this also shows that the field does not cut the text: a long name is
      // refused, never shortened.
      EXPECT_EQ(field()->getText(), c.text);
    } else {
      // Sent whole, byte for byte.
      EXPECT_EQ(sentNames(), std::vector<std::string>{c.text});
      EXPECT_TRUE(toasts().empty());
    }
    // The check behind the button must agree with what the tap did. It runs last, so a toast it
    // might raise is cleared before the next case looks at the list.
    EXPECT_EQ(screen.isRightName(c.text), !c.refusal);
  }
}

TEST_F(SetNamePanelTest, NameIsSentAsPlainText) {
  open();
  // Format specifiers and markup would come out altered if the name went through a formatter or a
  // rich-text parser on its way to the request.
  const std::string typed = "%s%n<b>{r:1}";
  typeName(typed);
  tap("setNameButton");
  EXPECT_EQ(sentNames(), std::vector<std::string>{typed});
}

TEST_F(SetNamePanelTest, RenamingIsSentWhenTheDiamondsCoverThePrice) {
  struct Case {
    int credit;
    bool sent;
  };
  h.host().gameXml().setNamePrice = 50;
  open("Old Name");
  // 49, 50 and 51 stand around the price of 50, and exactly 50 is enough. Zero comes after two
  // accepted cases, so an earlier success must not carry over to a later tap.
  for (const Case& c : {Case{49, false}, Case{50, true}, Case{51, true}, Case{0, false}}) {
    SCOPED_TRACE(c.credit);
    h.net().clearSent();
    h.host().toasts().toasts.clear();
    server_sends::sendTotals(h, {.credit = c.credit});
    typeName("New Name");
    tap("reNameButton");
    EXPECT_EQ(sentNames(), c.sent ? std::vector<std::string>{"New Name"} : std::vector<std::string>{});
    EXPECT_EQ(toasts(), c.sent ? std::vector<std::string>{} : std::vector<std::string>{"Not enough diamonds"});
    // The client takes nothing: the server charges the price.
    EXPECT_EQ(h.host().player().credit, c.credit);
  }
}

TEST_F(SetNamePanelTest, RefusalsOfTheServerShowTheirTextAndKeepTheScreen) {
  struct Case {
    uint8_t ret;
    std::vector<std::string> toasts;
  };
  // Codes 3 and 4 share one text. Codes without a text, here 5 and 255, must still count as
  // refusals, only without a toast.
  const std::vector<Case> cases = {
      {1, {"Name taken"}}, {2, {"Enter a name"}}, {3, {"Name too long"}}, {4, {"Name too long"}},
      {5, {}},             {255, {}},
  };
  open("Old Name");
  typeName("Taken Name");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ret));
    h.host().toasts().toasts.clear();
    deliverReply(c.ret, "Taken Name");
    EXPECT_EQ(toasts(), c.toasts);
    EXPECT_TRUE(shown());
    EXPECT_EQ(field()->getText(), "Taken Name");
    EXPECT_EQ(h.host().player().getUserName(), "Old Name") << "a refused name is not the player's";
  }
  // Checked once after the loop because these would add up over all six replies: zero here means
  // that no refusal submitted data, renamed the profile or moved the guide on.
  EXPECT_EQ(h.host().platform().extendDataSubmits, 0);
  EXPECT_EQ(PlayerInfoPanel_getModule().shownName(), "");
  EXPECT_EQ(MainMenu_getModule().guideChecks, 0);
}

// The host keeps the name the server grants: the top bar shows it, and the home screen's mail
// poll, which waits for a named player, asks from then on.
TEST_F(SetNamePanelTest, FirstNamingAcceptedCarriesTheTutorialOnAndTheHostKeepsTheName) {
  // Both are built before the naming starts, so the home screen is already there to poll for mail
  // and to show the name when the reply arrives.
  MainHomePanel_getModule();
  MainMenu_getModule();
  open();
  typeName("Swift Fox");
  tap("setNameButton");
  EXPECT_EQ(sentNames(), std::vector<std::string>{"Swift Fox"});
  // The same call is repeated after the reply, so the granted name is what makes the difference
  // between no mail request and one.
  h.frame(61);
  EXPECT_TRUE(sentRequests<Msg_Request_Mail_List>(h.net()).empty()) << "no mail for a player without a name";

  deliverReply(0, "Swift Fox");
  EXPECT_FALSE(shown());
  EXPECT_EQ(h.host().platform().extendDataSubmits, 1);
  EXPECT_EQ(MainMenu_getModule().guideChecks, 1);
  EXPECT_TRUE(toasts().empty());
  // A first naming leaves the profile panel alone; only a renaming passes the new name on to it.
  EXPECT_EQ(PlayerInfoPanel_getModule().shownName(), "");
  EXPECT_EQ(h.host().player().getUserName(), "Swift Fox");
  EXPECT_EQ(h.widget("MainHomePanel", "panelInfo.imageExp.userNameText")->getText(), "Swift Fox");
  h.frame(61);
  EXPECT_EQ(sentRequests<Msg_Request_Mail_List>(h.net()).size(), 1u);
}

TEST_F(SetNamePanelTest, RenamingAcceptedTellsSoInGreenAndRenamesTheProfile) {
  open("Old Name");
  // Nothing was typed or sent, so the new name can only come from the reply, and the renaming
  // branch from how the screen was opened.
  deliverReply(0, "New Name");
  EXPECT_FALSE(shown());
  EXPECT_EQ(h.host().platform().extendDataSubmits, 1);
  ASSERT_EQ(h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(h.host().toasts().toasts[0].text, "Renamed");
  EXPECT_EQ(h.host().toasts().toasts[0].colour, (Color{0, 255, 0}));
  EXPECT_EQ(PlayerInfoPanel_getModule().shownName(), "New Name");
  EXPECT_EQ(h.host().player().getUserName(), "New Name");
  // The guide check belongs to the first naming. A renaming must not trigger the tutorial's next
  // step.
  EXPECT_EQ(MainMenu_getModule().guideChecks, 0);
}

TEST_F(SetNamePanelTest, ShortReplyIsLoggedAndChangesNothing) {
  open("Old Name");
  // With no bytes at all there is no result code to read. Taking the missing code as 0 would grant
  // a name, so the reply has to be dropped before any field is used.
  h.deliver(_MSG_RESP_SET_NAME, {});
  EXPECT_TRUE(h.logged("short set-name reply"));
  EXPECT_EQ(h.host().player().getUserName(), "Old Name");
  EXPECT_TRUE(shown());
  EXPECT_TRUE(toasts().empty());
  EXPECT_EQ(h.host().platform().extendDataSubmits, 0);
  EXPECT_EQ(PlayerInfoPanel_getModule().shownName(), "");
}

TEST_F(SetNamePanelTest, CloseButtonHidesTheRenaming) {
  open("Old Name");
  // Pressing down alone must not close the screen; the full tap below does.
  h.touch("SetNamePanel", "setNameSprite.btnClose", TouchEventType::began);
  EXPECT_TRUE(shown());
  tap("btnClose");
  EXPECT_FALSE(shown());
  EXPECT_TRUE(sentNames().empty());
}
