#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Message.h"
#include "src/Runtime/ModuleTable.h"

// The backpack: the player's items, grouped by the label of their static item record (the
// item's kind). The item grant adds to it and the item update answer sets counts; it answers
// counts, texts, icons and positions by kind.
class BackpackManager final : public Module {
 public:
  static constexpr int itemTypeAll = 0, itemTypeConsumables = 1, itemTypeHeroChip = 2,
                       itemTypeHeroDegreeMaterial = 3;
  static constexpr int backpackTypeItem = 1, backpackTypeItemAll = 2, backpackTypeHero = 100;

  struct Item {
    int BaseID{};
    int Num{};
  };

  // Binds the item update answer to this model.
  bool initialise() override;
  void defineGlobals() override;

  // Appends the item to its label's group; an item without static data is dropped.
  void addItem(const Item& item);
  void addItems(const std::vector<Item>& items);
  // The first entry of the item gets the count; an item not held yet is added. Returns num.
  int setItemNums(int itemId, int num);
  const std::vector<Item>* getItemsByType(int label) const;
  int getItemNums(int itemId) const;
  std::optional<std::string> getItemName(int itemId) const;
  std::optional<std::string> getItemIntroduction(int itemId) const;
  std::optional<std::string> getItemIconPath(int itemId) const;
  // Entries, not counts.
  int getItemNumsByAllType() const;
  int getItemNumsByType(int kind) const;
  // Index from 1, over all groups for itemTypeAll; 0 when there is none.
  int getItemId(int index, int kind = itemTypeAll) const;

  // BackpackManager_NetCallback: the item update answer.
  void onMessage(int msgId, const Message& message);

 private:
  // Every entry of every group of label 1 and up, in ascending label order, then list order.
  // Labels are walked as the map holds them, so a group after a missing label is still reached.
  template <class Visit>
  bool walk(Visit visit) const;
  template <class Visit>
  bool walk(Visit visit);

  std::map<long long, std::vector<Item>> itemsTable;
};

BackpackManager& BackpackManager_getModule();
