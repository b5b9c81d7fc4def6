/*
 * Answers the statue requests from a small state: one unplaced statue with the time its build
 * ends, and three slots. A request is decoded in answer and handed to the method for its kind,
 * which checks the state, changes it if allowed and always sends one reply frame. Creating fills
 * unplaced_, placing moves it to a slot, and cancelling or recycling empties it. While unplaced_
 * is set, no other statue can be created.
 */
#include "apps/dev-server/StatueReplies.h"

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"

namespace {
constexpr uint8_t kDone = 0;
// In a reply with a position, success is the slot number instead of kDone, so this value has to
// lie outside the slots 0 to 3.
constexpr uint8_t kRefused = 255;  // the statue screens' "cannot be done"

std::string named(uint16_t statue) { return "statue " + std::to_string(statue); }
}  // namespace

StatueReplies::StatueReplies(StaticDataManager& statics, DevClock clock, DevLog log)
    : statics_(statics), clock_(std::move(clock)), log_(std::move(log)) {}

std::optional<std::vector<std::vector<uint8_t>>> StatueReplies::answer(const std::vector<uint8_t>& frame,
                                                                        std::string& name) {
  const uint16_t id = frameId(frame);
  // The empty list still counts as an answer, unlike nullopt. The lambda reads name when it is
  // called, so name must be set before.
  auto tooShort = [&] {
    log_("game: " + name + " too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return Replies{};
  };
  if (id == _MSG_REQUEST_STATUE_CREATE) {
    name = "MSG_REQUEST_STATUE_CREATE";
    const auto request = decodeStatueCreateRequest(frame);
    return request ? create(request->BaseID) : tooShort();
  }
  // The paid finish of a statue's build is the instant upgrade of its id.
  if (id == _MSG_REQUEST_BUILD_UPGRADE_IMM) {
    const auto building = decodeBuildingRequest(frame);
    // An upgrade of anything but the unplaced statue is left to others, with name untouched.
    if (unplaced_ == 0 || !building || *building != unplaced_) return std::nullopt;
    name = "MSG_REQUEST_BUILD_UPGRADE_IMM";
    return finish();
  }
  struct Request {
    uint16_t id;
    const char* name;
  };
  static constexpr Request kBySlot[] = {{_MSG_REQUEST_STATUE_CREATE_CANCEL, "MSG_REQUEST_STATUE_CREATE_CANCEL"},
                                        {_MSG_REQUEST_STATUE_PLACE, "MSG_REQUEST_STATUE_PLACE"},
                                        {_MSG_REQUEST_STATUE_PICKUP, "MSG_REQUEST_STATUE_PICKUP"}};
  for (const Request& r : kBySlot) {
    if (r.id != id) continue;
    name = r.name;
    const auto slot = decodeStatuePosRequest(frame);
    if (!slot) return tooShort();
    if (id == _MSG_REQUEST_STATUE_CREATE_CANCEL) return cancel();
    return id == _MSG_REQUEST_STATUE_PLACE ? place(*slot) : recycle(*slot);
  }
  return std::nullopt;
}

StatueReplies::Replies StatueReplies::create(uint16_t statue) {
  const StaticRecordPtr level = statics_.getBuildLvlInfo(statue, 1);
  StatueRetReply reply{.Ret = kRefused};
  if (unplaced_ != 0) {
    log_("game: " + named(unplaced_) + " is not placed yet, " + named(statue) + " refused");
  } else if (!level) {
    log_("game: " + named(statue) + " has no level record, refused");
  } else {
    unplaced_ = statue;
    // With the clock at 1000 and a time of 60, the build ends at 1060.
    builtAt_ = clock_() + level->getInt("time");
    log_("game: " + named(statue) + " created, built in " + std::to_string(level->getInt("time")) + " s");
    reply.Ret = kDone;
  }
  return {makeFrame(_MSG_RESP_STATUE_CREATE, encodeHostResponse(reply))};
}

StatueReplies::Replies StatueReplies::cancel() {
  StatueRetReply reply{.Ret = kRefused};
  // The end itself counts as built: for an end at 1060, a cancel at 1059 is granted and one at
  // 1060 is refused.
  if (unplaced_ != 0 && clock_() < builtAt_) {
    log_("game: the build of " + named(unplaced_) + " cancelled");
    unplaced_ = 0;
    reply.Ret = kDone;
  } else {
    log_("game: no statue is being built, cancel refused");
  }
  return {makeFrame(_MSG_RESP_STATUE_CREATE_CANCEL, encodeHostResponse(reply))};
}

StatueReplies::Replies StatueReplies::finish() {
  // The smaller value keeps the end of a build that is already over. Either way the end is no
  // longer in the future, so a later cancel is refused.
  builtAt_ = std::min(builtAt_, clock_());
  log_("game: the build of " + named(unplaced_) + " finished at once");
  return {makeFrame(_MSG_RESP_STATUE_CREATE_SPEEDUP, encodeHostResponse(StatueRetReply{.Ret = kDone}))};
}

// Slots count from 1 and the array from 0. The range is tested before slots_ is read, since slot 0
// or 4 would index outside it.
StatueReplies::Replies StatueReplies::place(uint8_t slot) {
  StatuePosReply reply{.Pos = kRefused};
  // A client on the virtual clock runs ahead of this one: the build's end is not waited for.
  if (unplaced_ == 0 || slot < 1 || slot > slots_.size() || slots_[slot - 1] != 0) {
    log_("game: no statue to place in slot " + std::to_string(slot) + ", refused");
  } else {
    slots_[slot - 1] = unplaced_;
    log_("game: " + named(unplaced_) + " placed in slot " + std::to_string(slot));
    unplaced_ = 0;
    reply.Pos = slot;
  }
  return {makeFrame(_MSG_RESP_STATUE_PLACE, encodeHostResponse(reply))};
}

StatueReplies::Replies StatueReplies::recycle(uint8_t slot) {
  StatuePosReply reply{.Pos = kRefused};
  // Slot 0 stands for the unplaced statue, 1 to 3 for the placed ones, and anything higher for
  // none. The pointer lets the same lines empty either place.
  uint16_t* statue = slot == 0 ? &unplaced_ : slot <= slots_.size() ? &slots_[slot - 1] : nullptr;
  if (statue == nullptr || *statue == 0) {
    log_("game: no statue in slot " + std::to_string(slot) + " to recycle, refused");
  } else {
    // Logged before the value is cleared, because the message needs the statue's number.
    log_("game: " + named(*statue) + " recycled from slot " + std::to_string(slot));
    *statue = 0;
    reply.Pos = slot;
  }
  return {makeFrame(_MSG_RESP_STATUE_PICKUP, encodeHostResponse(reply))};
}
