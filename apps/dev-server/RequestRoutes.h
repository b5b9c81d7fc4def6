#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/dev-server/Frames.h"

// The requests one part of the game server answers: each request's table, and the member of
// `Owner` that answers it with the request read. A request that ends before its last field is
// logged and not answered.
using Replies = std::vector<std::vector<uint8_t>>;

template <class Owner>
class RequestRoutes {
 public:
  template <class Request>
  RequestRoutes& on(Replies (Owner::*reply)(const Request&)) {
    routes_.push_back(
        {Request::kId, Request::kName,
         [reply](Owner& owner, const std::vector<uint8_t>& frame, const DevLog& log) -> Replies {
           const auto request = readRequest<Request>(frame);
           if (!request) {
             log("game: " + std::string(Request::kName) + " too short (" +
                 std::to_string(frame.size()) + " bytes), not answered");
             return {};
           }
           return (owner.*reply)(*request);
         }});
    return *this;
  }

  // The replies to `frame` when one of these requests, with `name` its table; else nothing.
  std::optional<Replies> answer(Owner& owner, const std::vector<uint8_t>& frame, std::string& name,
                                const DevLog& log) const {
    const uint16_t id = frameId(frame);
    for (const Route& route : routes_) {
      if (route.id != id) continue;
      name = route.name;
      return route.reply(owner, frame, log);
    }
    return std::nullopt;
  }

 private:
  struct Route {
    uint16_t id;
    std::string_view name;
    std::function<Replies(Owner&, const std::vector<uint8_t>&, const DevLog&)> reply;
  };
  std::vector<Route> routes_;
};
