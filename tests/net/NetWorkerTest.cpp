/*
 * Exercises the network worker from binding a handler to the bytes on a socket. Handlers are
 * defined by name in globals(), the worker is given that name for a message id, and recorders keep
 * what arrives so that order and content can be compared. Most tests deliver messages directly
 * through a Harness; those that need a real connection build a HeadlessHost with the TCP transport
 * and talk to LoopbackPeer, which serves one client on its own thread. Sent messages are checked
 * through the worker's bounded list of recent ones.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "src/Msg/RankMessages.h"
#include "support/AllocationCount.h"
#include "support/Harness.h"

namespace {

// The two lists grow together: messages[i] arrived at the handler called names[i].
struct Received {
  std::vector<std::string> names;
  std::vector<Message> messages;
};

// The handler holds `into` by reference, so the Received must outlive the definition in globals().
// The name is copied, and so is each message, which stays readable after the handler returns.
void defineRecorder(Received& into, const std::string& name) {
  globals().define<void(int, const Message&)>(name, [&into, name](int, const Message& m) {
    into.names.push_back(name);
    into.messages.push_back(m);
  });
}

// A one-connection peer on 127.0.0.1: answers every whole frame it receives with `reply`, then
// closes when told to.
class LoopbackPeer {
 public:
  // The port is left at zero, so the system picks a free one and getsockname reads it back.
  // Listening already in the constructor lets a client connect before serveOnce reaches accept.
  LoopbackPeer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  // The thread uses listener_, so it is joined before the socket is closed; destroying a
  // std::thread that is still joinable would end the program. Once serveOnce has run, a client has
  // to connect, or the join waits in accept.
  ~LoopbackPeer() {
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }

  // Accepts one client, reads one frame of `expectedBytes`, answers `reply` and, when
  // `closeAfter`, hangs up.
  void serveOnce(size_t expectedBytes, std::vector<uint8_t> reply, bool closeAfter) {
    thread_ = std::thread([this, expectedBytes, reply = std::move(reply), closeAfter] {
      int client = ::accept(listener_, nullptr, nullptr);
      std::vector<uint8_t> got(expectedBytes);
      size_t have = 0;
      // TCP may hand over a frame in pieces, so reading goes on until all expected bytes are
      // there. If the peer closes or an error comes first, the rest of `got` stays zero.
      while (have < expectedBytes) {
        ssize_t n = ::recv(client, got.data() + have, expectedBytes - have, 0);
        if (n <= 0) break;
        have += static_cast<size_t>(n);
      }
      received = got;
      ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      if (closeAfter) {
        ::close(client);
      } else {
        // Without closeAfter the connection stays up for another 300 ms, so the client can take
        // the reply before it sees the hang-up.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(client);
      }
    });
  }
  // Written by the serving thread, so it may be read only after join().
  std::vector<uint8_t> received;
  // For a single call after serveOnce; the destructor then finds nothing left to join.
  void join() { thread_.join(); }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace

// One message id has one handler at a time, and the two ways of registering share that place. The
// first message reaches Second alone and the next one First alone.
TEST(NetWorker, LaterBindingReplacesTheEarlierUnderEitherForm) {
  Harness h;
  Received got;
  defineRecorder(got, "First");
  defineRecorder(got, "Second");
  h.net().RegisterMsgHandler(500, "First");
  h.net().RegisterMsgRawHandler(500, "Second");
  h.deliver(500, {1, 2});
  h.net().RegisterMsgHandler(500, "First");
  h.deliver(500, {3});
  EXPECT_EQ(got.names, (std::vector<std::string>{"Second", "First"}));
  // The frame counts its own length field: 2 + 2 + 2 = 6. Both numbers are little-endian, so 500,
  // or 0x01F4, appears as 0xF4, 0x01.
  EXPECT_EQ(got.messages[0].bytes, (std::vector<uint8_t>{6, 0, 0xF4, 0x01, 1, 2}));
}

TEST(NetWorker, HostDecodedRecordIsOfferedOnlyUnderTheFirstForm) {
  Harness h;
  Received got;
  defineRecorder(got, "Handler");
  // The decoder returns the frame size, here 2 + 2 + 1 = 5, which makes the record easy to tell
  // from a missing one.
  h.net().setDecoder(600, [](const Message& m) { return std::any(int(m.bytes.size())); });
  h.net().RegisterMsgHandler(600, "Handler");
  h.deliver(600, {9});
  h.net().RegisterMsgRawHandler(600, "Handler");
  h.deliver(600, {9});
  ASSERT_EQ(got.messages.size(), 2u);
  ASSERT_NE(got.messages[0].as<int>(), nullptr);
  EXPECT_EQ(*got.messages[0].as<int>(), 5);
  // The decoder is still set, but a raw binding gets the message without a record.
  EXPECT_FALSE(got.messages[1].record.has_value());
}

// The host reads what it keeps of a message whatever the client bound: no handler, a raw one or
// a decoded one; its readers of "before" run ahead of the handler, those of "after" behind it.
TEST(NetWorker, HostReadsAMessageAroundWhateverHandlerIsBound) {
  Harness h;
  std::vector<std::string> order;
  globals().define<void(int, const Message&)>("Handler", [&](int, const Message&) { order.push_back("handler"); });
  // Without a third argument the reader runs ahead of the handler.
  h.net().readForHost(700, [&](const Message& m) { order.push_back("before " + std::to_string(m.bytes.size())); });
  h.net().readForHost(700, [&](const Message&) { order.push_back("after"); }, HeadlessNetWorker::HostRead::afterHandler);
  // No handler is bound yet, and both host readers run all the same.
  h.deliver(700, {1});
  h.net().RegisterMsgRawHandler(700, "Handler");
  h.deliver(700, {1});
  h.net().RegisterMsgHandler(700, "Handler");
  // An empty body still makes a frame of 4 bytes, hence "before 4".
  h.deliver(700, {});
  EXPECT_EQ(order, (std::vector<std::string>{"before 5", "after", "before 5", "handler", "after", "before 4",
                                             "handler", "after"}));
}

TEST(NetWorker, ConnectStartsTheSequenceIdsAgain) {
  Harness h;
  EXPECT_EQ(h.net().getSeqID(), 1);
  EXPECT_EQ(h.net().getSeqID(), 2);
  EXPECT_TRUE(h.net().Connect("127.0.0.1", 9));
  // Two ids were used up before connecting; the count starts again at 1 with the new connection.
  EXPECT_EQ(h.net().getSeqID(), 1);
  h.net().setAcceptConnections(false);
  EXPECT_FALSE(h.net().Connect("127.0.0.1", 9));
}

TEST(NetWorker, TcpRoundTripWithAPeerOnLoopback) {
  HeadlessHost::Options options;
  options.transport = HeadlessNetWorker::Transport::Tcp;
  HeadlessHost host(options);
  // Handlers are global, so those left by an earlier test are dropped before new ones are defined.
  globals().clear();
  Received got;
  defineRecorder(got, "Reply");
  int disconnects = 0;
  globals().define<void()>("NetManager_DisconnectFromServer", [&] { ++disconnects; });

  LoopbackPeer peer;
  const std::vector<uint8_t> reply = makeFrame(700, {0xAA, 0xBB});
  // Two length bytes and the three payload bytes sent below. A larger number would leave the peer
  // waiting for more.
  peer.serveOnce(2 + 3, reply, /*closeAfter=*/true);
  ASSERT_TRUE(host.net().Connect("127.0.0.1", peer.port()));
  // Binding after Connect is early enough, since the peer answers only once it has received the
  // request.
  host.net().RegisterMsgRawHandler(700, "Reply");
  host.net().SendMsg(std::vector<uint8_t>{0x10, 0x00, 0x42}, true);

  // Frames are run until both the reply and the hang-up have been seen. The limit of 200 rounds
  // keeps a lost message from hanging the test.
  for (int i = 0; i < 200 && (got.messages.empty() || disconnects == 0); ++i) {
    host.frame(0.01f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  peer.join();
  // SendMsg takes the payload alone; the length 5 in front was added on the way out.
  EXPECT_EQ(peer.received, (std::vector<uint8_t>{5, 0, 0x10, 0x00, 0x42}));
  ASSERT_EQ(got.messages.size(), 1u);
  EXPECT_EQ(got.messages[0].bytes, reply);
  // The peer hung up after its reply: the client hears of it by name, once.
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(host.net().connected());
  // The handlers refer to local variables of this test, so they are removed before those go out of
  // scope.
  globals().clear();
}

TEST(NetWorker, ConnectToAClosedPortFailsWithinItsTimeOut) {
  HeadlessHost::Options options;
  options.transport = HeadlessNetWorker::Transport::Tcp;
  HeadlessHost host(options);
  int closedPort = 0;
  {
    // serveOnce is not called, so there is no thread to join and the destructor just closes the
    // listener.
    LoopbackPeer peer;  // bound, then closed again: nobody listens there now
    closedPort = peer.port();
  }
  EXPECT_FALSE(host.net().Connect("127.0.0.1", closedPort));
  EXPECT_FALSE(host.net().Connect("127.0.0.1", 0));
}

TEST(NetWorker, LoopbackDropCallsTheDisconnectHandler) {
  Harness h;
  int disconnects = 0;
  globals().define<void()>("NetManager_DisconnectFromServer", [&] { ++disconnects; });
  h.net().dropConnection();  // not connected: nothing to lose
  EXPECT_EQ(disconnects, 0);
  h.net().Connect("127.0.0.1", 1);
  h.net().dropConnection();
  EXPECT_EQ(disconnects, 1);
}

// Ten rounds each send one message and one record, and three of each are kept. The last rounds are
// 7, 8 and 9: a whole frame, a codec request and a payload, so all three ways of sending meet in
// the final list.
TEST(NetWorker, SentPayloadsAndRecordsAreKeptOnlyTheLatestOnes) {
  HeadlessHost::Options options;
  options.keptSent = 3;
  Harness h(options);
  // Payloads, whole frames (the codec's path) and codec requests alternate in one ring.
  for (uint8_t i = 0; i < 10; ++i) {
    if (i % 3 == 0) h.net().SendMsg(std::vector<uint8_t>{0x10, 0x00, i}, false);
    if (i % 3 == 1) h.net().SendFrame(std::vector<uint8_t>{5, 0, 0x10, 0x00, i}, false);
    if (i % 3 == 2) msg::write_buffer(Msg_Request_ArenaRank{.Page = i});
    h.net().SendMsg(HostRequestRecord{int{i}}, false);
  }
  ASSERT_EQ(h.net().sent().size(), 3u);
  // Round 7 went out as a frame, but it is kept without its two length bytes, just like a payload.
  EXPECT_EQ(h.net().sent()[0].payload, (std::vector<uint8_t>{0x10, 0x00, 7}));
  EXPECT_EQ(h.net().sent()[1].id(), _MSG_REQUEST_ARENA_RANK);
  EXPECT_EQ(h.net().sent()[2].payload, (std::vector<uint8_t>{0x10, 0x00, 9}));
  ASSERT_EQ(h.net().sentRecords().size(), 3u);
  EXPECT_EQ(std::any_cast<int>(h.net().sentRecords().front().first.record), 7);

  // A limit of zero must keep nothing, whichever of the four ways of sending is used.
  options.keptSent = 0;  // a long run that inspects nothing
  Harness quiet(options);
  quiet.net().SendMsg(std::vector<uint8_t>{0x10, 0x00}, false);
  quiet.net().SendFrame(std::vector<uint8_t>{4, 0, 0x10, 0x00}, false);
  msg::write_buffer(Msg_Request_ArenaRank{.Page = 1});
  quiet.net().SendMsg(HostRequestRecord{1}, false);
  EXPECT_TRUE(quiet.net().sent().empty());
  EXPECT_TRUE(quiet.net().sentRecords().empty());
}

// A long run keeps sending: once full, the ring takes each payload in the storage of the entry
// it drops, in order, and a payload longer than the room made for it is kept whole.
TEST(NetWorker, AFullSentRingTakesPayloadsInTheStorageItHas) {
  HeadlessHost::Options options;
  options.keptSent = 3;
  Harness h(options);
  // The first two bytes are overwritten with the message id, so `length` must be at least 2; the
  // others carry `n` to tell payloads apart.
  auto payload = [](uint8_t n, size_t length = 3) {
    std::vector<uint8_t> bytes(length, n);
    bytes[0] = 0x10, bytes[1] = 0x00;
    return bytes;
  };
  std::vector<std::vector<uint8_t>> payloads;
  // All payloads are built before counting starts, so their own allocations do not enter the
  // measurement.
  for (uint8_t i = 0; i < 8; ++i) payloads.push_back(payload(i));
  // Three sends fill the ring, so its entries already have storage when the count begins.
  for (size_t i = 0; i < 3; ++i) h.net().SendMsg(payloads[i], false);
  const long before = allocationCount();
  for (size_t i = 3; i < 8; ++i) h.net().SendMsg(payloads[i], i % 2 == 0);
  EXPECT_EQ(allocationCount() - before, 0);
  ASSERT_EQ(h.net().sent().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Eight payloads through three places leave 5, 6 and 7, with the oldest at index 0. The flags
    // are checked too, since a reused entry must not keep its old one.
    EXPECT_EQ(h.net().sent()[i].payload, payloads[5 + i]) << i;
    EXPECT_EQ(h.net().sent()[i].flag, (5 + i) % 2 == 0) << i;
  }
  std::vector<std::vector<uint8_t>> walked;
  // Iterating has to give the same order as indexing, even where the ring wraps around.
  for (const auto& sent : h.net().sent()) walked.push_back(sent.payload);
  EXPECT_EQ(walked, (std::vector<std::vector<uint8_t>>(payloads.begin() + 5, payloads.end())));

  const std::vector<uint8_t> longer = payload(9, 300);
  h.net().SendMsg(longer, false);
  EXPECT_EQ(h.net().sent().back().payload, longer);
  h.net().clearSent();
  EXPECT_TRUE(h.net().sent().empty());
  // After clearing, the next message is both front and back, wherever the ring stood before.
  h.net().SendMsg(payloads[0], true);
  ASSERT_EQ(h.net().sent().size(), 1u);
  EXPECT_EQ(h.net().sent().front().payload, payloads[0]);
  EXPECT_TRUE(h.net().sent().front().flag);
}

// A request written by the codec goes onto the socket as the one frame it was written in: its
// length, the message id, the sequence id, the fields.
TEST(NetWorker, CodecRequestGoesOutAsOneWholeFrame) {
  HeadlessHost::Options options;
  options.transport = HeadlessNetWorker::Transport::Tcp;
  HeadlessHost host(options);
  globals().clear();
  globals().define<void()>("NetManager_DisconnectFromServer", [] {});

  LoopbackPeer peer;
  // The frame is 2 + 2 + 4 + 4 = 12 bytes: length, message id, sequence id and Page. The reply is
  // empty, so the peer just hangs up.
  peer.serveOnce(12, {}, /*closeAfter=*/true);
  ASSERT_TRUE(host.net().Connect("127.0.0.1", peer.port()));
  const Msg_Request_ArenaRank request{.Page = 0x0304};
  msg::write_buffer(request);
  // No host.frame call comes before this, so the request has to reach the socket without one.
  peer.join();
  const auto id = static_cast<uint8_t>(_MSG_REQUEST_ARENA_RANK & 0xFF);
  const auto idHigh = static_cast<uint8_t>(_MSG_REQUEST_ARENA_RANK >> 8);
  // The sequence id is 1, the first after connecting, and Page 0x0304 goes out low byte first as
  // 04 03 00 00.
  EXPECT_EQ(peer.received, (std::vector<uint8_t>{12, 0, id, idHigh, 1, 0, 0, 0, 0x04, 0x03, 0, 0}));
  ASSERT_EQ(host.net().sent().size(), 1u);
  EXPECT_EQ(host.net().sent()[0].payload,
            (std::vector<uint8_t>{id, idHigh, 1, 0, 0, 0, 0x04, 0x03, 0, 0}));
  EXPECT_TRUE(host.net().sent()[0].flag);
  host.net().DisConnect();
  globals().clear();
}
