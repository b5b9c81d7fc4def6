/*
 * Holds the state of the two month cards and keeps it in step with the server's answers. The info
 * answer replaces both records whole, while an accepted claim marks just the card it names as
 * received. An end time can also be set directly, and that path and an accepted claim both redraw
 * the card tab; the info answer does not.
 */
#include "src/Logic/MonthCardMng.h"

#include "host/Globals.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Msg/ReadAnswer.h"
#include "src/ServerCalendar.h"
#include "src/UI/ActAllPanel.h"

namespace {

constexpr const char* kPath = "src/Logic/MonthCardMng";
CLIENT_MODULE(MonthCardMng, kPath);

constexpr const char* kNetCallback = "MOnthCardMng_NetCallback";
constexpr int kClaimedText = 30100;
constexpr int kRefusedText = 30099;
constexpr int64_t kDay = 86400;
constexpr Color kGreen{0, 255, 0};

}  // namespace

MonthCardMng& MonthCardMng_getModule() { return ModuleTable::instance().access<MonthCardMng>(kPath); }

bool MonthCardMng::initialise() {
  NetWorker& net = NetWorker::instance();
  // Both answers share one callback, and netCallback tells them apart by message id.
  net.RegisterMsgRawHandler(_MSG_RESP_MONTHCARD_INFO, kNetCallback);
  net.RegisterMsgRawHandler(_MSG_RESP_MONTHCARD_RECV, kNetCallback);
  return true;
}

void MonthCardMng::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    MonthCardMng_getModule().netCallback(msgId, message);
  });
}

int MonthCardMng::isHaveGeneraMonthCard() const {
  const int64_t left = shownSeconds(secondsUntil(General.EndTime));
  if (left <= 0) return 0;
  // A started day counts as a full one: 1 second left gives 1, 86400 seconds give 1, and 86401
  // give (86401 + 86399) / 86400 = 2.
  return static_cast<int>((left + kDay - 1) / kDay);
}

void MonthCardMng::setGeneraMonthCardEndTime(int cardType, int64_t endTime) {
  (cardType == kGeneralCard ? General : Forever).EndTime = endTime;
  ActAllPanel_getModule().refreshCardInfo();
}

void MonthCardMng::requestMonthCardInfo() const { msg::write_buffer(Msg_Request_MonthCardInfo{}); }

void MonthCardMng::requestMonthCardRecv(int cardType) const {
  msg::write_buffer(Msg_Request_MonthCardRecv{.Type = static_cast<uint8_t>(cardType)});
}

void MonthCardMng::netCallback(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_MONTHCARD_INFO) {
    const auto answer = msg::read_answer<Msg_Resp_MonthCardInfo>(message, kNetCallback);
    if (!answer) return;
    General = answer->General;
    Forever = answer->Forever;
    return;
  }
  if (msgId != _MSG_RESP_MONTHCARD_RECV) return;
  const auto answer = msg::read_answer<Msg_Resp_MonthCardRecv>(message, kNetCallback);
  if (!answer) return;
  // Any non-zero result is a refusal: the player sees the refusal text and both cards keep their
  // state.
  if (answer->Ret != 0) {
    WindTextPanel::instance().pushString(kRefusedText);
    return;
  }
  // The card to mark is taken from the answer's own Type, so the claim that was sent need not be
  // remembered.
  WindTextPanel::instance().pushString(kClaimedText, kGreen);
  (answer->Type == kGeneralCard ? General : Forever).IsObtain = 1;
  ActAllPanel_getModule().refreshCardInfo();
}
