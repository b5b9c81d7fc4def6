#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/Chat/ChatManager.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "support/Harness.h"
#include "support/ServerSends.h"

// The chat on the headless host: the player 1000 "Me", the server clock at 100000, the texts the
// chat shows (each names its id, so a test reads which text was used and with what).
class ChatFixture : public testing::Test {
 protected:
  static constexpr int64_t kMe = 1000;
  static constexpr int64_t kStart = 100000;

  ChatFixture() {
    auto& texts = h.host().texts().texts;
    for (int id : {50326, 51203, 55140, 55202, 55144, 55203, 55204, 55123, 50737, 55205, 55206, 51124, 51122,
                   51123, 51126, 55137, 50302, 50405}) {
      texts[id] = "t" + std::to_string(id);
    }
    texts[55107] = "%s: %s";
    texts[55120] = "%s took up %s's challenge";
    texts[55121] = "%s beat %s";
    texts[55147] = "%s and %s drew";
    texts[55156] = "[%s]";
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.UserID = kMe; data.Name = "Me"; });
    h.host().player().serverTime = kStart;
    // The sizes the layout gives the message views.
    h.host().panels().defineLayout("ChatPanel", [](HeadlessPanel& panel) {
      panel.widget("PanelChat.worldScrollView")->setContentSize({470, 510});
      panel.widget("PanelChat.guildScrollView")->setContentSize({470, 460});
      panel.widget("PanelChat.sysScrollView")->setContentSize({470, 570});
      panel.widget("PanelChat.panelPrivacy.privacyScrollView")->setContentSize({350, 510});
    });
  }

  ChatManager& chat() { return ChatManager_getModule(); }
  ChatPanel& screen() { return ChatPanel_getModule(); }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) {
    return h.panel("ChatPanel")->widget("PanelChat." + path);
  }
  void tap(const std::string& path) { h.tap("ChatPanel", "PanelChat." + path); }
  void joinGuild(int64_t id = 77) {
    GuildManager_getModule().setGuildSelfId(id);
    screen().joinGuild();
  }

  template <class M>
  void deliver(const M& reply) {
    WireWriter w;
    msg::write_fields(reply, w);
    h.deliver(M::kId, w.bytes());
  }
  void lineFrom(int channel, int64_t sender, const std::string& name, const std::string& line) {
    deliver(Msg_Resp_Chat{.ChatType = static_cast<int8_t>(channel), .SrcUserID = sender, .SrcName = name,
                          .Chat = line, .PictureIdx = 3});
  }

  // The requests of one kind sent so far, read back with their own layout.
  template <class M>
  std::vector<M> sent() {
    std::vector<M> found;
    for (const auto& s : h.net().sent()) {
      if (s.id() != M::kId) continue;
      const std::vector<uint8_t> fields(s.payload.begin() + 6, s.payload.end());  // after id and sequence id
      auto decoded = msg::read_buffer<M>(Message{M::kId, makeFrame(M::kId, fields), {}});
      EXPECT_TRUE(decoded.complete);
      found.push_back(decoded.value);
    }
    return found;
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }
  // The texts of the chat lines a view shows, top (newest) first; "" for an empty cell.
  std::vector<std::string> shownLines(int tab) {
    std::vector<std::string> lines;
    for (const auto& cell : screen().cells(tab)) {
      WidgetRef body = cell.node->findChild("ChatBg");
      lines.push_back(body ? body->findChild("chatText")->getText() : "");
    }
    return lines;
  }
  // One second of play; the server clock runs with it.
  void second() { h.frame(1); }

  Harness h{server_sends::playerFromServer()};
};
