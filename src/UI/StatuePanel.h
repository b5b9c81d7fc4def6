#pragma once

#include <array>
#include <vector>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The statue choice screen (panel "StatuePanel"): four pages of statues, one per statue type,
// each listed with its build time, energy and crystal cost; choosing one and confirming its
// cost asks the server to build it, and the slot screen takes over.
class StatuePanel final : public Module {
 public:
  static constexpr int kPages = 4;
  static constexpr int kCrystalsPerPage = 3;
  static constexpr int kTabTag = 200;  // a page's tab carries kTabTag + page
  static constexpr int kAnimationTag = 99;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool on);
  bool isVisible() const;
  void close();
  // Shows page 1 to 4; the current page again only when forced.
  void selectAndFreshPage(int page, bool force = false);
  // The icon of crystal kind 1 to 12 on the widget; nothing for another kind.
  static void switchCostImg(const WidgetRef& widget, int kind);
  // The three crystal boxes of a page: kinds (page - 1) * 3 + 1 to + 3.
  void refreshCrysIconNum(int page);
  void confirmBuildStatue();
  // The statue a key of a statue list stands for; keys below 1 stand for none (0).
  static int statueIdOfKey(int key);
  // The statues of a page, in the list's order.
  static std::vector<int> statuesOfPage(int page);

  void refreshPanel();
  void refreshCell(int index);
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

  int curPage = 1;
  int curStatueID = 0;  // the statue being confirmed

 private:
  PanelRef panel_;
  WidgetRef list_, slotCount_, energy_;
  std::array<WidgetRef, kPages> selectedTabs_;
  std::array<WidgetRef, kCrystalsPerPage> crystalBoxes_;
};

StatuePanel& StatuePanel_getModule();
