#pragma once

#include <string>

#include "host/HostSingleton.h"

// The phone platform bridge.
class PlatformImpl : public HostSingleton<PlatformImpl> {
 public:
  virtual ~PlatformImpl() = default;
  virtual bool isNeedAnalytics() = 0;
  virtual void setNeedAnalytics(bool need) = 0;
  virtual std::string GetAppChannel() = 0;
  // A '#'-separated command to the phone side; "Syn#..." commands return an answer.
  virtual std::string CallDevice(const std::string& command) = 0;
  virtual void CallPlatLogout() = 0;
  virtual int GetLoginType() = 0;     // kLoginTypeCustom, kLoginTypeMAC or kLoginTypeSDK
  virtual int GetSDKInitState() = 0;  // 1 once the platform kit is ready
  // The device class: kDeviceMarkTypeLow for devices that skip costly effects.
  virtual int getDeviceMarkType() = 0;
};
