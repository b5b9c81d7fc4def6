// The cells of the chat screen, built in code: the plain chat line of every view and the four
// special cells (card aid, guild friendly battle, private friendly battle, building help), their
// refreshers and the touches on their buttons. User and battle ids are 64-bit, wider than a
// widget tag, so each cell's id is kept with the cell in the view's list, not in a tag.
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/BuildSpeedUpHelpManager.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/Logic/GuildAidManager.h"
#include "src/TextFormat.h"
#include "src/UI/ChangePlayerIcon/ChangeIconManager.h"
#include "src/UI/ChangePlayerIcon/ChangeIconPanel.h"
#include "src/UI/Chat/ChatNeighbours.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/PlayerOperationPanel.h"
#include "src/UI/SoldierInfoPanel.h"

namespace {

constexpr const char* kButtonCallback = "ChatPanel_ButtonCallback";
constexpr const char* kActionButtonImage = "res/ui/new_ui/button/btn_4.png";
// How far a finger may stray on either axis, measured from where it went down, before the touch
// stops counting as a tap.
constexpr float kTapSlop = 8;
constexpr float kPlainFontSize = 20;  // names, messages and time headers
constexpr float kPersianCaptionSize = 16;
// Bitmap fonts of the captions: titles, button labels and reasons; posts, ages and the
// owned-copies caption; numbers.
constexpr const char* kTitleFont = "res/ui/new_ui/font/gamefont_all.fnt";
constexpr const char* kDetailFont = "res/ui/new_ui/font/gamefont_new.fnt";
constexpr const char* kNumberFont = "res/ui/new_ui/font/gamefont_number.fnt";

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

int64_t ownUserId() { return NativePlayer::instance().getUserId(); }

// Id 0 stands for no user, so it does not count as own even while getUserId itself returns 0.
bool isOwn(int64_t userId) { return userId != 0 && userId == ownUserId(); }

bool persian() { return GameHost::instance().getLanguage() == E_Language_Per; }

bool isAllAscii(const std::string& s) {
  // The unsigned type matters: where char is signed, the bytes of a non-ASCII UTF-8 character are
  // negative and would never reach 0x80.
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

WidgetRef add(const WidgetRef& parent, WidgetKind kind, const std::string& name) {
  WidgetRef widget = PanelsManager::instance().createWidget(kind, name);
  parent->addChild(widget);
  return widget;
}

WidgetRef addImage(const WidgetRef& parent, const std::string& name, const std::string& image, float x, float y) {
  WidgetRef widget = add(parent, WidgetKind::ImageView, name);
  widget->loadTexture(image);
  widget->setPosition(x, y);
  return widget;
}

// A plain label (names, messages): shown as the text stands.
WidgetRef addText(const WidgetRef& parent, const std::string& name, const std::string& value, float x, float y,
                  float fontSize = kPlainFontSize) {
  WidgetRef label = add(parent, WidgetKind::Text, name);
  label->setFontSize(fontSize);
  label->setText(value);
  label->setPosition(x, y);
  return label;
}

// Captions, posts, ages and numbers use bitmap fonts, which have no Persian glyphs.
WidgetRef addCaption(const WidgetRef& parent, const std::string& name, const char* font, const std::string& value,
                     float x, float y) {
  WidgetRef label;
  if (persian()) {
    label = add(parent, WidgetKind::Text, name);
    label->setFontSize(kPersianCaptionSize);
  } else {
    label = add(parent, WidgetKind::TextBMFont, name);
    label->setFntFile(font);
  }
  label->setText(value);
  label->setPosition(x, y);
  return label;
}

WidgetRef addButton(const WidgetRef& parent, const std::string& name, float x, float y) {
  WidgetRef button = add(parent, WidgetKind::Button, name);
  button->setPosition(x, y);
  button->registerTouchCallback(kButtonCallback);
  return button;
}

// The caption is a child of the button, so hiding the button hides its label too.
WidgetRef addActionButton(const WidgetRef& parent, const std::string& name, int labelId, float x, float y) {
  WidgetRef button = addButton(parent, name, x, y);
  button->loadTextureNormal(kActionButtonImage);
  button->loadTexturePressed(kActionButtonImage);
  addCaption(button, "label", kTitleFont, text(labelId), 0, 0);
  return button;
}

// Sets look and touch together, so that a dimmed button cannot be pressed and a bright one can.
void setUsable(const WidgetRef& button, bool usable) {
  button->setBright(usable);
  button->setTouchEnabled(usable);
  button->setEnabled(usable);
}

// A progress bar with its "received/needed" label.
void drawProgress(const WidgetRef& bar, const WidgetRef& label, int received, int needed) {
  // 3 received of 10 gives 30 percent. A need of 0 gives an empty bar instead of a division by
  // zero.
  bar->setPercent(needed > 0 ? static_cast<float>(received) * 100 / static_cast<float>(needed) : 0);
  label->setText(std::to_string(received) + "/" + std::to_string(needed));
}

// Builds the bar with an empty label; the caller fills both through drawProgress. They are found
// again by the names given here, the bar and label as children of the frame, so a renamed widget
// must be renamed in the refreshers too.
void addProgress(const WidgetRef& parent, const std::string& frame, const std::string& bar, const std::string& label,
                 float x, float y) {
  WidgetRef background = addImage(parent, frame, "res/ui/new_ui/frame/progressBG_SendCard.png", x, y);
  add(background, WidgetKind::LoadingBar, bar)->loadTexture("res/ui/new_ui/frame/progress_SendCard.png");
  addCaption(background, label, kNumberFont, "", 0, 0);
}

// The invitation's message in its frame, and the inviter's medals.
void addInvitationBody(const WidgetRef& bg, const FriendshipBattleManager::BattleData& battle, float boxWidth,
                       float boxHeight) {
  WidgetRef frame = addImage(bg, "talkFrame", "res/ui/new_ui/frame/9_common_frame_blake.png", 20, 40);
  frame->setContentSize({boxWidth, boxHeight});
  // The text box leaves a margin of 6 on each side of the frame: a box of 372 by 60 holds text of
  // 360 by 48.
  addText(frame, "talkLabel", battle.Talk, 6, 6)->setContentSize({boxWidth - 12, boxHeight - 12});
  WidgetRef bar = addImage(bg, "medalBar", "res/ui/new_ui/interface/bar_bg1.png", 20, 8);
  addImage(bar, "honorIcon", "res/ui/new_ui/interface/honor.png", 0, 0);
  addCaption(bar, "medalLabel", kNumberFont, std::to_string(battle.SrcMedal), 30, 0);
}

// Works for the special cells, whose builders all add a "bgImage" child straight to the cell.
// Plain chat cells have none.
WidgetRef bgOf(const WidgetRef& cell) { return cell->getChildByName("bgImage"); }
// Only the card aid cell has this layer, so callers check the cell's kind first.
WidgetRef cardLayerOf(const WidgetRef& cell) { return bgOf(cell)->getChildByName("cardInfoLayer"); }

// Why the player may not give to this card request now, or none when he may.
std::optional<std::string> sendCardRefusal(const Msg_Guild_Req_aid& aid, int held, int64_t coolDown) {
  const GuildAidManager& aidModel = GuildAidManager_getModule();
  if (aidModel.getGuildGivingAllNum() >= aidModel.getSendCardMaxNum()) return text(55206);
  if (coolDown > 0) return text(51126) + CommonUITool_getModule().getSubTimeShow(coolDown);
  // The request as a whole is filled: 10 copies received of 10 asked for refuses an 11th.
  if (aid.ProNum >= aid.CardNum) return text(51124);
  // This limit counts what was given to this one request and depends on the card's quality, unlike
  // the total tested first.
  if (aid.AidNum >= aidModel.getSendGivingMaxNum(chatCardQuality(aid.CardType, aid.CardBaseID))) return text(51122);
  if (held <= 0) return text(51123);
  return std::nullopt;
}

// The device's time of day, as the time header shows it.
std::string localTimeOfDay() {
  const std::time_t t = std::time(nullptr);
  std::tm parts{};
  // localtime_r writes into the local struct instead of the shared buffer that localtime returns.
  localtime_r(&t, &parts);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
  return buffer;
}

}  // namespace

// Reads the cell's width to place the label at its middle, so it must run after beginCell. The
// label sits 20 below the top, in the strip that the builders reserve by adding kHeaderHeight to
// the cell's height.
void ChatPanel::addHeaderLabel(const WidgetRef& cell, float height) {
  addText(cell, "timeHeader", localTimeOfDay(), cell->getContentSize().width / 2, height - 20);
}

// The cell's height depends on the wrapped text, so the text widget is made and measured first,
// without a parent, and only then is the cell begun and the text put in its bubble. Positions are
// reckoned from the bottom; those near the top subtract d, so a time header moves nothing below
// it.
void ChatPanel::createChatCell(const ChatInfo& info) {
  const int tab = info.Type;
  // Without a guild there is no guild chat to show, and returning before takeHeader leaves the
  // header state untouched.
  if (tab == E_ChatType_Gulid && chatGuildSelfId() == 0) return addEmptyCell(tab);
  const bool privateView = tab == E_ChatType_Private;
  const bool own = isOwn(info.SrcUserId);
  // The id passed is the other party's: the receiver of an own line, the sender of any other. Both
  // directions of a private conversation thus count under the same user.
  const float d = takeHeader(tab, own ? info.DesUserId : info.SrcUserId, false) ? kHeaderHeight : 0;
  const float wrap = privateView ? 180 : 300;

  // The label's one-line size gives the number of lines at the wrap width.
  WidgetRef body = PanelsManager::instance().createWidget(WidgetKind::Text, "chatText");
  body->disableOutline();
  body->setFontSize(kPlainFontSize);
  body->setText(info.Chat);  // plain text: markup and format characters stay as typed
  body->setContentSize({wrap, 500});
  const Size line = body->getTextSize();
  // With a wrap of 300, a one-line width of 750 gives 2.5, so 3 lines; at a line height of 24 the
  // text is 72 high and the cell 132 without a header. A width of 0 gives no lines and a height of
  // 60.
  const float lines = std::ceil(line.width / wrap);
  const float textHeight = lines * line.height;
  // The 60 holds what lies around the text: the bubble starts at 13 and is 10 higher than the
  // text, so it ends at textHeight + 23, and the name stands above it at textHeight + 40.
  const float h = textHeight + 60 + d;
  body->setContentSize({wrap, textHeight});

  WidgetRef cell = beginCell(tab, "chatCell", h);
  WidgetRef cellButton = addButton(cell, "cellBtn", 0, 0);
  // The button spans the whole cell except the header strip, so a tap on the time does not open
  // the player menu.
  cellButton->setContentSize({cell->getContentSize().width, h - d});
  if (d > 0) addHeaderLabel(cell, h);

  // Short lines shrink the bubble and long ones stop at the wrap width: 120 gives 130, and 750 at
  // a wrap of 300 gives 310.
  const float bubbleWidth = std::min(line.width, wrap) + 10;
  WidgetRef bubble = addImage(cell, "ChatBg", "res/common/ChatBg.png", 0, 13);
  bubble->setContentSize({bubbleWidth, textHeight + 10});
  bubble->addChild(body);
  // The text box is always wrap wide, even in a narrow bubble, so its right edge is what gets
  // aligned. For a bubble of 130 and a wrap of 300, x is 130 - 5 - 300 = -175 and the box ends at
  // 125, 5 inside the bubble. Pure ASCII text stays on the left in Persian as well.
  if (persian() && !isAllAscii(info.Chat)) body->setPosition(bubbleWidth - 5 - wrap, 5);  // right-aligned
  else body->setPosition(5, 5);
  WidgetRef arrow = addImage(bubble, "ChatArrow", "res/common/ChatArrow.png", 0, textHeight - 15);

  const float portraitY = h - 40 - d;
  WidgetRef frame = addImage(cell, "chatIconBg", "res/icon/portraits/chatIconBg.png", 8, portraitY);
  frame->setContentSize({60, 60});
  WidgetRef portrait = addImage(cell, "chatIcon", ChangeIconManager::iconImage(info.IconIdx), 12, portraitY);
  portrait->setContentSize({52, 52});
  WidgetRef name = addText(cell, "nameLabel", info.SrcName, 80, h - 20 - d, 24);
  if (!own) {
    bubble->setPosition(80, 13);
    name->setColor({255, 255, 153});
  } else {
    // The own side: bubble's bottom-right corner at 390 (270 in the private view), the pointer
    // turned about its corner to point out of the bubble's right edge.
    const float right = privateView ? 270 : 390;
    // The right edge is fixed and the bubble grows to the left: a width of 130 starts at 260, or
    // at 140 in the private view.
    bubble->setPosition(right - bubbleWidth, 13);
    arrow->setPosition(bubbleWidth, textHeight + 6);
    arrow->setScaleX(-1);
    arrow->setScaleY(-1);
    frame->setPosition(privateView ? 283 : 403, portraitY);
    portrait->setPosition(privateView ? 287 : 407, portraitY);
    name->setText(text(55205));
    name->setPosition(privateView ? 268 : 388, h - 20 - d);
    name->setColor({149, 240, 70});
    // An invisible touch area of the portrait's size and place. It exists on own lines only, and
    // onCellButton opens the portrait picker for it.
    WidgetRef iconButton = addButton(cell, "iconBtn", privateView ? 287 : 407, portraitY);
    iconButton->setContentSize({52, 52});
  }
  // The sender's id is kept as the cell's owner; onCellButton needs it to open the menu for that
  // player.
  endCell(tab, cell, h, CellKind::Chat, info.SrcUserId);
}

// Fills in everything about a request that can change: the post, age, copies held, progress and
// button. Both the builder and refreshSendCardCell call it, so a new cell and a refreshed one look
// alike. It finds widgets by name, so all of them must have been added before.
void ChatPanel::drawSendCardState(const WidgetRef& cell, const Msg_Guild_Req_aid& aid) {
  const WidgetRef bg = bgOf(cell);
  bg->getChildByName("postLabel")->setText(CommonUITool_getModule().getGuildPostResume(aid.Post));
  const int64_t age = NativePlayer::instance().getServerTime() - aid.ReqTime;
  // Under a minute, or when the request time lies ahead of the server time, a fixed text is shown.
  // Otherwise the age is cut to whole minutes by integer division: 150 becomes 120.
  bg->getChildByName("timeLabel")
      ->setText(age < 60 ? text(55137) : CommonUITool_getModule().getSubTimeShow(age / 60 * 60) + text(50302));
  const WidgetRef layer = cardLayerOf(cell);
  const auto [held, needed] = chatCardLevelUpNeed(aid.CardType, aid.CardBaseID);
  const WidgetRef heldLabel = layer->getChildByName("cardOwnNumLabel");
  heldLabel->setText(std::to_string(held));
  // The needed copies read on from the held ones, as one number pair.
  const WidgetRef neededLabel = layer->getChildByName("cardNeedNumLabel");
  neededLabel->setText("/" + std::to_string(needed));
  // Must follow the held label's setText, because its width changes with its digits, as from 9 to
  // 10.
  neededLabel->setPosition(heldLabel->getPositionX() + heldLabel->getContentSize().width, heldLabel->getPositionY());
  const WidgetRef progress = layer->getChildByName("recievePrgBgImage");
  drawProgress(progress->getChildByName("recievePrg"), progress->getChildByName("recieveNumLabel"), aid.ProNum,
               aid.CardNum);
  setSendCardButton(cell, aid, held, GuildAidManager_getModule().surplusGivingCoolTime());
}

// Kept apart from drawSendCardState so that refreshAidCDTime can update the button and its reason
// without redrawing the rest of the cell.
void ChatPanel::setSendCardButton(const WidgetRef& cell, const Msg_Guild_Req_aid& aid, int held, int64_t coolDown) {
  const WidgetRef layer = cardLayerOf(cell);
  const WidgetRef button = layer->getChildByName("sendCardBtn");
  const WidgetRef reason = layer->getChildByName("cdTipLabel");
  // Nobody gives to his own request, so neither the button nor a reason is shown.
  if (isOwn(aid.ReqUserID)) {
    button->setVisible(false);
    reason->setVisible(false);
    return;
  }
  button->setVisible(true);
  const auto refusal = sendCardRefusal(aid, held, coolDown);
  setUsable(button, !refusal);
  // The reason shows exactly while the button is dimmed, and a stale text from an earlier refusal
  // is hidden, not cleared.
  reason->setVisible(refusal.has_value());
  if (refusal) reason->setText(*refusal);
}

void ChatPanel::createSendCardCell(const ChatInfo& info) {
  // Requests are looked up by the asking user, not by a request id. The lookup comes before
  // takeHeader, so a line whose request is gone gets an empty cell without using up a time header.
  const auto aid = GuildAidManager_getModule().getUserGuildAidInfo(info.SrcUserId);
  if (!aid) return addEmptyCell(E_ChatType_Gulid);
  const float d = takeHeader(E_ChatType_Gulid, 0, true) ? kHeaderHeight : 0;
  const float h = 189 + d;
  WidgetRef cell = beginCell(E_ChatType_Gulid, "sendCardCell", h);
  if (d > 0) addHeaderLabel(cell, h);
  addImage(cell, "lineImage", "res/ui/new_ui/frame/frame_xian.png", 0, 0)->setScale(0.5f);
  WidgetRef bg = addImage(cell, "bgImage", "res/ui/new_ui/frame/frame_sendCardBG.png", 4, 6);
  bg->setContentSize({462, 178});
  addText(bg, "nameLabel", aid->ReqName, 20, 155);
  addCaption(bg, "captionLabel", kTitleFont, text(50399), 180, 155);
  addCaption(bg, "postLabel", kDetailFont, "", 20, 130);
  addCaption(bg, "timeLabel", kDetailFont, "", 380, 155);
  WidgetRef layer = add(bg, WidgetKind::Node, "cardInfoLayer");
  WidgetRef cardButton = addButton(layer, "cardButton", 20, 20);
  cardButton->setScale(0.74f);
  // Packs both values into one number: type 2 with base id 15 gives 2015. This is unambiguous only
  // while base ids stay below 1000. onCellButton does not unpack it; it takes the card from the
  // request.
  cardButton->setTag(aid->CardType * 1000 + aid->CardBaseID);
  add(cardButton, WidgetKind::ImageView, "iconCard");
  add(cardButton, WidgetKind::ImageView, "frameBtnBG");
  chatPaintCard(aid->CardType, aid->CardBaseID, cardButton);
  addCaption(layer, "ownCaptionLabel", kDetailFont, text(50401), 130, 100);
  addCaption(layer, "cardOwnNumLabel", kNumberFont, "", 230, 100);
  addCaption(layer, "cardNeedNumLabel", kNumberFont, "", 250, 100);
  addCaption(layer, "hintLabel", kTitleFont, text(50402), 130, 70);
  addProgress(layer, "recievePrgBgImage", "recievePrg", "recieveNumLabel", 130, 40);
  addActionButton(layer, "sendCardBtn", 50400, 380, 40);
  addCaption(layer, "cdTipLabel", kTitleFont, "", 330, 10);
  // Comes after the last child is added, since it fills the labels left empty above and looks each
  // one up by name.
  drawSendCardState(cell, *aid);
  endCell(E_ChatType_Gulid, cell, h, CellKind::SendCard, info.SrcUserId);
}

void ChatPanel::createGuildBattleCell(const ChatInfo& info) {
  // Battles are found by SubId, and the same id is handed to endCell, so a tap on the cell leads
  // back to this invitation and not to another one from the same player.
  const auto battle = FriendshipBattleManager_getModule().getFriendshipBattleData(info.SubId);
  if (!battle) return addEmptyCell(E_ChatType_Gulid);
  const float d = takeHeader(E_ChatType_Gulid, 0, true) ? kHeaderHeight : 0;
  const float h = 170 + d;
  WidgetRef cell = beginCell(E_ChatType_Gulid, "battleCell", h);
  if (d > 0) addHeaderLabel(cell, h);
  addImage(cell, "lineImage", "res/ui/new_ui/frame/frame_xian.png", 0, 0)->setScale(0.5f);
  WidgetRef bg = addImage(cell, "bgImage", "res/ui/new_ui/frame/frame_guildBattle.png", 4, 6);
  bg->setContentSize({455, 162});
  addText(bg, "nameLabel", battle->SrcName, 20, 140);
  addCaption(bg, "captionLabel", kTitleFont, text(50659), 180, 140);
  addCaption(bg, "postLabel", kDetailFont, CommonUITool_getModule().getGuildPostResume(battle->SrcPost), 20, 115);
  addInvitationBody(bg, *battle, 372, 60);
  addActionButton(bg, "friendshipBattleBtn", 50656, 380, 20);
  endCell(E_ChatType_Gulid, cell, h, CellKind::GuildBattle, info.SubId);
}

void ChatPanel::createPrivacyBattleCell(const ChatInfo& info) {
  const auto battle = FriendshipBattleManager_getModule().getFriendshipBattleData(info.SubId);
  // As in the guild cells, a vanished invitation ends here, before takeHeader and beginCell have
  // changed anything.
  if (!battle) return addEmptyCell(E_ChatType_Private);
  const float d = takeHeader(E_ChatType_Private, info.SrcUserId, true) ? kHeaderHeight : 0;
  const float h = 196 + d;
  WidgetRef cell = beginCell(E_ChatType_Private, "friendBattleCell", h);
  if (d > 0) addHeaderLabel(cell, h);
  addImage(cell, "lineImage", "res/ui/new_ui/frame/frame_xian.png", 0, 0)->setScale(0.5f);
  WidgetRef bg = addImage(cell, "bgImage", "res/ui/new_ui/frame/frame_guildBattle.png", 2, 6);
  bg->setContentSize({346, 143});
  addText(bg, "nameLabel", battle->SrcName, 20, 120);
  WidgetRef badge = addImage(bg, "privateBadge", "res/ui/new_ui/button/btn_7.png", 200, 120);
  addCaption(badge, "badgeLabel", kTitleFont, text(50630), 0, 0);
  addCaption(bg, "captionLabel", kTitleFont, text(50659), 20, 95);
  addInvitationBody(bg, *battle, 300, 40);
  addActionButton(bg, "friendshipBattleBtn", 50656, 270, 10);
  // The owner id of a battle cell is the battle's id, not a user's, so it must not be compared
  // with the player's own id.
  endCell(E_ChatType_Private, cell, h, CellKind::PrivacyBattle, info.SubId);
}

void ChatPanel::createBuildAidCell(const ChatInfo& info) {
  // Like a card request, a building request is found by the user who asked, and that user's id
  // becomes the cell's owner.
  const auto help = BuildSpeedUpHelpManager_getModule().getBuildSpeedUpHelpInfo(info.SrcUserId);
  if (!help) return addEmptyCell(E_ChatType_Gulid);
  const float d = takeHeader(E_ChatType_Gulid, 0, true) ? kHeaderHeight : 0;
  const float h = 170 + d;
  WidgetRef cell = beginCell(E_ChatType_Gulid, "helpCell", h);
  if (d > 0) addHeaderLabel(cell, h);
  addImage(cell, "lineImage", "res/ui/new_ui/frame/frame_xian.png", 0, 0)->setScale(0.5f);
  WidgetRef bg = addImage(cell, "bgImage", "res/ui/new_ui/frame/frame_guildBattle.png", 4, 6);
  bg->setContentSize({455, 162});
  addText(bg, "nameLabel", help->ReqName, 20, 140);
  addCaption(bg, "buildingLabel", kTitleFont,
             formatText(text(50665), BuildManager::instance().getBuildingName(help->BuildBaseID)), 20, 110);
  addCaption(bg, "helpCaptionLabel", kTitleFont, text(50666), 20, 80);
  addProgress(bg, "helpPrgBgImage", "helpPrg", "helpNumLabel", 120, 80);
  addCaption(bg, "speedUpLabel", kTitleFont, formatText(text(50667), help->SpeedUpTime), 20, 50);
  WidgetRef button = addActionButton(bg, "helpBtn", 50664, 380, 20);
  if (isOwn(help->ReqUserID)) button->setVisible(false);
  else setUsable(button, help->AidNum < 1);
  const WidgetRef progress = bg->getChildByName("helpPrgBgImage");
  drawProgress(progress->getChildByName("helpPrg"), progress->getChildByName("helpNumLabel"), help->ProNum,
               help->MaxNum);
  endCell(E_ChatType_Gulid, cell, h, CellKind::BuildAid, info.SrcUserId);
}

// Redraws each card cell from the manager's present data. A cell whose request is gone is left as
// it was last drawn.
void ChatPanel::refreshSendCardCell() {
  const GuildAidManager& aidModel = GuildAidManager_getModule();
  for (const Cell& cell : view(E_ChatType_Gulid).cells) {
    if (cell.kind != CellKind::SendCard) continue;
    if (auto aid = aidModel.getUserGuildAidInfo(cell.ownerId)) drawSendCardState(cell.node, *aid);
  }
}

void ChatPanel::refreshAidCDTime() {
  const GuildAidManager& aidModel = GuildAidManager_getModule();
  // Read once, so all cells of this pass show the same remaining time.
  const int64_t coolDown = aidModel.surplusGivingCoolTime();
  for (const Cell& cell : view(E_ChatType_Gulid).cells) {
    // Own requests have no button to update.
    if (cell.kind != CellKind::SendCard || isOwn(cell.ownerId)) continue;
    const auto aid = aidModel.getUserGuildAidInfo(cell.ownerId);
    if (!aid) continue;
    // The copies held are looked up afresh, because the player may have gained or spent some since
    // the cell was drawn, and that can change the refusal.
    setSendCardButton(cell.node, *aid, chatCardLevelUpNeed(aid->CardType, aid->CardBaseID).first, coolDown);
  }
}

// Updates the first building cell of this user and stops, so later cells of the same user would
// keep their old state. If the request is gone, the cell is left alone.
void ChatPanel::refreshBuildAidCell(int64_t userId) {
  for (const Cell& cell : view(E_ChatType_Gulid).cells) {
    if (cell.kind != CellKind::BuildAid || cell.ownerId != userId) continue;
    const auto help = BuildSpeedUpHelpManager_getModule().getBuildSpeedUpHelpInfo(userId);
    if (!help) return;
    const WidgetRef bg = bgOf(cell.node);
    // Once helped, the button stays dimmed.
    if (help->AidNum >= 1) setUsable(bg->getChildByName("helpBtn"), false);
    const WidgetRef progress = bg->getChildByName("helpPrgBgImage");
    drawProgress(progress->getChildByName("helpPrg"), progress->getChildByName("helpNumLabel"), help->ProNum,
                 help->MaxNum);
    return;
  }
}

// Climbs from the widget through its parents until one of them is a cell's node: from sendCardBtn
// by way of cardInfoLayer and bgImage to the cell. Gives null when no ancestor is a listed cell,
// as after the cell was removed. The pointer leads into the view's own list and must not be kept
// once that list changes.
const ChatPanel::Cell* ChatPanel::cellOf(const WidgetRef& widget) const {
  for (WidgetRef node = widget; node; node = node->getParent()) {
    for (const View& v : views_) {
      for (const Cell& cell : v.cells) {
        if (cell.node == node) return &cell;
      }
    }
  }
  return nullptr;
}

// Tells taps from drags, so that scrolling the list by a button does not press it. The start point
// and the flag are members shared by all cell buttons and are set anew by each began event.
void ChatPanel::onCellButton(const WidgetRef& button, int eventType, float x, float y) {
  if (eventType == TouchEventType::began) {
    touchStartX_ = x;
    touchStartY_ = y;
    touchIsTap_ = true;
    return;
  }
  if (eventType == TouchEventType::moved) {
    // The flag is not set again during the touch: a finger that moves 9 away and comes back is
    // still no tap.
    if (std::fabs(x - touchStartX_) > kTapSlop || std::fabs(y - touchStartY_) > kTapSlop) touchIsTap_ = false;
    return;
  }
  if (eventType != TouchEventType::ended || !touchIsTap_) return;
  const Cell* cell = cellOf(button);
  if (cell == nullptr) return;
  const std::string name = button->getName();
  if (name == "sendCardBtn" || name == "cardButton") {
    // Looked up again at the tap instead of being kept from the painting, since the request may
    // have been filled or withdrawn in between. Without it nothing is sent.
    const auto aid = GuildAidManager_getModule().getUserGuildAidInfo(cell->ownerId);
    if (!aid) return;
    if (name == "sendCardBtn") {
      GuildAidManager_getModule().requestGuildGiving(aid->ReqUserID, aid->CardType, aid->CardBaseID, 1);
    } else {
      SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
      detail.setCardTypeAndId(aid->CardType, aid->CardBaseID);
      detail.showSoldierVideoInfo(1);
    }
  } else if (name == "friendshipBattleBtn") {
    FriendshipBattleManager& battles = FriendshipBattleManager_getModule();
    // Here the owner id is the battle id that the battle builders passed to endCell.
    if (const auto battle = battles.getFriendshipBattleData(cell->ownerId)) {
      battles.requestFriendshipBattle(battle->SrcUserID, battle->FriendShipBattleID);
    }
  } else if (name == "helpBtn") {
    const BuildSpeedUpHelpManager& helps = BuildSpeedUpHelpManager_getModule();
    if (const auto help = helps.getBuildSpeedUpHelpInfo(cell->ownerId)) {
      helps.requestBuildSpeedUpAssist(help->ReqUserID, help->BuildBaseID);
    }
  } else if (name == "cellBtn") {
    // No menu opens for a line without a sender, id 0, or for the player's own lines.
    if (cell->ownerId != 0 && !isOwn(cell->ownerId)) PlayerOperationPanel_getModule().showUserId(button, cell->ownerId);
  } else if (name == "iconBtn") {
    ChangeIconPanel_getModule().show(true);
  }
}
