// Feeds arbitrary bytes, framed as a message, to every response reader, every record reader and
// every decoder of the host's own records. A reader may report the message incomplete; it must
// never read out of bounds, loop without end or crash.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/headless/HeadlessHost.h"
#include "host/headless/HostRecordCodec.h"
#include "host/headless/WireBuffer.h"
#include "src/Msg/AllMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static HeadlessHost host;  // installs the host singletons once
  const std::vector<uint8_t> body(data, data + size);
  auto framed = [&body](uint16_t id) { return Message{id, makeFrame(id, body), {}}; };

  msg::forEach(msg::AllResponses{},
               [&]<class M>() { msg::read_buffer<M>(framed(msg::messageId<M>())); });
  msg::forEach(msg::AllRecords{}, [&]<class R>() { msg::read_record<R>(framed(0)); });
  for (const auto& [id, decoder] : hostRecordDecoders()) decoder(framed(id));
  return 0;
}
