/*
 * Builds a client that is logged in and ready to shop, and gives tests short ways to play the
 * server and read the shop panel. Test fixtures inherit from it and add their own tables and
 * texts. Replies take two roads: shop files are scripted on the HTTP host before the client asks
 * for them, while game messages are encoded and delivered through the network. The widget helpers
 * then look up paths in the shared harness h, which holds the host, the network and the player.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "msg/Replies.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Logic/DiamondsManager.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/UI/StoreMainPanel.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

// A logged-in client with payment on, at server time 1000, level 10, 50 diamonds. The shop file
// has a group for another country first and then the player's: products 1, 2 (hot, with a bonus
// and both platform prices), 3, and the month cards 7 and 8. Texts read "#<id>".
struct ShopClient {
  static constexpr const char* kShopUrl = "http://shop.test/shop.xml";
  static constexpr const char* kPayUrl = "https://pay.test/";
  static constexpr const char* kPanel = "StoreMainPanel";
  static constexpr const char* kList = "panelStore.panelGoodsInfo.listViewGoods";

  // Puts ownGroup inside the CN country, after a US group whose product 9 must stay out of the
  // player's list. The default may name kOwnGroup ahead of its declaration because default
  // arguments are looked up in the complete class.
  static std::string catalogue(const std::string& ownGroup = kOwnGroup) {
    return "<Shop><Country Name=\"US\">"
           "<P ID=\"9\" ProductID=\"us.9\" GG_ProductID=\"gg.us.9\" CurPrice=\"1\" Point=\"1\" "
           "GivingPoint=\"0\""
           " Name=\"Foreign\"/>"
           "</Country><Country Name=\"CN\">" +
           ownGroup + "</Country></Shop>";
  }
  static constexpr const char* kOwnGroup =
      "<P ID=\"1\" ProductID=\"ios.1\" GG_ProductID=\"gg.1\" CurPrice=\"6\" Point=\"60\" "
      "GivingPoint=\"0\""
      " Hot=\"0\" FirstChargeDouble=\"1\" Name=\"Pouch\" PngPath=\"pouch.png\"/>"
      "<P ID=\"2\" ProductID=\"ios.2\" GG_ProductID=\"gg.2\" AdCurPrice=\"A30\" "
      "IosCurPrice=\"I30\" CurPrice=\"30\""
      " Point=\"300\" GivingPoint=\"30\" Hot=\"1\" FirstChargeDouble=\"1\" Name=\"Sack\" "
      "PngPath=\"sack.png\"/>"
      "<P ID=\"3\" ProductID=\"ios.3\" GG_ProductID=\"gg.3\" AdCurPrice=\"A68\" CurPrice=\"68\" "
      "Point=\"680\""
      " GivingPoint=\"0\" FirstChargeDouble=\"1\" Name=\"Chest\" PngPath=\"../secret.png\"/>"
      "<P ID=\"7\" ProductID=\"ios.7\" GG_ProductID=\"gg.7\" CurPrice=\"25\" Point=\"250\" "
      "GivingPoint=\"0\""
      " Name=\"Month card\"/>"
      "<P ID=\"8\" ProductID=\"ios.8\" GG_ProductID=\"gg.8\" CurPrice=\"98\" Point=\"980\" "
      "GivingPoint=\"0\""
      " Name=\"Forever card\"/>";

  ShopClient() {
    ModuleTable::instance().load("src/Config");
    config().Shop_XML_URL = kShopUrl;
    config().isGamePay = true;
    config().PAY_URL = kPayUrl;
    h.host().player().serverTime = 1000;
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) {
      // This is 2^53 + 1, which a double would round to 9007199254740992, so an id that passed
      // through one would come out changed.
      data.UserID = 9007199254740993;  // past a double's whole numbers
      data.Lvl = 10;
      data.Credit = 50;
    });
    h.host().player().serverId = 12;
    h.host().platform().appChannel = "store";
    h.host().platform().platformType = 3;
    for (int id : {30134, 50343, 51168, 51169, 51170, 51179, 55106, 55213}) {
      h.host().texts().texts[id] = "#" + std::to_string(id);
    }
    diamonds();  // made at start-up: its answers are bound from then on
  }

  DiamondsManager& diamonds() { return DiamondsManager_getModule(); }
  StoreMainPanel& shop() { return StoreMainPanel_getModule(); }

  // The next fetch of the shop file gets this answer.
  void serveCatalogue(const std::string& xml) { h.host().http().script(kShopUrl, {200, xml}); }
  // The answer is scripted before the request goes out, and the frame afterwards gives the client
  // a turn to take it in.
  void loadCatalogue(const std::string& xml = catalogue()) {
    serveCatalogue(xml);
    diamonds().onHttpRequestShopXml(nullptr);
    h.frame();
  }
  // The shop on a tab, its shop file fetched again as every showing does.
  void open(int shopType, int preferred = 1, const std::string& xml = catalogue()) {
    serveCatalogue(xml);
    shop().openShop(shopType, preferred);
    h.frame();
  }

  // Encodes the reply to bytes first, so the client has to decode it as it would a message from
  // the server.
  template <class M>
  void answer(const M& reply) {
    h.net().deliver(encodedReply(reply).bytes);
  }
  // The refresh time lies past the server time of 1000 set above, and the default price of 20 is
  // the one the refresh button tests count on.
  void answerMystery(std::vector<Msg_MysteryShop_DB> entries, uint32_t refreshPrice = 20) {
    answer(Msg_Resp_Mysteryshop_Info{.RefreshTime = 5000,
                                     .RefreshTimes = 1,
                                     .NextRefreshPrice = refreshPrice,
                                     .MysteryDB = std::move(entries)});
  }

  // The index counts from 0: cellPath(1, "btnGoods") gives
  // panelStore.panelGoodsInfo.listViewGoods.cell[1].btnGoods.
  std::string cellPath(int index, const std::string& widget) const {
    return std::string(kList) + ".cell[" + std::to_string(index) + "]." + widget;
  }
  std::shared_ptr<HeadlessWidget> cellWidget(int index, const std::string& widget) {
    return h.widget(kPanel, cellPath(index, widget));
  }
  int cellCount() { return h.widget(kPanel, kList)->getCellNums(); }
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& t : h.host().toasts().toasts) texts.push_back(t.text);
    return texts;
  }

  // Members are initialised before the constructor body runs, so the body can already use h.
  Harness h{server_sends::playerFromServer()};
};
