#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/Message.h"

// The receivers an answer's owner passes its messages on to. The network worker keeps one
// handler per answer id, so a screen that also needs an owned answer does not bind the id (that
// would take the answers from their owner): it asks the owner instead, naming its own handler,
// while it is open or waits for an answer, and the owner hands each message of the id on, whole,
// after its own handling. Receivers are named globals of the form `void(int msgId, const
// Message&)`, so a receiver reloaded since it asked is reached all the same.
class ReplyForwards {
 public:
  // Adds `handler` as a receiver of `msgId`; asking twice adds it once.
  void add(int msgId, const std::string& handler) {
    auto& names = receivers_[msgId];
    if (std::find(names.begin(), names.end(), handler) == names.end()) names.push_back(handler);
  }
  void remove(int msgId, const std::string& handler) {
    auto found = receivers_.find(msgId);
    if (found == receivers_.end()) return;
    std::erase(found->second, handler);
    if (found->second.empty()) receivers_.erase(found);
  }
  void clear() { receivers_.clear(); }

  // Hands the message to each receiver of its id, in the order they asked. A receiver may stop
  // receiving while it runs, so the list is copied first.
  void pass(int msgId, const Message& message) const {
    auto found = receivers_.find(msgId);
    if (found == receivers_.end()) return;
    const std::vector<std::string> names = found->second;
    for (const auto& name : names) globals().call<void(int, const Message&)>(name, msgId, message);
  }

 private:
  std::map<int, std::vector<std::string>> receivers_;
};
