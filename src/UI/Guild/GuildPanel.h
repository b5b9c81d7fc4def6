#pragma once

#include <cstdint>
#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The guild list of the earlier guild screens: a page of the server's guild ranking, a button
// that opens the creation popup, and the guild requests of that interface. Its rows draw
// nothing. The ranking answer comes from the rank model and the membership answers from the
// guild model, passed on while the list is open.
class GuildPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();

  // Requests, each sent at once.
  void requestGetGuildRankByPage(int page) const;
  void requestJoinGuild(int64_t guildId) const;
  void requestDissolve() const;
  void requestQuitGuild() const;
  void requestSearchGuild(const std::string& name) const;
  void requestSetGuildAnnounce(const std::string& text) const;
  void requestPostGuild(int post) const;  // for the player himself
  void requestLimitJoinGuild(int level) const;

  // Host callbacks.
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

  int curPage = 0;
  int maxPage = 0;

 private:
  void receiveAnswers(bool receiving) const;

  PanelRef panel_;
  WidgetRef list_;
};

GuildPanel& GuildPanel_getModule();
