#pragma once

#include <cstdint>
#include <variant>

#include "host/Message.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Runtime/ModuleTable.h"

// The player's two month cards, as the server reports them: the general card, bought for a
// number of days, and the forever card (EndTime 1 when owned). Ownership is judged against the
// server clock on every call.
class MonthCardMng final : public Module {
 public:
  // Card numbers of the claim request and of the payment's end-time update.
  static constexpr int kGeneralCard = 1;
  static constexpr int kForeverCard = 2;

  // Binds the info and claim answers to MOnthCardMng_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  const MSG_MONTHCARD_DB& getGeneralMonthCardInfo() const { return General; }
  const MSG_MONTHCARD_DB& getForeverMonthCardInfo() const { return Forever; }
  // 0 (false) when the general card is not owned, else its days left, rounded up.
  int isHaveGeneraMonthCard() const;
  bool isRecvGeneraMonthCard() const { return General.IsObtain == 1; }
  void setRecvGeneraMonthCard(int value) { General.IsObtain = static_cast<uint8_t>(value); }
  bool isHaveForvevrMonthCard() const { return Forever.EndTime == 1; }
  bool isRecvForeverMonthCard() const { return Forever.IsObtain == 1; }
  void setRecvForeverMonthCard(int value) { Forever.IsObtain = static_cast<uint8_t>(value); }
  // Card 1 takes endTime as the general card's end, any other card as the forever card's; the
  // month-card tab is redrawn.
  void setGeneraMonthCardEndTime(int cardType, int64_t endTime);

  void requestMonthCardInfo() const;
  void requestMonthCardRecv(int cardType) const;
  void netCallback(int msgId, const Message& message);

 private:
  MSG_MONTHCARD_DB General{};
  MSG_MONTHCARD_DB Forever{};
};

MonthCardMng& MonthCardMng_getModule();
