#pragma once

#include "src/Runtime/ModuleTable.h"

// The login screen. Until it is built this is a seam: `show` opens it and `reopen` is the
// return to login.
class LoginPanel final : public Module {
 public:
  void show(bool visible);
  void reopen();
  int reopenCount = 0;
  bool shown = false;
};

LoginPanel& LoginPanel_getModule();
