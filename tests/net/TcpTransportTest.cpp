/*
 * Runs a TcpTransport, alone or inside a HeadlessHost, against a real loopback socket whose other
 * end is a thread owned by TalkingPeer. A test gives the peer a script, connects to its port, then
 * polls and compares the frames handed to the sink, the lost flag and the transport's own state.
 * The test thread and the peer thread run at the same time, so what changes between them is
 * atomic: the peer's stop flag and the counters that tell it how many frames to send. The peer
 * listens before its constructor returns, so connecting right after it needs no wait.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "host/Globals.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/TcpTransport.h"
#include "host/headless/WireBuffer.h"

namespace {

// A peer on 127.0.0.1 that accepts one client and runs `talk` with its socket, then hangs up.
class TalkingPeer {
 public:
  // Socket, port and listening state are set up in the caller's thread, and the accepting thread
  // starts last. A test's talk may refer to the very peer being built: stop is initialised before
  // this body runs, and talk is not called until a client has connected.
  explicit TalkingPeer(std::function<void(int client)> talk) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The zeroed address leaves the port at 0, which lets the kernel pick a free one, so parallel
    // test runs do not collide. getsockname then reads back the number chosen.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, talk = std::move(talk)] {
      const int client = ::accept(listener_, nullptr, nullptr);
      // Reached when the destructor shuts the listener down before a client came. The thread then
      // ends without calling talk.
      if (client < 0) return;
      talk(client);
      ::close(client);
    });
  }
  ~TalkingPeer() {
    // The order matters: stop ends the loops inside talk, the shutdown wakes a thread still
    // waiting in accept, and the descriptor is closed after the join, so the thread cannot use a
    // number that has been handed out again. A talk blocked in send or recv notices neither and
    // returns once the client's end closes.
    stop = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }
  std::atomic<bool> stop{false};

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// True if one send took the whole vector; a partial send counts as a failure and is not continued.
// MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE would end
// the whole test process.
bool sendAll(int fd, const std::vector<uint8_t>& bytes) {
  return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// Polls until `done` or about `milliseconds`.
bool pollUntil(TcpTransport& tcp, const TcpTransport::FrameSink& sink, bool& lost, const std::function<bool()>& done,
               int milliseconds = 5000) {
  for (int i = 0; i < milliseconds && !done(); ++i) {
    // The poll stands first so that it still runs after a loss; with the operands swapped, a set
    // flag would skip it. Once true, lost stays true.
    lost = !tcp.poll(sink) || lost;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked again because the last poll of the loop may have met the condition.
  return done();
}

}  // namespace

// Each burst is 64 KiB, four times what one poll may read, so unread data piles up in front of the
// transport until it gives the peer up.
TEST(TcpTransport, FloodIsTakenABoundedPollAtATimeThenDropped) {
  const std::vector<uint8_t> frame = makeFrame(700, std::vector<uint8_t>(1020, 0x5A));  // 1 KiB
  TalkingPeer peer([&](int client) {
    std::vector<uint8_t> burst;
    for (int i = 0; i < 64; ++i) burst.insert(burst.end(), frame.begin(), frame.end());
    while (!peer.stop && sendAll(client, burst)) {
    }
  });
  TcpTransport::Limits limits;
  limits.readPerPoll = 16 * 1024;
  limits.unreadLimit = 64 * 1024;
  TcpTransport tcp(limits);
  ASSERT_TRUE(tcp.connect("127.0.0.1", peer.port()));

  size_t frames = 0, mostPerPoll = 0, mostBuffered = 0;
  bool lost = false;
  for (int i = 0; i < 5000 && !lost; ++i) {
    size_t thisPoll = 0;
    lost = !tcp.poll([&](std::vector<uint8_t> got) {
      EXPECT_EQ(got, frame);
      ++thisPoll;
      // Sampled inside the sink, while the poll is still working through what it read.
      mostBuffered = std::max(mostBuffered, tcp.bufferedBytes());
    });
    frames += thisPoll;
    mostPerPoll = std::max(mostPerPoll, thisPoll);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a frame's other work
  }
  EXPECT_TRUE(lost);  // the peer stayed far ahead
  EXPECT_FALSE(tcp.connected());
  EXPECT_GT(frames, 0u);  // frames were delivered as they came
  // At most 16384 / 1024 = 16 frames. A tail of up to 1023 bytes from the poll before adds none:
  // 1023 + 16384 = 17407 bytes still hold 16 whole frames.
  EXPECT_LE(mostPerPoll, limits.readPerPoll / frame.size());
  EXPECT_LE(mostBuffered, limits.readPerPoll + frame.size());
}

TEST(TcpTransport, FramesSplitAcrossReadsAndBrokenStreams) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> pieces;  // sent one after the other, a pause between
    size_t frames;
    bool lost;
  };
  // With the 4-byte header, a is 7 bytes long and b is a header alone. The three-piece case
  // therefore cuts a into 1, 3 and 3 bytes, once inside the header and once right after it.
  const std::vector<uint8_t> a = makeFrame(10, {1, 2, 3}), b = makeFrame(11, {});
  std::vector<uint8_t> both = a;
  both.insert(both.end(), b.begin(), b.end());
  const std::vector<Case> cases = {
      {"a frame in three pieces", {{a[0]}, {a[1], a[2], a[3]}, {a.begin() + 4, a.end()}}, 1, false},
      {"two frames in one read", {both}, 2, false},
      {"a length shorter than the header after a frame", {a, {3, 0, 0, 0}}, 1, true},
      {"a frame left unfinished", {{a.begin(), a.end() - 1}}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TalkingPeer peer([&](int client) {
      for (const auto& piece : c.pieces) {
        sendAll(client, piece);
        // The pause makes it likely that the pieces arrive in separate reads; TCP itself keeps no
        // borders between sends.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      while (!peer.stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    TcpTransport tcp;
    ASSERT_TRUE(tcp.connect("127.0.0.1", peer.port()));
    std::vector<std::vector<uint8_t>> got;
    bool lost = false;
    const auto sink = [&](std::vector<uint8_t> frame) { got.push_back(std::move(frame)); };
    pollUntil(tcp, sink, lost, [&] { return lost || got.size() >= c.frames; });
    // The first wait stops at the expected count, and at once where that count is 0. These further
    // 150 ms outlast the pauses between pieces and bring out a surplus frame or a late loss.
    pollUntil(tcp, sink, lost, [&] { return false; }, 150);  // wait out the pieces
    EXPECT_EQ(got.size(), c.frames);
    if (!got.empty()) {
      EXPECT_EQ(got[0], a);
    }
    EXPECT_EQ(lost, c.lost);
  }
}

// Closing from inside the sink is the client's own choice, so poll still returns true. The second
// frame, already waiting, must be discarded and not delivered.
TEST(TcpTransport, SinkThatClosesTheConnectionEndsThePoll) {
  const std::vector<uint8_t> a = makeFrame(10, {1});
  TalkingPeer peer([&](int client) {
    sendAll(client, a);
    sendAll(client, a);
    while (!peer.stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  TcpTransport tcp;
  ASSERT_TRUE(tcp.connect("127.0.0.1", peer.port()));
  // Gives both frames time to arrive, so that a single poll has the second one at hand when the
  // sink closes.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  int delivered = 0;
  EXPECT_TRUE(tcp.poll([&](std::vector<uint8_t>) {
    ++delivered;
    tcp.close();
  }));
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(tcp.bufferedBytes(), 0u);
}

// Frames are 512 bytes here, so the 8 KiB read limit allows 8192 / 512 = 16 of them in a host
// frame.
TEST(TcpTransport, FloodingPeerIsDroppedWithTheLostConnectionCallWhileTheHostRunsOn) {
  const std::vector<uint8_t> frame = makeFrame(700, std::vector<uint8_t>(508, 1));
  TalkingPeer peer([&](int client) {
    std::vector<uint8_t> burst;
    for (int i = 0; i < 128; ++i) burst.insert(burst.end(), frame.begin(), frame.end());
    while (!peer.stop && sendAll(client, burst)) {
    }
  });
  HeadlessHost::Options options;
  options.transport = HeadlessNetWorker::Transport::Tcp;
  options.tcpLimits.readPerPoll = 8 * 1024;
  options.tcpLimits.unreadLimit = 32 * 1024;
  HeadlessHost host(options);
  globals().clear();
  int handled = 0, disconnects = 0, ticks = 0;
  globals().define<void(int, const Message&)>("Flooded", [&](int, const Message&) { ++handled; });
  globals().define<void()>("NetManager_DisconnectFromServer", [&] { ++disconnects; });
  host.scheduler().schedule([&](float) { ++ticks; }, 0, false);
  host.net().RegisterMsgRawHandler(700, "Flooded");
  ASSERT_TRUE(host.net().Connect("127.0.0.1", peer.port()));
  int frames = 0;
  // The increment also runs after the frame that saw the disconnect, so frames equals the number
  // of host.frame calls made by the loop. The one extra call below explains the + 1 in the tick
  // check.
  for (; frames < 5000 && disconnects == 0; ++frames) {
    const int before = handled;
    host.frame(1.0f / 60);
    EXPECT_LE(handled - before, 16);  // a frame takes its share, not the flood
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(disconnects, 1);
  EXPECT_GT(handled, 0);
  EXPECT_FALSE(host.net().connected());
  host.frame(1.0f / 60);
  EXPECT_EQ(ticks, frames + 1);  // every frame ran its timers, flood or not
  // The defined functions capture this test's local counters by reference and must not outlive
  // them.
  globals().clear();
}

TEST(TcpTransport, TwoRequestsSentTogetherAreOwedTwoAnswers) {
  std::atomic<int> answers{0};
  const std::vector<uint8_t> answer = makeFrame(700, {1});
  TalkingPeer peer([&](int client) {
    for (int given = 0; !peer.stop;) {
      // The peer never reads the requests. It sends until given reaches the number the test has
      // released, so the test decides when each answer leaves.
      for (const int wanted = answers.load(); given < wanted; ++given) sendAll(client, answer);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  TcpTransport tcp;
  ASSERT_TRUE(tcp.connect("127.0.0.1", peer.port()));
  EXPECT_FALSE(tcp.awaitingReply());
  ASSERT_TRUE(tcp.send(makeFrame(701, {})));
  ASSERT_TRUE(tcp.send(makeFrame(702, {})));
  int frames = 0;
  bool lost = false;
  const auto count = [&](std::vector<uint8_t>) { ++frames; };
  answers = 1;
  ASSERT_TRUE(pollUntil(tcp, count, lost, [&] { return frames == 1; }));
  // One answer against two requests leaves one owed; a plain yes-or-no flag cleared by the first
  // answer would fail here.
  EXPECT_TRUE(tcp.awaitingReply()) << "the second answer is still owed";
  answers = 2;
  ASSERT_TRUE(pollUntil(tcp, count, lost, [&] { return frames == 2; }));
  EXPECT_FALSE(tcp.awaitingReply());
  EXPECT_FALSE(lost);
}

TEST(TcpTransport, PeerSilentForAWholeWaitIsNoLongerAwaited) {
  TalkingPeer peer([&](int) {
    while (!peer.stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  TcpTransport tcp;
  ASSERT_TRUE(tcp.connect("127.0.0.1", peer.port()));
  ASSERT_TRUE(tcp.send(makeFrame(5801, {})));
  EXPECT_TRUE(tcp.awaitingReply());
  // The wait runs out without an answer. That gives up the owed reply but keeps the connection, as
  // the last check shows.
  tcp.waitForReply(std::chrono::milliseconds(20));
  EXPECT_FALSE(tcp.awaitingReply()) << "an unanswered request must not hold every later frame back";
  ASSERT_TRUE(tcp.send(makeFrame(5801, {})));
  EXPECT_TRUE(tcp.awaitingReply()) << "the next request is awaited again";
  EXPECT_TRUE(tcp.connected());
}

// Nothing is owed here: what the peer pushes is seen by the watcher, after a reconnect too, and
// again after a poll read the socket dry.
TEST(TcpTransport, PushedFramesAreHandedOverAcrossReconnects) {
  const std::vector<uint8_t> pushed = makeFrame(700, {7});
  std::atomic<int> pushes{0};
  // Declared outside the loop so that the same transport lives through both connections, while
  // each round gets a new peer and port.
  TcpTransport tcp;
  int frames = 0;
  bool lost = false;
  const auto count = [&](std::vector<uint8_t> got) {
    EXPECT_EQ(got, pushed);
    ++frames;
  };
  for (int connection = 0; connection < 2; ++connection) {
    SCOPED_TRACE(connection);
    TalkingPeer peer([&](int client) {
      for (int given = 0; !peer.stop;) {
        for (const int wanted = pushes.load(); given < wanted; ++given) sendAll(client, pushed);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    ASSERT_TRUE(tcp.connect("127.0.0.1", peer.port()));
    frames = 0;
    pushes = 1;
    ASSERT_TRUE(pollUntil(tcp, count, lost, [&] { return frames == 1; }));
    // The condition is never met, so this polls for about 20 ms and leaves the socket empty before
    // the second push.
    pollUntil(tcp, count, lost, [] { return false; }, 20);  // read dry
    pushes = 2;
    ASSERT_TRUE(pollUntil(tcp, count, lost, [&] { return frames == 2; }));
    EXPECT_FALSE(lost);
    tcp.close();
    // The next peer counts from 0 again. Were pushes still 2, it would send two frames on
    // connecting, and the wait for exactly one could miss its moment.
    pushes = 0;
  }
}

// A client on the virtual clock waits for the answer, then runs one frame: that frame's poll
// hands the answer over, whether or not the watcher has seen the bytes yet.
TEST(TcpTransport, AnswerSeenByAWaitIsHandedOverByTheNextPoll) {
  const std::vector<uint8_t> answer = makeFrame(700, {1});
  TalkingPeer peer([&](int client) {
    std::vector<uint8_t> request(makeFrame(701, {}).size());
    for (int answered = 0; !peer.stop && answered < 50; ++answered) {
      // MSG_WAITALL collects one whole request before answering, so requests and answers stay
      // paired; a closed or failed connection ends the peer.
      if (::recv(client, request.data(), request.size(), MSG_WAITALL) <= 0) return;
      sendAll(client, answer);
    }
    while (!peer.stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  TcpTransport tcp;
  ASSERT_TRUE(tcp.connect("127.0.0.1", peer.port()));
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(tcp.send(makeFrame(701, {})));
    tcp.waitForReply(std::chrono::milliseconds(2000));
    int frames = 0;
    // A single poll, not pollUntil: the frame after the wait has to deliver the answer by itself.
    // Fifty rounds give the timing between watcher and poll many chances to differ.
    ASSERT_TRUE(tcp.poll([&](std::vector<uint8_t> got) {
      EXPECT_EQ(got, answer);
      ++frames;
    }));
    ASSERT_EQ(frames, 1);
    EXPECT_FALSE(tcp.awaitingReply());
  }
}
