#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "host/Message.h"
#include "host/Panels.h"

// What the two calendar sign-in screens share. Both draw the host's sign-in calendar of the
// month, one reward per calendar day, and sign and fill in through the same requests as the
// monthly sign-in model, which owns the answers and passes them on while a screen listens.

// The month of the server day (never the device's calendar).
struct SignInMonth {
  int month{};  // 1 to 12
  int today{};  // day of the month, from 1
  int days{};   // days of the month
};
SignInMonth signInMonthNow();
int daysInMonth(int year, int month);
// The month as two digits ("03").
std::string twoDigitMonth(int month);
// The day index (day - 1) of a server time within the current month; none in another month.
std::optional<int> dayIndexThisMonth(int64_t serverTime);

// A day button's reward, by day index (day - 1): its icon, its count and its VIP doubling.
// False when the host has no reward for the day.
bool drawSignInDayReward(const WidgetRef& dayButton, int dayIndex);
// The day popup's reward part: shows the popup with the day's icon, name and count.
void drawSignInPopupReward(const WidgetRef& popup, int dayIndex);

// The sign and fill-in requests of one screen, and the answers to them.
class SignInRequests {
 public:
  struct Answer {
    bool fillIn{};
    int ret{};
    int64_t signingTime{};
  };

  explicit SignInRequests(std::string receiver) : receiver_(std::move(receiver)) {}

  // While listening the model passes the answers on to the receiver; stopping also forgets the
  // requests still unanswered.
  void listen(bool on);
  void sign();
  // Fills in the day number `day`; the wire index is day - 1.
  void fill(int day);
  // The answer to this screen's own request; none for another's or a malformed one (logged).
  std::optional<Answer> take(int msgId, const Message& message);
  // The answer's toast.
  static void toast(const Answer& answer);

 private:
  std::string receiver_;
  bool signPending_ = false;
  bool fillPending_ = false;
};
