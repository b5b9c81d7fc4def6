/*
 * Answers list-server requests by frame id: each branch sets the request's name, decodes the frame
 * and hands the fields to one method. A frame that does not decode, or an id not handled here, is
 * logged and gets no reply. Server facts come from the canned data, while account histories live
 * in a map that starts as a copy of the canned ones. An update gathers its chunks in a second map
 * and replaces the history only with its last chunk, so a request in between still sees the old
 * list.
 */
#include "apps/dev-server/ListServer.h"

#include <algorithm>

#include "host/HostConstants.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Msg/LoginMessages.h"

namespace {

// Servers per packet of the all-servers reply.
constexpr size_t kServersPerPacket = 10;
// An account's history is kept to this many servers, and histories to this many accounts.
constexpr size_t kMaxHistory = 100;
// Finished histories and open updates count together against this limit.
constexpr size_t kMaxAccounts = 1000;

}  // namespace

// The canned data is held by reference and must outlive this object; its histories are copied, so
// updates leave the original as it was.
ListServer::ListServer(const CannedData& data, std::string httpUrl, DevLog log)
    : data_(data), httpUrl_(std::move(httpUrl)), log_(std::move(log)), history_(data.history) {}

std::vector<std::vector<uint8_t>> ListServer::answer(const std::vector<uint8_t>& frame, std::string& name) {
  const uint16_t id = frameId(frame);
  // Reads the name through a reference, so each branch must set it before decoding.
  auto malformed = [&] {
    log_("list: " + name + " too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return std::vector<std::vector<uint8_t>>{};
  };
  if (id == Msg_Request_List_Login::kId) {
    name = Msg_Request_List_Login::kName;
    const auto request = readRequest<Msg_Request_List_Login>(frame);
    if (!request) return malformed();
    return {replyFrame(Msg_Resp_List_Login{.Ret = 0, .AccountID = request->AccountID, .Session = "dev"})};
  }
  if (id == Msg_Request_List_Serverinfo_Player::kId) {
    name = Msg_Request_List_Serverinfo_Player::kName;
    const auto request = readRequest<Msg_Request_List_Serverinfo_Player>(frame);
    if (!request) return malformed();
    return history(request->Device);
  }
  if (id == Msg_Request_List_ServerInfo_all::kId) {
    name = Msg_Request_List_ServerInfo_all::kName;
    if (!readRequest<Msg_Request_List_ServerInfo_all>(frame)) return malformed();
    return allServers();
  }
  if (id == _MSG_REQUEST_LIST_SERVERINFO_DETAIL) {
    name = "MSG_REQUEST_LIST_SERVERINFO_DETAIL";
    const auto request = decodeServerDetailRequest(frame);
    if (!request) return malformed();
    return detail(request->ID);
  }
  if (id == _MSG_REQUEST_SERVERINFO_HISTORY_UPDATE) {
    name = "MSG_REQUEST_SERVERINFO_HISTORY_UPDATE";
    const auto request = decodeHistoryUpdateRequest(frame);
    if (!request) return malformed();
    updateHistory(*request);
    return {};
  }
  name = "request " + std::to_string(id);
  log_("list: " + name + " (" + std::to_string(frame.size()) + " bytes) is not part of the login road, not answered");
  return {};
}

std::vector<std::vector<uint8_t>> ListServer::history(const std::string& account) const {
  const auto found = history_.find(account);
  const std::vector<uint16_t> none;
  const std::vector<uint16_t>& ids = found == history_.end() ? none : found->second;
  std::vector<std::vector<uint8_t>> packets;
  // The test for 0 lets the loop run once even for an account without servers, so the client still
  // gets a packet with End 1 and Len 0.
  for (size_t start = 0; start == 0 || start < ids.size(); start += MAX_MSG_SERVER_HISTORYINFO_NUM) {
    const size_t end = std::min(ids.size(), start + MAX_MSG_SERVER_HISTORYINFO_NUM);
    Msg_Resp_List_Serverinfo_Player packet;
    packet.End = end == ids.size() ? 1 : 0;
    packet.Len = static_cast<uint8_t>(end - start);
    for (size_t i = start; i < end; ++i) {
      // An id the canned data does not know keeps its entry with an empty name, so both lists stay
      // as long as Len says.
      const CannedServer* server = data_.server(ids[i]);
      const std::string serverName = server ? server->Name : "";
      packet.HistoryInfo.push_back({.ID = ids[i], .Name = serverName});
      packet.SrvName.push_back(serverName);
    }
    packets.push_back(replyFrame(std::move(packet)));
  }
  return packets;
}

std::vector<std::vector<uint8_t>> ListServer::allServers() const {
  std::vector<std::vector<uint8_t>> packets;
  const auto& servers = data_.servers;
  // With 23 servers the packets hold 10, 10 and 3, and only the third has End 1. With 20, the
  // second packet is already the last; with none, one empty packet is sent.
  for (size_t start = 0; start == 0 || start < servers.size(); start += kServersPerPacket) {
    const size_t end = std::min(servers.size(), start + kServersPerPacket);
    MSG_RESP_LIST_SERVERINFO_ALL packet;
    packet.End = end == servers.size() ? 1 : 0;
    packet.Len = static_cast<uint8_t>(end - start);
    for (size_t i = start; i < end; ++i) {
      packet.BaseInfo.push_back({.ID = servers[i].ID, .Name = servers[i].Name, .State = servers[i].State});
    }
    packets.push_back(makeFrame(_MSG_RESP_LIST_SERVERINFO_ALL, encodeHostResponse(packet)));
  }
  return packets;
}

std::vector<std::vector<uint8_t>> ListServer::detail(uint16_t id) const {
  const CannedServer* server = data_.server(id);
  // An unknown server gets an empty address: the client reports that it cannot log in.
  if (server == nullptr) log_("list: no server " + std::to_string(id) + ", its detail names no file");
  // The two parts are joined as they are, so any slash between them must come from one of them.
  MSG_RESP_LIST_SERVERINFO_DETAIL reply{.Url = server ? httpUrl_ + server->File : ""};
  return {makeFrame(_MSG_RESP_LIST_SERVERINFO_DETAIL, encodeHostResponse(reply))};
}

void ListServer::updateHistory(const MSG_REQUEST_SERVERINFO_HISTORY_UPDATE& update) {
  // An account that already has a history or an open update may go on at the limit; only new
  // accounts are turned away.
  const bool known = history_.count(update.Device) != 0 || updating_.count(update.Device) != 0;
  if (!known && history_.size() + updating_.size() >= kMaxAccounts) {
    log_("list: histories of " + std::to_string(kMaxAccounts) + " accounts are kept; \"" + update.Device +
         "\" is not");
    return;
  }
  // The first chunk creates the entry, later ones append to it in the order they arrive.
  std::vector<uint16_t>& ids = updating_[update.Device];
  // Len is the client's own claim, so it is capped by the entries actually decoded.
  const size_t count = std::min<size_t>(update.Len, update.HistoryInfo.size());
  for (size_t i = 0; i < count; ++i) {
    // Unknown servers and those past the hundredth are dropped silently; the rest of the update
    // still counts.
    if (ids.size() < kMaxHistory && data_.server(update.HistoryInfo[i].ID) != nullptr) {
      ids.push_back(update.HistoryInfo[i].ID);
    }
  }
  if (update.End == 0) return;
  // The new list replaces the old one whole, so an update that ends without a valid server leaves
  // an empty history. The move must come before the erase, which destroys what ids refers to.
  history_[update.Device] = std::move(ids);
  updating_.erase(update.Device);
}
