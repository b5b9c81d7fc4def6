#include "src/Runtime/ModuleTable.h"

#include <stdexcept>

#include "host/GameHost.h"
#include "host/Globals.h"

ModuleTable::ModuleTable() {
  globals().setAfterOutermostCall([this] { retired_.clear(); });
}

ModuleTable& ModuleTable::instance() {
  static ModuleTable table;
  return table;
}

std::map<std::string, ModuleTable::Factory>& ModuleTable::factories() {
  static std::map<std::string, Factory> registered;
  return registered;
}

bool ModuleTable::registerFactory(const std::string& path, Factory factory) {
  factories()[path] = std::move(factory);
  return true;
}

bool ModuleTable::isRegistered(const std::string& path) { return factories().count(path) != 0; }

void ModuleTable::load(const std::string& path) {
  if (loaded_.count(path) != 0) return;
  auto factory = factories().find(path);
  if (factory == factories().end()) {
    if (GameHost::isInstalled()) GameHost::instance().cclog("no module at " + path);
    return;
  }
  if (auto old = discarded_.find(path); old != discarded_.end()) {
    if (globals().inCall()) retired_.push_back(std::move(old->second));
    discarded_.erase(old);
  }
  auto& slot = loaded_[path];
  slot = factory->second();
  slot->defineGlobals();
}

void ModuleTable::discard(const std::string& path) {
  auto found = loaded_.find(path);
  if (found == loaded_.end()) return;
  discarded_[path] = std::move(found->second);
  loaded_.erase(found);
}

void ModuleTable::reload(const std::string& path) {
  if (!isRegistered(path)) return;
  discard(path);
  load(path);
}

bool ModuleTable::isLoaded(const std::string& path) const { return loaded_.count(path) != 0; }

void ModuleTable::clear() {
  loaded_.clear();
  discarded_.clear();
  retired_.clear();
}

Module& ModuleTable::recordOf(const std::string& path) {
  load(path);
  auto found = loaded_.find(path);
  if (found == loaded_.end()) throw std::runtime_error("no module at " + path);
  return *found->second;
}
