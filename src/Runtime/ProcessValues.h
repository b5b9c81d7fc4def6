#pragma once

// Values that live as long as the process (the settings, the timer slots, the switches), each
// reached through its module's accessor. A fresh client in the same process (each test's
// harness) puts every one of them back to its start value, as a new process would have it.

using ProcessValueReset = void (*)();
void registerProcessValueReset(ProcessValueReset reset);
void resetProcessValues();

template <class T>
T& processValue() {
  static T value;
  [[maybe_unused]] static const bool registered =
      (registerProcessValueReset([] { processValue<T>() = T{}; }), true);
  return value;
}
