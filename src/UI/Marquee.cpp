/*
 * Builds the notice strip with its text label and registers its handlers by name in the global
 * table. A notice given to Marquee_NetCallback goes through onNotice into the label, and the strip
 * is then shown; the other three handlers do nothing or only satisfy the name.
 */
#include "src/UI/Marquee.h"

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"

CLIENT_MODULE(Marquee, "src/UI/Marquee");

Marquee& Marquee_getModule() { return ModuleTable::instance().access<Marquee>("src/UI/Marquee"); }

void Marquee::defineGlobals() {
  panel_ = PanelsManager::instance().createPanel("Marquee", true);
  panel_->setSwallowTouches(false);
  panel_->showMask(false);
  label_ = PanelsManager::instance().createWidget(WidgetKind::Text, "MarqueeText");
  label_->setColor({255, 255, 255});
  label_->setOpacity(255);
  panel_->getQZChildByName("Marquee")->addChild(label_);

  auto& g = globals();
  g.define<void(int, const Message&)>("Marquee_NetCallback", [](int id, const Message& message) {
    Marquee_getModule().onNotice(id, message);
  });
  g.define<void()>("Marquee_RefreshPanel", [] {});
  g.define<void(WidgetRef, int)>("Marquee_TouchCallback", [](WidgetRef, int) {});
  g.define<void(float)>("Marquee_Update", [](float) {});
}

void Marquee::onNotice(int messageId, const Message& message) {
  // The id is checked before the record is read, so other messages change nothing.
  if (messageId != _MSG_RESP_SEND_NOTICE) return;
  const auto* notice = message.as<MSG_RESP_SEND_NOTICE>();
  if (notice == nullptr) {
    GameHost::instance().cclog("Marquee: notice without its record");
    return;
  }
  // The text is set before the strip is shown, so it never comes up with the previous notice.
  label_->setText(notice->Content);  // shown as plain text
  show(true);
}
