/*
 * Holds the player's items in lists keyed by the label of their static record. Count updates
 * arrive through a named network handler and end in setItemNums, which changes an existing entry
 * or adds one. Searches and totals across groups share one walk, whose visitor returns true to
 * stop; lookups by kind go straight to the group.
 */
#include "src/UI/BackpackManager/BackpackManager.h"

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"

CLIENT_MODULE(BackpackManager, "src/UI/BackpackManager/BackpackManager");

namespace {

constexpr const char* kHandler = "BackpackManager_NetCallback";

std::optional<std::string> itemText(int itemId, const char* field) {
  StaticRecordPtr record = StaticDataManager::instance().getItemInfo(itemId);
  // No record gives nullopt, which lets a caller tell an unknown item from one whose text is
  // empty.
  if (!record) return std::nullopt;
  return MapResumeManager::instance().getContent(static_cast<int>(record->getInt(field)));
}

}  // namespace

BackpackManager& BackpackManager_getModule() {
  return ModuleTable::instance().access<BackpackManager>("src/UI/BackpackManager/BackpackManager");
}

bool BackpackManager::initialise() {
  // Registered by name; defineGlobals binds the same name to onMessage.
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_UPDATE_ITEM, kHandler);
  return true;
}

void BackpackManager::defineGlobals() {
  globals().define<void(int, const Message&)>(kHandler, [](int msgId, const Message& message) {
    BackpackManager_getModule().onMessage(msgId, message);
  });
}

// The result tells whether the visitor stopped the walk, which setItemNums uses as "found".
// Entries under a label below 1 are stored but not visited.
template <class Visit>
bool BackpackManager::walk(Visit visit) const {
  for (auto group = itemsTable.lower_bound(1); group != itemsTable.end(); ++group) {
    for (const Item& item : group->second) {
      if (visit(item)) return true;
    }
  }
  return false;
}

template <class Visit>
bool BackpackManager::walk(Visit visit) {
  for (auto group = itemsTable.lower_bound(1); group != itemsTable.end(); ++group) {
    for (Item& item : group->second) {
      if (visit(item)) return true;
    }
  }
  return false;
}

void BackpackManager::addItem(const Item& item) {
  StaticRecordPtr record = StaticDataManager::instance().getItemInfo(item.BaseID);
  if (!record) return;
  // The index operator creates the group on first use. Nothing is merged: adding the same item
  // twice makes two entries.
  itemsTable[record->getInt("label")].push_back(item);
}

void BackpackManager::addItems(const std::vector<Item>& items) {
  for (const Item& item : items) addItem(item);
}

int BackpackManager::setItemNums(int itemId, int num) {
  // The number replaces the old count and is not added to it: 5 held and an update of 3 leaves 3.
  // A count of 0 keeps the entry, so it still takes a position and is counted by the getItemNumsBy
  // methods.
  const bool held = walk([&](Item& item) {
    if (item.BaseID != itemId) return false;
    item.Num = num;
    return true;
  });
  if (!held) addItem({itemId, num});
  return num;
}

// The pointer leads into the table itself, so a later addItem to that group may move the entries
// it points to. A missing label gives null and creates no group.
const std::vector<BackpackManager::Item>* BackpackManager::getItemsByType(int label) const {
  auto found = itemsTable.find(label);
  return found == itemsTable.end() ? nullptr : &found->second;
}

int BackpackManager::getItemNums(int itemId) const {
  int num = 0;
  // Stops at the first entry, the same one setItemNums changes, so duplicates are not summed. An
  // item that is not found gives 0.
  walk([&](const Item& item) {
    if (item.BaseID != itemId) return false;
    num = item.Num;
    return true;
  });
  return num;
}

std::optional<std::string> BackpackManager::getItemName(int itemId) const { return itemText(itemId, "name"); }

std::optional<std::string> BackpackManager::getItemIntroduction(int itemId) const {
  return itemText(itemId, "intro");
}

std::optional<std::string> BackpackManager::getItemIconPath(int itemId) const {
  StaticRecordPtr record = StaticDataManager::instance().getItemInfo(itemId);
  if (!record) return std::nullopt;
  return "icon/" + record->getString("iconId") + ".png";
}

int BackpackManager::getItemNumsByAllType() const {
  int count = 0;
  walk([&](const Item&) {
    ++count;
    return false;
  });
  return count;
}

int BackpackManager::getItemNumsByType(int kind) const {
  if (kind == itemTypeAll) return getItemNumsByAllType();
  const std::vector<Item>* group = getItemsByType(kind);
  return group ? static_cast<int>(group->size()) : 0;
}

int BackpackManager::getItemId(int index, int kind) const {
  if (index < 1) return 0;
  if (kind != itemTypeAll) {
    const std::vector<Item>* group = getItemsByType(kind);
    if (!group || index > static_cast<int>(group->size())) return 0;
    return (*group)[static_cast<size_t>(index - 1)].BaseID;
  }
  int id = 0;
  walk([&](const Item& item) {
    // Counts index down across the groups. With groups of 2 and 3 entries, index 4 reaches 0 at
    // the second entry of the second group. An index past the end never gets there and leaves id
    // at 0.
    if (--index > 0) return false;
    id = item.BaseID;
    return true;
  });
  return id;
}

void BackpackManager::onMessage(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_UPDATE_ITEM) return;
  const auto* update = message.as<MSG_RESP_UPDATE_ITEM>();
  if (!update) {
    // An unreadable update is logged and leaves the counts as they were.
    GameHost::instance().cclog("BackpackManager: an item update that cannot be read");
    return;
  }
  setItemNums(update->BaseID, static_cast<int>(update->Num));
}
