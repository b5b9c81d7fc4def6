#pragma once

#include <vector>

#include "apps/headless-client/TourSteps.h"
#include "host/headless/HeadlessHost.h"

namespace tour {

// The shop's list of goods, and how many goods a tab of the shop lists: the shop file's recharge
// products while payment is on, the mystery shop's goods, or the static goods of the tab for
// every arena level or the player's.
inline constexpr const char* kShopGoodsList = "panelStore.panelGoodsInfo.listViewGoods";
int shopGoods(int shopType);
List goodsOf(int shopType);

}  // namespace tour

// The tour's purchases: a hero of the city's hero shop, and in the shop a good of the resources tab bought from its detail, the
// mystery shop's first entry bought once and the mystery shop refreshed for diamonds.
std::vector<ScreenTour::Stop> shopStops(HeadlessHost& host);
