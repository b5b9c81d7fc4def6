#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/Globals.h"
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

  // Presses a widget of a panel, or one inside a list cell, as a touch would reach it: the
  // panel shown, the widget and everything around it shown, the widget enabled and touchable.
  // False (and nothing pressed) otherwise.
  bool press(const std::string& layout, const std::string& path) {
    auto panel = h.panel(layout);
    return panel && pressWidget(*panel, panel->widget(path), nullptr);
  }
  bool pressInCell(const std::string& layout, const std::string& list, int index, const std::string& path) {
    auto panel = h.panel(layout);
    if (!panel) return false;
    auto view = panel->widget(list);
    auto inCell = cell(layout, list, index);
    if (!inCell) return false;
    std::shared_ptr<HeadlessWidget> target = inCell;
    for (size_t start = 0; start <= path.size();) {
      const size_t dot = std::min(path.find('.', start), path.size());
      if (!target->hasChild(path.substr(start, dot - start))) return false;
      target = target->child(path.substr(start, dot - start));
      start = dot + 1;
    }
    return pressWidget(*panel, target, view);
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

 private:
  static bool shownUp(std::shared_ptr<HeadlessWidget> node) {
    for (; node; node = std::dynamic_pointer_cast<HeadlessWidget>(parentOf(node))) {
      if (!node->isVisible()) return false;
    }
    return true;
  }
  static std::shared_ptr<Widget> parentOf(const std::shared_ptr<HeadlessWidget>& node) {
    auto* parent = dynamic_cast<HeadlessWidget*>(&*node->getParent());
    return parent ? parent->shared_from_this() : nullptr;
  }
  bool pressWidget(HeadlessPanel& panel, const std::shared_ptr<HeadlessWidget>& target,
                   const std::shared_ptr<HeadlessWidget>& list) {
    if (!panel.isVisible() || !shownUp(target) || (list && !shownUp(list))) return false;
    if (!target->isEnabled() || !target->touchEnabled()) return false;
    const std::string callback =
        target->touchCallback().empty() ? panel.callbackPrefix() + "_TouchCallback" : target->touchCallback();
    globals().call<void(WidgetRef, int)>(callback, WidgetRef(target), TouchEventType::began);
    globals().call<void(WidgetRef, int)>(callback, WidgetRef(target), TouchEventType::ended);
    return true;
  }
};
