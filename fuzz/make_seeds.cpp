// Writes the seeds the fuzz targets start from into a folder, one sub-folder per target, and
// prints the length of the longest response body (the fuzzers' -max_len must exceed it):
//
//   make_seeds FOLDER
//
// fuzz_readers gets every response at its full length (every list at its table size), named
// after its table; fuzz_logged_in_client the same responses as frames for the logged-in client;
// fuzz_dev_server_requests the requests of the login road and an HTTP head; fuzz_frame_splitter
// a few streams of frames. Generated, so that a response added to the codec has its seed at once.

#include <algorithm>
#include <any>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/headless/HostRecordCodec.h"
#include "host/headless/WireBuffer.h"
#include "src/Msg/AllMessages.h"
#include "src/Msg/LoginMessages.h"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& file, const std::vector<uint8_t>& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> join(std::vector<uint8_t> head, const std::vector<uint8_t>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

std::vector<uint8_t> u16(size_t value) { return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)}; }

// A request as the development server's target takes it: message id, then the fields.
template <class M>
std::vector<uint8_t> codecRequest(M request) {
  WireWriter w;
  if constexpr (msg::hasSequenceId(M::kName)) w.i32(1);
  msg::write_fields(request, w);
  return join(u16(M::kId), w.bytes());
}

std::vector<uint8_t> hostRequest(std::any record) {
  return encodeHostRequest(HostRequestRecord{std::move(record)}).value_or(std::vector<uint8_t>{});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[1];
  size_t longest = 0;
  msg::forEach(msg::AllResponses{}, [&]<class M>() {
    WireWriter w;
    msg::write_fields(M{}, w);
    const std::vector<uint8_t> body = w.take();
    longest = std::max(longest, body.size());
    write(folder / "fuzz_readers" / M::kName, body);
    write(folder / "fuzz_logged_in_client" / M::kName, join(join(u16(msg::messageId<M>()), u16(body.size())), body));
  });

  const fs::path requests = folder / "fuzz_dev_server_requests";
  write(requests / "Msg_Request_List_Login", codecRequest(Msg_Request_List_Login{.AccountID = "dev", .Token = "t"}));
  write(requests / "Msg_Request_List_Serverinfo_Player", codecRequest(Msg_Request_List_Serverinfo_Player{.Device = "dev"}));
  write(requests / "Msg_Request_List_ServerInfo_all", codecRequest(Msg_Request_List_ServerInfo_all{.AccountID = "dev"}));
  write(requests / "MSG_Request_EnterGame", codecRequest(MSG_Request_EnterGame{.Device = "dev", .Time = 1700000000}));
  write(requests / "MSG_REQUEST_LIST_SERVERINFO_DETAIL", hostRequest(MSG_REQUEST_LIST_SERVERINFO_DETAIL{.ID = 1}));
  MSG_REQUEST_SERVERINFO_HISTORY_UPDATE update{.Device = "dev", .Len = 1, .End = 1};
  update.HistoryInfo[0].ID = 1;
  write(requests / "MSG_REQUEST_SERVERINFO_HISTORY_UPDATE", hostRequest(update));
  write(requests / "Msg_Request_Gift_Receive", codecRequest(Msg_Request_Gift_Receive{.Code = "WELCOME"}));
  write(requests / "Msg_Request_MonthSigningFill", codecRequest(Msg_Request_MonthSigningFill{.SigningIdx = 1}));
  write(requests / "MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD",
        codecRequest(MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD{.ActivitiesType = 3, .Idx = 1}));
  write(requests / "Msg_Request_ActivityRewardReceive", codecRequest(Msg_Request_ActivityRewardReceive{.BaseID = 1}));
  write(requests / "Msg_Request_ResetDailyTask", codecRequest(Msg_Request_ResetDailyTask{.BaseID = 20001}));
  const std::string head = "GET /qx_server/list.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  write(requests / "http-get", std::vector<uint8_t>(head.begin(), head.end()));

  const fs::path streams = folder / "fuzz_frame_splitter";
  const std::vector<uint8_t> frame = makeFrame(700, {1, 2, 3});
  write(streams / "two-frames", join(join({2}, frame), frame));
  write(streams / "a-frame-and-a-part", join(join({0}, frame), {9, 0, 1}));
  write(streams / "broken", join(join({0}, frame), {3, 0, 0, 0}));

  std::printf("%zu\n", longest);
  return 0;
}
