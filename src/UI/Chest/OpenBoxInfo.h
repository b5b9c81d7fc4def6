#pragma once

#include <functional>
#include <utility>

// A callable without arguments that calls fn(arg): binds an argument to a callback that the
// engine or a screen calls later.
template <class Fn, class Arg>
std::function<void()> callbackWithArgs(Fn fn, Arg arg) {
  return [fn = std::move(fn), arg = std::move(arg)] { fn(arg); };
}
