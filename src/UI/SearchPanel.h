#pragma once

#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The arena's opponent search (panel "SearchPanel"). Showing it plays the intro and sends the
// online match request; the search runs until the server answers or the player closes it. A
// match plays the exit animation, whose frame event enters the arena battle; a refusal returns
// to the home screen. A match that arrives after the player closed the search is answered with
// one cancel and enters nothing. The search runs from the request until it is cancelled,
// refused or its battle is entered; the server's PvP enter acts only while it runs.
class SearchPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool on);
  void close();

  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);
  void frameEvent(const std::string& name);

  // Whether the search waits for the server's answer.
  bool isSearching() const { return searching_; }
  // Whether the search runs: it waits for its answer or plays its way into the battle found.
  bool searchRuns() const { return searching_ || matched_; }
  // A battle the search asked for was entered another way (the server's PvP enter): the search
  // is over.
  void endForBattle();

  int curBaseID = 0;

 private:
  void playTimeline(const std::string& animation, bool loop);
  void backHome();

  PanelRef panel_;
  WidgetRef closeButton_, nodeSearch_, cloud_;
  bool searching_ = false;
  bool matched_ = false;  // the exit animation plays towards the battle
};

SearchPanel& SearchPanel_getModule();
