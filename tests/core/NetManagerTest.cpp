#include <gtest/gtest.h>

#include <algorithm>

#include "src/Config.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/TimeScale.h"
#include "src/UI/LoginPanel.h"
#include "support/Harness.h"

namespace {

// Small host request records: most carry a sequence id, a few do not.
struct WithSeqId {
  int32_t SeqID{};
  uint8_t Kind{};
};
struct WithoutSeqId {
  uint32_t Value{};
};

// The battle test mode for one test.
class TestMode {
 public:
  TestMode() : saved_(config().isTest) { config().isTest = true; }
  ~TestMode() { config().isTest = saved_; }

 private:
  bool saved_;
};

class NetManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    h.host().texts().texts[30011] = "Connection lost";
    ModuleTable::instance().load("src/NetManager/NetManager");
  }
  template <class Record>
  const Record& sent(size_t i) {
    return *std::any_cast<Record>(&h.net().sentRecords().at(i).first.record);
  }
  bool flagOf(size_t i) { return h.net().sentRecords().at(i).second; }
  std::shared_ptr<HeadlessPanel> dialog() { return h.panel("ConfirmPanel"); }
  // Each return to login sets the host's game state to Login.
  long returnsToLogin() {
    const auto& states = h.host().game().gameStates;
    return std::count(states.begin(), states.end(), GameStateType::Login);
  }

  Harness h;
};

}  // namespace

TEST_F(NetManagerTest, SequenceIdComesFromTheWorkerOnlyForRecordsThatHaveOne) {
  NetManager& net = NetManager_getModule();
  h.net().resetSeqID();
  net.sendMsg(WithSeqId{.SeqID = 99, .Kind = 4});
  net.sendMsg(WithoutSeqId{.Value = 7}, true);
  net.sendMsg(WithSeqId{.SeqID = -5, .Kind = 5}, false);
  ASSERT_EQ(h.net().sentRecords().size(), 3u);
  EXPECT_EQ(sent<WithSeqId>(0).SeqID, 1);
  EXPECT_EQ(sent<WithSeqId>(0).Kind, 4);
  EXPECT_EQ(sent<WithoutSeqId>(1).Value, 7u);
  // The record without an id took none of the worker's ids.
  EXPECT_EQ(sent<WithSeqId>(2).SeqID, 2);
  EXPECT_FALSE(flagOf(0));
  EXPECT_TRUE(flagOf(1));
  EXPECT_FALSE(flagOf(2));
}

TEST_F(NetManagerTest, ConnectStartsTheIdsAnewLogsAndGivesTheWorkersResult) {
  NetManager& net = NetManager_getModule();
  for (bool accept : {true, false, true}) {
    net.sendMsg(WithSeqId{});
    net.sendMsg(WithSeqId{});
    h.net().clearSent();
    h.net().setAcceptConnections(accept);
    EXPECT_EQ(globals().call<bool(const std::string&, int)>(
                  "NetManager_ConnectToServerForIPAndPort", std::string("10.0.0.5"), 8001),
              accept);
    EXPECT_EQ(h.net().connectedIp(), "10.0.0.5");
    EXPECT_EQ(h.net().connectedPort(), 8001);
    net.sendMsg(WithSeqId{});
    EXPECT_EQ(sent<WithSeqId>(0).SeqID, 1);
  }
  EXPECT_EQ(h.net().connectCount(), 3);
  EXPECT_EQ(h.logLines().back(), "NetManager_ConnectToServerForIPAndPort>>IP:10.0.0.5  Prot:8001");
}

TEST_F(NetManagerTest, LostConnectionAsksToReturnToLogin) {
  TimeScale_getModule().set("replay", 4);
  ASSERT_TRUE(NetManager_ConnectToServerForIPAndPort("10.0.0.5", 8001));
  h.net().dropConnection();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(dialog()->isVisible());
  EXPECT_EQ(dialog()->widget("buildingText")->getText(), "Connection lost");
  EXPECT_FALSE(dialog()->maskEnabled());
  EXPECT_EQ(dialog()->zOrder(), 2999);
  EXPECT_FLOAT_EQ(h.host().scheduler().getTimeScale(), 1);
  // A question: both buttons.
  EXPECT_TRUE(dialog()->widget("cancelButton")->isVisible());
  EXPECT_FLOAT_EQ(dialog()->widget("confirmButton")->x(), 333);
}

TEST_F(NetManagerTest, EveryWayOutOfTheLostConnectionDialogReturnsToLogin) {
  for (const char* button : {"confirmButton", "cancelButton", "exitButton"}) {
    const int before = returnsToLogin();
    NetManager_DisconnectFromServer();
    h.tap("ConfirmPanel", button);
    EXPECT_EQ(returnsToLogin(), before + 1) << button;
    EXPECT_TRUE(dialog() == nullptr || !dialog()->isVisible()) << button;  // every panel went with the return
  }
}

TEST_F(NetManagerTest, SecondLossBeforeAnAnswerShowsTheSameDialogAgain) {
  NetManager_DisconnectFromServer();
  h.tap("ConfirmPanel", "exitButton");
  EXPECT_EQ(returnsToLogin(), 1);
  // The return to login deleted every panel: the next loss builds the dialog once more.
  const int built = h.host().panels().createdCount("ConfirmPanel");
  NetManager_DisconnectFromServer();
  NetManager_DisconnectFromServer();
  EXPECT_EQ(h.host().panels().createdCount("ConfirmPanel"), built + 1);
  EXPECT_TRUE(dialog()->isVisible());
  EXPECT_EQ(dialog()->widget("buildingText")->getText(), "Connection lost");
  h.tap("ConfirmPanel", "confirmButton");
  // One return to login per answer, however often the loss was reported.
  EXPECT_EQ(returnsToLogin(), 2);
}

TEST_F(NetManagerTest, LostConnectionInTheBattleTestModeDoesNothing) {
  TestMode testMode;
  TimeScale_getModule().set("replay", 2);
  ASSERT_TRUE(NetManager_ConnectToServerForIPAndPort("10.0.0.5", 8001));
  h.net().dropConnection();
  NetManager_DisconnectFromServer();
  globals().call<void()>("NetManager_DisconnectFromServer");
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_FLOAT_EQ(h.host().scheduler().getTimeScale(), 2);
}

TEST_F(NetManagerTest, LostConnectionStopsTheKeepAlive) {
  int stopped = 0;
  globals().define<void()>("stopActive", [&stopped] { ++stopped; });
  NetManager_DisconnectFromServer();
  EXPECT_EQ(stopped, 1);
}
