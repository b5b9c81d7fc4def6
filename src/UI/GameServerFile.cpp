/*
 * Turns the XML text of the game-server file into a GameServerFile and works out the payment
 * switch for a channel. Only a missing Game element makes the whole read fail. Bad server or
 * payment entries are logged and dropped one by one, while absent optional settings stay empty so
 * that callers can tell them from blank ones.
 */
#include "src/UI/GameServerFile.h"

#include <algorithm>

#include "host/GameHost.h"
#include "host/Xml.h"
#include "src/ServerAddress.h"

namespace {

std::optional<std::string> textOf(const XmlElement& parent, const char* name) {
  const XmlElement element = parent.child(name);
  if (!element) return std::nullopt;
  return element.text();
}

template <class F>
void forEachChild(const XmlElement& parent, F&& visit) {
  for (XmlElement child = parent.firstChild(); child; child = child.nextSibling()) visit(child);
}

}  // namespace

std::optional<GameServerFile> readGameServerFile(const std::string& body) {
  const XmlElement game = NativeTools::instance().parseXml(body).child("Game");
  if (!game) return std::nullopt;
  GameServerFile file;
  // Only the exact text "0" means no maintenance. A missing element becomes "" and so counts as
  // maintenance, as does "false".
  file.isMaintain = textOf(game, "isMaintain").value_or("") != "0";
  file.maintaim_msg = textOf(game, "maintaim_msg").value_or("");
  file.pay = textOf(game, "pay");
  if (const XmlElement payNew = game.child("pay_new")) {
    GameServerFile::PayNew pay{payNew.attribute("default"), {}};
    forEachChild(payNew, [&](const XmlElement& entry) {
      pay.channels.push_back({entry.attribute("name"), entry.attribute("on")});
    });
    file.pay_new = std::move(pay);
  }
  file.gift_bag = textOf(game, "gift_bag");
  file.Anti_Addiction = textOf(game, "Anti_Addiction");
  GameHost& host = GameHost::instance();
  forEachChild(game.child("Server"), [&](const XmlElement& server) {
    const std::string ip = server.attribute("IP");
    const auto port = portNumber(server.attribute("Port"));
    if (!isHostAddress(ip) || !port) {
      host.cclog("game-server file: a game server without a host address and a numeric port is left out");
      // This return leaves only the lambda, so the loop goes on with the next server and the valid
      // ones keep their file order.
      return;
    }
    file.Server.push_back({ip, *port});
  });
  forEachChild(game.child("pay_php_server"), [&](const XmlElement& server) {
    const std::string prefix = server.attribute("UrlPrefix");
    if (!isWebAddress(prefix)) {
      host.cclog("game-server file: a payment prefix that is not an http or https address is left out");
      return;
    }
    file.pay_php_server.push_back(prefix);
  });
  return file;
}

// When pay_new is present it replaces pay entirely. With a default of "1" and channel "x" set to
// "0", "x" gets "0" and other channels get "1". If a channel is listed twice, the first entry
// counts. With neither element in the file the result is empty.
std::optional<std::string> gamePaySwitch(const GameServerFile& file, const std::string& channel) {
  std::optional<std::string> pay = file.pay;
  if (file.pay_new) {
    pay = file.pay_new->defaultPay;
    const auto& channels = file.pay_new->channels;
    const auto own = std::find_if(channels.begin(), channels.end(),
                                  [&](const GameServerFile::ChannelPay& c) { return c.name == channel; });
    if (own != channels.end()) pay = own->on;
  }
  return pay;
}
