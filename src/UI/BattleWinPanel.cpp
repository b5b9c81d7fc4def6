/*
 * Binds the victory panel's widgets once, then fills them from the battle result that the caller
 * has stored in the module. The last experience and the reward record have to be set before the
 * refresh, because the refresh only reads them and asks for nothing itself. The player's level and
 * experience come live from the native player, and the experience a level needs comes from the
 * static data. The host reaches the module through the global functions defined here.
 */
#include "src/UI/BattleWinPanel.h"

#include <algorithm>
#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/Message.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "src/UI/BattleResultButtons.h"
#include "src/UI/IconManager.h"

CLIENT_MODULE(BattleWinPanel, "src/UI/BattleWinPanel");

BattleWinPanel& BattleWinPanel_getModule() {
  return ModuleTable::instance().access<BattleWinPanel>("src/UI/BattleWinPanel");
}

bool BattleWinPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BattleWinPanel", false);
  if (!panel_) return false;
  // The widgets are numbered from 1 and the table from 0, so itemButton_1 is rewardTable_[0]. They
  // start hidden until a refresh finds a reward for them.
  for (int n = 1; n <= kRewardButtons; ++n) {
    WidgetRef button = panel_->getQZChildByName("battleWinLayout.itemLayout.itemButton_" + std::to_string(n));
    button->setVisible(false);
    rewardTable_.push_back(button);
  }
  auto at = [this](const std::string& name) { return panel_->getQZChildByName("battleWinLayout.playExpLayout." + name); };
  expProgress_ = at("expLoadingBar");
  expLabel_ = at("labelExpNum");
  curLv_ = at("labelLVNum");
  addExp_ = at("labelEXPAddNum");
  return true;
}

void BattleWinPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("BattleWinPanel_RefreshPanel", [] { BattleWinPanel_getModule().refreshPanel(); });
  g.define<void(int)>("BattleWinPanel_SetLastBattleExp", [](int exp) { BattleWinPanel_getModule().setLastBattleExp(exp); });
  g.define<void(WidgetRef, int)>("BattleWinPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BattleWinPanel_getModule().onTouch(widget, eventType);
  });
  // These three names are defined with empty bodies, so a call by name finds a function and
  // changes nothing.
  g.define<void(int)>("BattleWinPanel_RefreshCell", [](int) {});
  g.define<void(float)>("BattleWinPanel_Update", [](float) {});
  g.define<void(int, const Message&)>("BattleWinPanel_NetCallback", [](int, const Message&) {});
}

void BattleWinPanel::refreshPanel() {
  NativePlayer& player = NativePlayer::instance();
  const int level = player.getPlayerLevel();
  const long long exp = player.getPlayerExp();
  curLv_->setText(std::to_string(level));
  // The gain is a plain difference: 1200 now with 1000 stored shows 200.
  addExp_->setText(std::to_string(exp - lastExp));
  StaticRecordPtr record = StaticDataManager::instance().getPlayerLvlUpInfo(level);
  const long long needed = record ? record->getInt("exp") : 0;
  if (!record) GameHost::instance().cclog("BattleWinPanel: no level record for level " + std::to_string(level));
  expLabel_->setText(std::to_string(exp) + "/" + std::to_string(needed));
  // The casts keep the fraction that integer division would drop: 150 of 600 gives 25. A missing
  // level record or a need of zero gives an empty bar instead of a division by zero.
  expProgress_->setPercent(needed > 0 ? static_cast<float>(exp) / static_cast<float>(needed) * 100 : 0);

  // Everything is hidden first, since an earlier battle may have filled more places than this one.
  for (const WidgetRef& button : rewardTable_) button->setVisible(false);
  // The panel has five places: further rewards are not shown.
  const size_t shown = std::min({static_cast<size_t>(rewardInfo.Len), rewardInfo.RewardInfo.size(), rewardTable_.size()});
  // The smallest of the three sizes bounds both index accesses: a Len of 3 with eight entries
  // shows three, a Len of 7 with seven entries shows five.
  for (size_t i = 0; i < shown; ++i) {
    const HostRewardRecord& reward = rewardInfo.RewardInfo[i];
    const WidgetRef& button = rewardTable_[i];
    if (auto path = IconManager_getModule().getIconPath(reward.Type, reward.BaseID, kIconSize)) {
      button->getChildByName("iconImage")->loadTexture(*path);
    }
    button->getChildByName("labelNum")->setText(std::to_string(reward.Num));
    button->setVisible(true);
  }
}

void BattleWinPanel::onTouch(const WidgetRef& widget, int eventType) {
  battleResultButton(widget, eventType, [] { BattleWinPanel_getModule().show(false); });
}
