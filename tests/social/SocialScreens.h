#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "msg/Replies.h"
#include "src/Enum.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/Msg/Codec.h"
#include "src/Msg/RankMessages.h"
#include "SentRequests.h"
#include "support/Harness.h"

// A fresh client for the friends and mail tests: requests read back as the server reads them,
// answers delivered as the server sends them, and presses that reach only what a player could
// press.
struct SocialClient {
  template <class M>
  std::vector<M> sent() {
    return sentRequests<M>(h);
  }
  size_t sentCount() { return h.net().sent().size(); }

  template <class M>
  void answer(const M& reply) {
    h.net().deliver(encodedReply(reply).bytes);
  }
  // An answer cut before its last byte.
  template <class M>
  void answerShort(const M& reply) {
    h.net().deliver(cutShort(encodedReply(reply)));
  }

  // Summaries the server answers for the look-ups sent so far (the oldest unanswered first).
  void answerLookUp(const std::vector<int64_t>& known) {
    std::vector<Msg_Player_Base_DB> records;
    for (int64_t id : known) records.push_back(summary(id));
    answer(Msg_Resp_PlayerBaseDB{.Len = static_cast<uint8_t>(records.size()), .MsgPlayerBaseDB = records});
  }
  static Msg_Player_Base_DB summary(int64_t userId) {
    return {.UserID = userId, .Name = "P" + std::to_string(userId), .Lvl = 9, .Medal = int32_t(userId * 10),
            .GuildName = "G" + std::to_string(userId), .ArenaLvl = 3};
  }
  void cache(const std::vector<int64_t>& ids) {
    for (int64_t id : ids) PlayerBaseDBs_getModule().savePlayerBaseDB(summary(id));
  }

  std::shared_ptr<HeadlessWidget> widget(const std::string& layout, const std::string& path) {
    return h.panel(layout)->widget(path);
  }
  std::shared_ptr<HeadlessWidget> cell(const std::string& layout, const std::string& list, int index) {
    auto view = widget(layout, list);
    auto* node = dynamic_cast<HeadlessWidget*>(&*view->getCell(index));
    return node ? node->shared_from_this() : nullptr;
  }

  // Presses a widget of a panel, or one inside a list cell, through the host's hit path: false
  // (and nothing pressed) when a player could not press it.
  bool press(const std::string& layout, const std::string& path) { return !h.host().tap(layout, path); }
  bool pressInCell(const std::string& layout, const std::string& list, int index, const std::string& path) {
    return press(layout, list + ".cell[" + std::to_string(index) + "]." + path);
  }

  std::vector<std::string> toastTexts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }
  // Each text id reads as "#<id>" (with "%d" where the text takes a number).
  void nameTexts(const std::vector<int>& ids) {
    for (int id : ids) h.host().texts().texts[id] = "#" + std::to_string(id);
  }

  Harness h;
};
