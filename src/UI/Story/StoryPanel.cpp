/*
 * Paints one story record into the dialogue panel and turns a tap into a request for the next one.
 * StoryManager calls setStoryDialog, which resets the tap timers, fills and places the widgets and
 * shows the panel last. A tap goes back through touchCallback to StoryManager's nextStory, which
 * may call setStoryDialog again or hide the panel. The time that update adds up and the
 * touchReady_ flag decide whether that tap counts.
 */
#include "src/UI/Story/StoryPanel.h"

#include <algorithm>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NodeActions.h"
#include "host/StaticDataManager.h"
#include "host/Xml.h"
#include "src/AudioEngine.h"
#include "src/Enum.h"
#include "src/Tools.h"
#include "src/UI/Story/StoryManager.h"

namespace {
constexpr const char* kPath = "src/UI/Story/StoryPanel";
CLIENT_MODULE(StoryPanel, kPath);
}  // namespace

StoryPanel& StoryPanel_getModule() { return ModuleTable::instance().access<StoryPanel>(kPath); }

bool StoryPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("StoryPanel", false);
  if (!panel_) return false;
  panel_->showMask(false);
  panel_->setSwallowTouches(false);
  portrait_ = panel_->getQZChildByName("dialogPanel.storyIcon");
  name_ = panel_->getQZChildByName("dialogPanel.storyIcon.nameLabel");
  dialogBg_ = panel_->getQZChildByName("dialogPanel.storyIcon.dialogBg");
  dialogLayout_ = panel_->getQZChildByName("dialogPanel.storyIcon.dialogBg.dialogLayout");
  dialogText_ = panel_->getQZChildByName("dialogPanel.storyIcon.dialogBg.dialogLayout.dialogText");
  effectBack_ = panel_->getQZChildByName("nodeEffect");
  effectFront_ = panel_->getQZChildByName("nodeEffect2");
  dialogText_->setVisible(false);
  return true;
}

void StoryPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("StoryPanel_RefreshPanel", [] {});
  // Puts the dungeon id back to 0, so a later story needs its id set again.
  g.define<void()>("StoryPanel_RefreshByShowFalse",
                   [] { StoryManager_getModule().setStoryDungeonId(0); });
  g.define<void(float)>("StoryPanel_Update", [](float dt) { StoryPanel_getModule().update(dt); });
  g.define<void(WidgetRef, int)>("StoryPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    StoryPanel_getModule().touchCallback(widget, eventType);
  });
}

void StoryPanel::show(bool on) {
  panel_->setLocalZOrder(kZOrder);
  panel_->show(on);
}

void StoryPanel::close() { panel_->close(); }

bool StoryPanel::setStoryDialog(const std::string& storyId, int step) {
  if (storyId.empty() || storyId == "0" || step <= 0 || !panel_) {
    show(false);
    return false;
  }
  // Effects of the previous step hang under these two nodes and would stay on screen beneath the
  // new step's.
  effectBack_->removeAllChildren();
  effectFront_->removeAllChildren();
  m_CanResponseTime = 0;
  m_ResponseTime = 0;
  const StaticRecordPtr record =
      StaticDataManager::instance().getStoryInfo(storyId + "_" + std::to_string(step));
  if (!record) {
    show(false);
    return false;
  }

  // The record holds milliseconds: 1500 becomes 1.5 seconds. A negative value counts as 0, which
  // means no wait.
  m_CanResponseTime = static_cast<float>(std::max<long long>(0, record->getInt("responseTime"))) / 1000;
  name_->setText(record->getString("imageName"));
  const int imageId = static_cast<int>(record->getInt("imageId"));
  portrait_->loadTexture("ui/new_ui/story/storyImage_" + std::to_string(imageId) + ".png");
  const std::string content = record->getString("content");
  if (GameHost::instance().getLanguage() == E_Language_Per) {
    dialogText_->setText(content);
    dialogText_->setVisible(true);
  } else {
    Tools_getModule().createBMFString(content, dialogText_);
  }

  const int direction = record->getInt("dialogDir") == 0 ? 0 : 1;
  // The portrait stays put while the same image speaks from the same side. This must be worked out
  // before the last values are overwritten and before show(true) makes the panel visible.
  const bool slide = step == 1 || !panel_->isVisible() || imageId != lastImageId_ ||
                     direction != lastDirection_;
  lastImageId_ = imageId;
  lastDirection_ = direction;

  const float width = panel_->getContentSize().width;
  // With a width of 1000, direction 1 slides from 1502 to 1002, and direction 0 from -502 to -2.
  const Point rest = direction == 0 ? Point{-2, 0} : Point{width + 2, 0};
  const Point start = {direction == 0 ? rest.x - kSlideDistance : rest.x + kSlideDistance, 0};
  const float mirror = direction == 0 ? 1 : -1;
  // The text layout and the name sit inside the portrait, so their own -1 cancels the portrait's
  // -1 and the writing still reads normally.
  for (const WidgetRef& node : {portrait_, dialogLayout_, name_}) node->setScaleX(mirror);
  const Size icon = portrait_->getContentSize();
  const Size background = dialogBg_->getContentSize();
  // Widths of 300 and 400 give 350, which is raised to 380; 400 and 500 give 450, which is kept.
  dialogBg_->setPosition(std::max(kMinDialogX, icon.width / 2 + background.width / 2),
                         icon.height / 2 + background.height / 2);

  NodeActions& actions = NodeActions::instance();
  // A slide left over from the previous step would go on moving the portrait and would set
  // touchReady_ too early.
  actions.stopAllActions(portrait_);
  touchReady_ = true;
  if (slide) {
    touchReady_ = false;
    portrait_->setPosition(start.x, start.y);
    actions.runAction(portrait_, node_action::sequence({node_action::moveTo(kSlideSeconds, rest),
                                                        node_action::call([] {
                                                          StoryPanel_getModule().touchReady_ = true;
                                                        })}));
  } else {
    portrait_->setPosition(rest.x, rest.y);
  }

  const std::string sound = record->getString("soundId");
  if (!sound.empty()) AudioEngine_getModule().playEffect(sound);
  NativeTools& tools = NativeTools::instance();
  if (const std::string back = record->getString("effectXml"); !back.empty())
    tools.CreatePanelEffects(back, effectBack_);
  if (const std::string front = record->getString("effectXmlFront"); !front.empty())
    tools.CreatePanelEffects(front, effectFront_);
  show(true);
  return true;
}

void StoryPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended || widget->getName() != "dialogPanel") return;
  if (!touchReady_) return;
  // With 1.5 seconds required, a tap at 1.2 is ignored and one at 1.5 passes.
  if (m_CanResponseTime != 0 && m_CanResponseTime > m_ResponseTime) return;
  StoryManager_getModule().nextStory(E_StoryTriggerType_None);
}
