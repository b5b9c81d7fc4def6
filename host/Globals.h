#pragma once

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "host/GameHost.h"

// The table of global entry points: the names through which the host calls the client (panel,
// touch and cell callbacks, message handlers, timers, broadcasts, platform answers, getters) and
// a few named values the host may or may not define. Defining a name replaces what it held, so a
// name always reaches its latest definition.
//
// Every call through the table runs behind the error barrier: an exception thrown by the client
// is handed to `__G__TRACKBACK__` (or, before the client defines it, written to the host log) and
// ends only that call, which then returns a default value.
class GlobalTable {
 public:
  static GlobalTable& instance() {
    static GlobalTable table;
    return table;
  }

  // Defines `name` as a callable; the signature is fixed by the std::function it becomes. It is
  // held shared, so that a call keeps it alive without copying it while it redefines its name.
  template <class Signature, class F>
  void define(std::string name, F&& fn) {
    ++generation_;
    entries_.insert_or_assign(std::move(name),
                              std::any(Callable<Signature>(std::make_shared<const std::function<Signature>>(
                                  std::forward<F>(fn)))));
  }

  // Sets a plain value under `name`.
  template <class T>
  void setValue(std::string name, T value) {
    ++generation_;
    entries_.insert_or_assign(std::move(name), std::any(std::move(value)));
  }

  template <class T>
  std::optional<T> value(std::string_view name) const {
    auto found = entries_.find(name);
    if (found == entries_.end()) return std::nullopt;
    if (const T* v = std::any_cast<T>(&found->second)) return *v;
    return std::nullopt;
  }

  bool has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  void remove(std::string_view name) {
    if (auto found = entries_.find(name); found != entries_.end()) {
      ++generation_;
      entries_.erase(found);
    }
  }
  void clear() {
    ++generation_;
    entries_.clear();
  }

  // Runs a host-held closure (a timer, an HTTP completion) behind the same error barrier.
  template <class F>
  void runGuarded(F&& fn) {
    Depth depth(*this);
    try {
      fn();
    } catch (const std::exception& e) {
      reportError(e.what());
    } catch (...) {
      reportError("unknown error");
    }
  }

  // Runs after every outermost call from the host into the client has returned: the one moment
  // at which no client code is on the stack.
  void setAfterOutermostCall(std::function<void()> hook) { afterOutermostCall_ = std::move(hook); }
  // True while a call from the host into the client runs.
  bool inCall() const { return depth_ > 0; }

  // Calls `name` with the exact signature given. A missing name or another signature is logged
  // and returns R{}.
  template <class Signature, class... Args>
  auto call(std::string_view name, Args&&... args) {
    using R = typename std::function<Signature>::result_type;
    auto found = entries_.find(name);
    if (found == entries_.end()) {
      log("call of undefined global " + std::string(name));
      return defaultOf<R>();
    }
    return callEntry<Signature>(name, found->second, std::forward<Args>(args)...);
  }

  // True when `name` holds a function of exactly this signature.
  template <class Signature>
  bool takes(std::string_view name) const {
    auto found = entries_.find(name);
    return found != entries_.end() && std::any_cast<Callable<Signature>>(&found->second) != nullptr;
  }

  // Calls `name` when it is defined; a missing name is no error. True when the name is defined.
  template <class Signature, class... Args>
  bool callIfDefined(std::string_view name, Args&&... args) {
    auto found = entries_.find(name);
    if (found == entries_.end()) return false;
    callEntry<Signature>(name, found->second, std::forward<Args>(args)...);
    return true;
  }

  // What a name held when it was last looked up, kept by a caller that calls the name every
  // frame; it is looked up again once anything was defined, set or removed since.
  class Lookup {
    friend class GlobalTable;
    unsigned generation_ = 0;  // the table's generations start at 1
    const std::any* entry_ = nullptr;
  };
  // As callIfDefined, with the look-up kept in `kept` for the next call of the same name.
  template <class Signature, class... Args>
  bool callIfDefined(std::string_view name, Lookup& kept, Args&&... args) {
    if (kept.generation_ != generation_) {
      auto found = entries_.find(name);
      kept.entry_ = found == entries_.end() ? nullptr : &found->second;
      kept.generation_ = generation_;
    }
    if (kept.entry_ == nullptr) return false;
    callEntry<Signature>(name, *kept.entry_, std::forward<Args>(args)...);
    return true;
  }

 private:
  template <class Signature>
  using Callable = std::shared_ptr<const std::function<Signature>>;

  template <class Signature, class... Args>
  auto callEntry(std::string_view name, const std::any& entry, Args&&... args) {
    using R = typename std::function<Signature>::result_type;
    const Callable<Signature>* fn = std::any_cast<Callable<Signature>>(&entry);
    if (fn == nullptr) {
      log("global " + std::string(name) + " does not take this call");
      return defaultOf<R>();
    }
    // Hold the callable: it may redefine its own name while it runs.
    const Callable<Signature> callable = *fn;
    Depth depth(*this);
    try {
      return (*callable)(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
      reportError(e.what());
    } catch (...) {
      reportError("unknown error");
    }
    return defaultOf<R>();
  }

  // Counts the calls from the host into the client that are running.
  class Depth {
   public:
    explicit Depth(GlobalTable& table) : table_(table) { ++table_.depth_; }
    ~Depth() {
      if (--table_.depth_ == 0 && table_.afterOutermostCall_) table_.afterOutermostCall_();
    }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

   private:
    GlobalTable& table_;
  };

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  template <class R>
  static R defaultOf() {
    if constexpr (!std::is_void_v<R>) return R{};
  }

  static void log(const std::string& text) {
    if (GameHost::isInstalled()) GameHost::instance().cclog(text);
  }

  void reportError(const std::string& message) {
    auto found = entries_.find(std::string_view("__G__TRACKBACK__"));
    using Handler = Callable<std::string(const std::string&)>;
    if (found != entries_.end()) {
      if (const Handler* handler = std::any_cast<Handler>(&found->second)) {
        const Handler held = *handler;
        try {
          (*held)(message);
          return;
        } catch (...) {
        }
      }
    }
    log("error: " + message);
  }

  std::unordered_map<std::string, std::any, Hash, std::equal_to<>> entries_;
  unsigned generation_ = 1;  // counts the changes of `entries_`
  int depth_ = 0;
  std::function<void()> afterOutermostCall_;
};

inline GlobalTable& globals() { return GlobalTable::instance(); }
