/*
 * Decodes the card and hero answers into the records the host keeps. Each decoder gets past the
 * two header values with a Reader, reads its fields in wire order without testing each one, and
 * asks the Reader at the end whether the message held them all.
 */
#include "host/headless/HostStoreRecords.h"

#include "host/headless/WireBuffer.h"

namespace {

// A reader past the two header values of a response.
struct Reader {
  explicit Reader(const Message& message) : m(message) {
    in.reset();
    in.readUnsignedShort(m);
    in.readUnsignedShort(m);
  }
  // Call it after the last read: the check covers only what has been read by then, and bytes left
  // over go unnoticed.
  template <class Record>
  std::optional<Record> whole(Record record) const {
    if (in.isShort()) return std::nullopt;
    return record;
  }
  const Message& m;
  WireBuffer in;
};

// No count precedes the talent levels, so MAX_HERO_TALENT_NUM alone fixes where ReviveTime starts.
HostHeroRecord readHero(Reader& r) {
  HostHeroRecord hero;
  hero.ID = r.in.readUnsignedInt(r.m);
  hero.BaseID = r.in.readUnsignedShort(r.m);
  hero.Lvl = r.in.readUnsignedChar(r.m);
  hero.Advance = r.in.readUnsignedChar(r.m);
  hero.Star = r.in.readUnsignedChar(r.m);
  for (uint8_t& level : hero.TalentLvl) level = r.in.readUnsignedChar(r.m);
  hero.ReviveTime = r.in.readInt64(r.m);
  return hero;
}

}  // namespace

std::optional<HostCardUpdate> decodeCardUpdate(const Message& message) {
  Reader r(message);
  HostCardUpdate card;
  card.Type = r.in.readUnsignedChar(r.m);
  card.Lvl = r.in.readUnsignedChar(r.m);
  card.ID = r.in.readUnsignedShort(r.m);
  card.Num = r.in.readUnsignedInt(r.m);
  return r.whole(card);
}

std::optional<HostHeroAnswer> decodeHeroLevelUp(const Message& message) {
  Reader r(message);
  HostHeroAnswer answer;
  answer.Ret = r.in.readUnsignedChar(r.m);
  answer.HeroDB = readHero(r);
  answer.UpgradeHeroID = r.in.readUnsignedInt(r.m);
  answer.UpgradeEndTime = r.in.readInt64(r.m);
  return r.whole(answer);
}

// UpgradeHeroID and UpgradeEndTime are not read here and stay zero.
std::optional<HostHeroAnswer> decodeHeroTalent(const Message& message) {
  Reader r(message);
  HostHeroAnswer answer;
  answer.Ret = r.in.readUnsignedChar(r.m);
  answer.HeroDB = readHero(r);
  return r.whole(answer);
}

std::optional<uint16_t> decodeHeroIdAnswer(const Message& message) {
  Reader r(message);
  const uint16_t hero = r.in.readUnsignedShort(r.m);
  return r.whole(hero);
}
