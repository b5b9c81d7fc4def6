/*
 * Keeps the player's heroes in one list, filled by setHerosInfo and addHeroInfo and then changed
 * by update messages that arrive through onMessage, which sends Type 0 to removal and Type 1 to
 * change or append. The getters search the list from the front and give null or nullopt for a hero
 * not held. Names and titles come from the static records instead, so they do not depend on the
 * list. Pointers from the getters lead into the list, so they must not be kept across a change of
 * it.
 */
#include "src/ModelManager/HeroManager.h"

#include <algorithm>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Logic/AnalyticsManager.h"

CLIENT_MODULE(HeroManager, "src/ModelManager/HeroManager");

namespace {

// initialise() registers this name and defineGlobals() defines the function under it, so both must
// keep using the same string.
constexpr const char* kHandler = "HeroManager_NetCallback";

// Works in two steps: the record's field holds a text id, and the text table turns that id into
// the string.
std::optional<std::string> staticText(int heroId, const char* field) {
  StaticRecordPtr record = StaticDataManager::instance().getHeroInfo(heroId);
  if (!record) return std::nullopt;
  return MapResumeManager::instance().getContent(static_cast<int>(record->getInt(field)));
}

}  // namespace

HeroManager& HeroManager_getModule() {
  return ModuleTable::instance().access<HeroManager>("src/ModelManager/HeroManager");
}

bool HeroManager::initialise() {
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_UPDATE_HERO, kHandler);
  return true;
}

void HeroManager::defineGlobals() {
  globals().define<void(int, const Message&)>(kHandler, [](int msgId, const Message& message) {
    HeroManager_getModule().onMessage(msgId, message);
  });
}

// Appends without clearing or looking for duplicates: a second call with the same heroes leaves
// two records of each, and look-ups then find the older one.
void HeroManager::setHerosInfo(const MSG_RESP_PLAYER_DATA_HERO& info) {
  for (const auto& hero : info.HeroDB) {
    addHeroInfo(MSG_HERO_DB{.BaseID = hero.BaseID, .Lvl = hero.Lvl, .Advance = hero.Advance, .Star = hero.Star});
  }
}

void HeroManager::setSingleHeroInfo(const MSG_RESP_UPDATE_HERO& update) {
  if (update.Type != 1) return;
  const MSG_HERO_DB& hero = update.HeroDB;
  auto found = std::find_if(heroes_.begin(), heroes_.end(),
                            [&](const MSG_HERO_DB& held) { return held.BaseID == hero.BaseID; });
  if (found == heroes_.end()) {
    heroes_.push_back(hero);
  } else {
    // Compared before the overwrite, since afterwards both levels are equal. If only Star changes,
    // the record is replaced and nothing is reported; a newly appended hero skips this test and is
    // reported with its first level.
    const bool levelChanged = found->Lvl != hero.Lvl;
    *found = hero;
    if (!levelChanged) return;
  }
  AnalyticsManager_getModule().heroLvlChange(hero.BaseID, hero.Lvl);
}

void HeroManager::removeHeroInfo(const MSG_RESP_UPDATE_HERO& update) {
  if (update.Type != 0) return;
  auto found = std::find_if(heroes_.begin(), heroes_.end(),
                            [&](const MSG_HERO_DB& held) { return held.BaseID == update.HeroDB.BaseID; });
  // Erasing keeps the order of the others, so later positions move down by one: with three heroes
  // and the first removed, index 2 gives the former third.
  if (found != heroes_.end()) heroes_.erase(found);
}

const MSG_HERO_DB* HeroManager::getHeroInfo(int heroId) const {
  for (const MSG_HERO_DB& hero : heroes_) {
    if (hero.BaseID == heroId) return &hero;
  }
  return nullptr;
}

const MSG_HERO_DB* HeroManager::getHeroInfoByIndex(int index) const {
  // Checked before the subtraction, because index 0 would otherwise become a huge size_t. With
  // three heroes, 1 gives heroes_[0], while 0 and 4 give null.
  if (index < 1 || index > getOwnedHeroNums()) return nullptr;
  return &heroes_[static_cast<size_t>(index - 1)];
}

std::optional<int> HeroManager::getHeroLevel(int heroId) const {
  const MSG_HERO_DB* hero = getHeroInfo(heroId);
  return hero ? std::optional<int>(hero->Lvl) : std::nullopt;
}

std::optional<int> HeroManager::getHeroAdvancedLevel(int heroId) const {
  const MSG_HERO_DB* hero = getHeroInfo(heroId);
  return hero ? std::optional<int>(hero->Advance) : std::nullopt;
}

std::optional<int> HeroManager::getHeroStar(int heroId) const {
  const MSG_HERO_DB* hero = getHeroInfo(heroId);
  return hero ? std::optional<int>(hero->Star) : std::nullopt;
}

std::optional<std::string> HeroManager::getHeroName(int heroId) const { return staticText(heroId, "nameId"); }

std::optional<std::string> HeroManager::getHeroTitle(int heroId) const { return staticText(heroId, "titleId"); }

void HeroManager::onMessage(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_UPDATE_HERO) return;
  const auto* update = message.as<MSG_RESP_UPDATE_HERO>();
  if (!update) {
    GameHost::instance().cclog("HeroManager: a hero update that cannot be read");
    return;
  }
  // Both methods test Type again, so a direct call with the wrong type does nothing.
  switch (update->Type) {
    case 0: removeHeroInfo(*update); break;
    case 1: setSingleHeroInfo(*update); break;
    default: GameHost::instance().cclog("HeroManager: a hero update of unknown type " + std::to_string(update->Type));
  }
}
