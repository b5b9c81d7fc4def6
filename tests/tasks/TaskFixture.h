/*
 * Lets a test drive the client without a server: it installs task tables, delivers replies as
 * encoded frames, and reads back the requests and toasts that the client produced. The helpers
 * share the one harness `h`, which keeps those records for as long as the object lives.
 */
#pragma once

#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "src/Logic/TaskManager.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

// A fresh client with the task data reset as at login, its texts reading "#<id>".
struct TaskClient {
  // `h` is declared last but is already built when this body runs.
  TaskClient() {
    for (int id : {55074, 55075, 50341, 50345, 50346, 50347, 50348, 50349, 50350}) {
      h.host().texts().texts[id] = "#" + std::to_string(id);
    }
  }

  // A task table line: id, type, name text and the condition
  // (conditionId, targetId, targetType, srcType, srcId, value).
  struct TaskRow {
    int id, type, conditionId, targetId, targetType, srcType, srcId, value;
  };
  void tasks(const std::vector<TaskRow>& rows) {
    std::string text = "id\ttaskType\tnameId\tcondition{conditionId,targetId,targetType,srcType,srcId,value}\n";
    // The name id is 90000 plus the task id. Row {7, 1, 2, 0, 0, 0, 0, 5} becomes the
    // tab-separated fields 7, 1, 90007 and "2,0,0,0,0,5".
    for (const TaskRow& r : rows) {
      text += std::to_string(r.id) + "\t" + std::to_string(r.type) + "\t" + std::to_string(90000 + r.id) + "\t" +
              std::to_string(r.conditionId) + "," + std::to_string(r.targetId) + "," + std::to_string(r.targetType) +
              "," + std::to_string(r.srcType) + "," + std::to_string(r.srcId) + "," + std::to_string(r.value) + "\n";
    }
    setTable(h, "task", text);
  }

  template <class M>
  void answer(const M& reply) {
    h.deliver(replyFrame(reply));
  }
  template <class M>
  std::vector<M> sent() {
    std::vector<M> out;
    for (const auto& s : sentRequests<M>(h.net())) out.push_back(s.request);
    return out;
  }
  std::vector<std::string> toastTexts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }

  Harness h{server_sends::playerFromServer()};
};
