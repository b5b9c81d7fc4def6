#pragma once

#include <optional>
#include <string>
#include <vector>

// The game-server file: XML whose root element (of any name) has a child "Game" holding the
// server's switches, its game servers and its payment prefixes.
struct GameServerFile {
  struct GameServer {
    std::string IP;
    int Port{};
  };
  struct ChannelPay {
    std::string name;  // an app channel
    std::string on;
  };
  struct PayNew {
    std::string defaultPay;
    std::vector<ChannelPay> channels;  // in file order
  };

  bool isMaintain = true;  // only "0" in isMaintain opens the server
  std::string maintaim_msg;
  // Each switch is absent when its element is missing, so the setting stays as it was.
  std::optional<std::string> pay;
  std::optional<PayNew> pay_new;
  std::optional<std::string> gift_bag;
  std::optional<std::string> Anti_Addiction;
  // Only candidates whose addresses pass the checks of src/ServerAddress.h; the others are logged
  // and left out.
  std::vector<GameServer> Server;
  std::vector<std::string> pay_php_server;  // UrlPrefix values
};

// The file, or nothing when the body is not XML or has no "Game" element.
std::optional<GameServerFile> readGameServerFile(const std::string& body);

// The text the payment switch takes from the file: "pay" first, then "pay_new"'s default and
// the entry of `channel`, which win over it. Nothing when the file has neither.
std::optional<std::string> gamePaySwitch(const GameServerFile& file, const std::string& channel);
