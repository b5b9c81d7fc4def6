#pragma once

#include "src/Runtime/ModuleTable.h"

// The login screen. Until it is built this is a seam: `reopen` is the return to login.
class LoginPanel final : public Module {
 public:
  void reopen();
  int reopenCount = 0;
};

LoginPanel& LoginPanel_getModule();
