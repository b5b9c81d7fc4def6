#pragma once

// Every host singleton the client calls is an interface; the running host installs one
// implementation of each before the client starts. `instance()` is how the client reaches it.
template <class Interface>
class HostSingleton {
 public:
  static Interface& instance() { return *installed_; }
  static void install(Interface* implementation) { installed_ = implementation; }
  static bool isInstalled() { return installed_ != nullptr; }

 protected:
  ~HostSingleton() = default;

 private:
  static inline Interface* installed_ = nullptr;
};
