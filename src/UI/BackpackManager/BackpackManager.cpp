#include "src/UI/BackpackManager/BackpackManager.h"

#include "host/StaticDataManager.h"

CLIENT_MODULE(BackpackManager, "src/UI/BackpackManager/BackpackManager");

BackpackManager& BackpackManager_getModule() {
  return ModuleTable::instance().access<BackpackManager>("src/UI/BackpackManager/BackpackManager");
}

void BackpackManager::addItem(const Item& item) {
  StaticRecordPtr record = StaticDataManager::instance().getRecord("item", item.BaseID);
  if (!record) return;
  groups_[record->getInt("label")].push_back(item);
}
