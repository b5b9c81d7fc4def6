#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/Frames.h"

// The list server's side of the login road: the platform login, the account's servers, all
// servers, a server's detail (the address of its game-server file on this server's HTTP port)
// and the history update, which the next request for the account's servers reflects.
class ListServer {
 public:
  ListServer(const CannedData& data, std::string httpUrl, DevLog log);

  // The replies to one request frame; `name` becomes the request's table.
  std::vector<std::vector<uint8_t>> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  std::vector<std::vector<uint8_t>> history(const std::string& account) const;
  std::vector<std::vector<uint8_t>> allServers() const;
  std::vector<std::vector<uint8_t>> detail(uint16_t id) const;
  void updateHistory(const MSG_REQUEST_SERVERINFO_HISTORY_UPDATE& update);

  const CannedData& data_;
  std::string httpUrl_;
  DevLog log_;
  std::map<std::string, std::vector<uint16_t>> history_;  // by account, the last server first
  std::map<std::string, std::vector<uint16_t>> updating_;  // chunks of an update not yet ended
};
