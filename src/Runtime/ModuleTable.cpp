/*
 * Builds modules on demand from registered factories and controls when replaced records die. A
 * slot is created at the first lookup of a registered path and then moves between loaded and
 * discarded; loading again retires the discarded record and runs the factory. Initialisation is
 * not done here but in the header's accessor.
 */
#include "src/Runtime/ModuleTable.h"

#include <stdexcept>

#include "host/GameHost.h"
#include "host/Globals.h"

ModuleTable::ModuleTable() {
  // Retired records are freed at this point because no client code called by the host is still on
  // the stack.
  globals().setAfterOutermostCall([this] { retired_.clear(); });
}

std::map<std::string, ModuleTable::Factory, std::less<>>& ModuleTable::factories() {
  // Built on first use, so registrations made by static initialisers in other source files find a
  // constructed map whatever their order.
  static std::map<std::string, Factory, std::less<>> registered;
  return registered;
}

bool ModuleTable::registerFactory(const std::string& path, Factory factory) {
  factories()[path] = std::move(factory);
  return true;
}

bool ModuleTable::isRegistered(std::string_view path) { return factories().find(path) != factories().end(); }

ModuleTable::Slot* ModuleTable::slotOf(std::string_view path) {
  if (auto found = slots_.find(path); found != slots_.end()) return &found->second;
  auto factory = factories().find(path);
  if (factory == factories().end()) return nullptr;
  // Map nodes do not move on insertion, so this address and the factory pointer below stay valid
  // as more paths are added.
  Slot& slot = slots_[factory->first];
  slot.path = factory->first;
  slot.factory = &factory->second;
  return &slot;
}

const ModuleTable::Slot* ModuleTable::findSlot(std::string_view path) const {
  auto found = slots_.find(path);
  return found == slots_.end() ? nullptr : &found->second;
}

void ModuleTable::load(std::string_view path) {
  Slot* slot = slotOf(path);
  if (slot == nullptr) {
    if (GameHost::isInstalled()) GameHost::instance().cclog("no module at " + std::string(path));
    return;
  }
  if (!slot->loaded) loadInto(*slot);
}

void ModuleTable::loadInto(Slot& slot) {
  if (slot.discarded) {
    // Inside a host call the old record may be the one running, so it is parked; otherwise the
    // reset below destroys it at once.
    if (globals().inCall()) retired_.push_back(std::move(slot.discarded));
    slot.discarded.reset();
  }
  // The record is in place before its globals are defined, so an accessor used from defineGlobals
  // finds it loaded instead of loading again.
  slot.loaded = (*slot.factory)();
  slot.loaded->defineGlobals();
}

void ModuleTable::discard(std::string_view path) {
  auto found = slots_.find(path);
  if (found == slots_.end() || !found->second.loaded) return;
  // The target is empty here, since loadInto clears the discarded record before it fills the
  // loaded one.
  found->second.discarded = std::move(found->second.loaded);
}

void ModuleTable::reload(std::string_view path) {
  if (!isRegistered(path)) return;
  discard(path);
  load(path);
}

bool ModuleTable::isLoaded(std::string_view path) const {
  const Slot* slot = findSlot(path);
  return slot != nullptr && slot->loaded != nullptr;
}

void ModuleTable::clear() {
  // Slots themselves stay, because rememberedSlot keeps pointers to them in statics; only their
  // records go.
  for (auto& [path, slot] : slots_) slot.loaded.reset();
  for (auto& [path, slot] : slots_) slot.discarded.reset();
  retired_.clear();
}

Module& ModuleTable::recordIn(Slot* slot) {
  if (!slot->loaded) loadInto(*slot);
  return *slot->loaded;
}

void ModuleTable::noModuleAt(std::string_view path) {
  load(path);  // logs it
  throw std::runtime_error("no module at " + std::string(path));
}
