#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A module of the client: its record (the object itself, with its initial values), its one-time
// initialisation and the global entry points it defines when loaded.
//
// Globals a module defines must reach the module through its accessor (never capture `this`),
// so that a name registered before a discard reaches the reloaded module. A module cancels the
// timers it scheduled in its destructor.
class Module {
 public:
  virtual ~Module() = default;
  // Creates the panel, looks up widgets, binds handlers. Returns true when done; a failed or
  // throwing initialisation runs again on the next access.
  virtual bool initialise() { return true; }
  // Defines the module's global entry points; runs when the module is loaded.
  virtual void defineGlobals() {}

  bool initialised = false;
};

// The table of loaded modules, keyed by path ("src/UI/ConfirmPanel").
class ModuleTable {
 public:
  using Factory = std::function<std::unique_ptr<Module>()>;

  static ModuleTable& instance() {
    static ModuleTable table;
    return table;
  }
  // Registers how to build the module at `path`; done once per module at program start.
  static bool registerFactory(const std::string& path, Factory factory);
  static bool isRegistered(std::string_view path);

  // Loads the module when it is not loaded: a fresh record, its globals defined anew.
  void load(std::string_view path);
  // Forgets the module; its record is dropped when it is loaded again.
  void discard(std::string_view path);
  bool isLoaded(std::string_view path) const;
  // The same for a module's own path, through the slot remembered for its type: what a module's
  // tick asks each frame.
  template <class T>
  bool isLoaded(std::string_view path) {
    const Slot* slot = rememberedSlot<T>(path);
    return slot != nullptr && slot->loaded != nullptr;
  }
  // Discards the module and loads it afresh; a path no module is registered at is left alone.
  void reload(std::string_view path);
  // Drops every module and record (a fresh client, as a new process would have).
  void clear();

  // The record of a loaded module, loading it first when needed; no initialisation.
  template <class T>
  T& record(std::string_view path) {
    return static_cast<T&>(recordIn(cachedSlot<T>(path)));
  }

  // The accessor: the record, initialised once. The path's slot is remembered per module type, so
  // a call builds no string and searches no map once the slot is known.
  template <class T>
  T& access(std::string_view path) {
    T& module = record<T>(path);
    if (!module.initialised) module.initialised = module.initialise();
    return module;
  }

 private:
  // One registered path: its factory and its records. Slots are never removed, so a pointer to
  // one stays valid for the program's life.
  struct Slot {
    std::string path;
    const Factory* factory = nullptr;
    std::unique_ptr<Module> loaded;
    // A discarded record stays alive until its path is loaded again: globals defined by an old
    // record may still be reached in between.
    std::unique_ptr<Module> discarded;
  };

  ModuleTable();
  static std::map<std::string, Factory, std::less<>>& factories();
  // The slot of a registered path, or nullptr.
  Slot* slotOf(std::string_view path);
  const Slot* findSlot(std::string_view path) const;
  void loadInto(Slot& slot);
  Module& recordIn(Slot* slot);
  [[noreturn]] void noModuleAt(std::string_view path);

  // The slot of the path, remembered per module type; none when no module is registered there.
  template <class T>
  Slot* rememberedSlot(std::string_view path) {
    static Slot* cached = nullptr;
    if (cached == nullptr || cached->path != path) cached = slotOf(path);
    return cached;
  }
  template <class T>
  Slot* cachedSlot(std::string_view path) {
    Slot* slot = rememberedSlot<T>(path);
    if (slot == nullptr) noModuleAt(path);
    return slot;
  }

  std::map<std::string, Slot, std::less<>> slots_;
  // Records replaced by a fresh load. One of their operations may still be running (a dialog
  // button that returns to login reloads the dialog's own module), so they are destroyed only
  // once the host's outermost call into the client has returned.
  std::vector<std::unique_ptr<Module>> retired_;
};

// Registers a module type under its path. Use once, in the module's .cpp.
#define CLIENT_MODULE(Type, path)                                                          \
  [[maybe_unused]] static const bool Type##_registered_ = ModuleTable::registerFactory( \
      path, [] { return std::make_unique<Type>(); })
