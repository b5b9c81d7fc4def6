/*
 * Answers the client's device, login and payment calls from preset fields: a device command
 * returns its answer at once, while login and payment replies queue up until poll runs them.
 */
#include "host/headless/HeadlessPlatform.h"

#include "host/Globals.h"

std::string HeadlessPlatform::CallDevice(const std::string& command) {
  deviceCommands.push_back(command);
  auto found = deviceAnswers.find(command);
  return found == deviceAnswers.end() ? std::string{} : found->second;
}

void HeadlessPlatform::CallPlatLogin() {
  ++platLoginCalls;
  // Without a preset outcome the login is counted but never answered.
  if (!platLoginSucceeds) return;
  const bool success = *platLoginSucceeds;
  // The outcome is copied now, so changing the preset before poll does not alter this reply.
  answers_.push_back([this, success] {
    if (success) loginState = 1;
    globals().call<void()>(success ? "LoginPanel_RespSDKLoginSuccee" : "LoginPanel_RespSDKLoginFail");
  });
}

void HeadlessPlatform::initGCPlatformLogin() {
  ++gcLoginCalls;
  if (!gcLoginAccount) return;
  answers_.push_back([account = *gcLoginAccount] {
    globals().call<void(const std::string&)>("GCPlatformLogic_LogicCallback", account);
  });
}

void HeadlessPlatform::CallPlatPay(const std::string& orderId, const std::string& productId,
                                   const std::string& price, const std::string& name, const std::string& name2,
                                   const std::string& storeProductId) {
  store("CallPlatPay", {orderId, productId, price, name, name2, storeProductId});
  if (!payment) return;
  // The hook is tested again when the reply runs, since it may have been cleared meanwhile.
  answers_.push_back([this, call = storeCalls.back()] {
    if (payment) payment(call);
  });
}

void HeadlessPlatform::poll() {
  // An answer may start another login: that one answers on the next frame.
  std::vector<std::function<void()>> due;
  // Looping over answers_ itself would break when an answer appends to it.
  due.swap(answers_);
  for (auto& answer : due) answer();
}
