#include "apps/headless-client/CardTourStops.h"

#include <memory>
#include <optional>
#include <string>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/UpGradeSuccessPanel.h"

using namespace tour;

namespace {

constexpr const char* kDeckEditor = "CardRoomPanel";
constexpr const char* kLineUpEditor = "BattleChosePanel";
constexpr const char* kResult = "UpGradeSuccessPanel";
constexpr int kDeckSavedText = 55098;
// The deck's last slot: a full deck puts the card used in place of the card there.
constexpr int kReplacedSlot = MAX_DUNGEON_CARD_NUM;

std::string deckSlot(int slot) { return "CardRoomPanel.panelLeft.panelCard.btnCardChoose_" + std::to_string(slot); }
std::string lineUpSlot(int slot) { return "panelAllBG.panelLeft.btnChoose_" + std::to_string(slot); }

std::string cardText(const CardId& card) {
  return CardInfoRefresh_getModule().getCardName(card.kind, card.id) + " (card " + std::to_string(card.id) + ")";
}

// The card of the current deck's first slot, levelled up from its detail: the result screen
// shows the next level once its reveal is done, and a tap then closes it.
Stop levelUp(HeadlessHost& host, const std::vector<Press>& openEditor) {
  std::vector<Press> presses = openEditor;
  presses.push_back({kDeckEditor, deckSlot(1)});
  Stop stop{"card level-up", presses, "SoldierInfoPanel", {}, {"SoldierInfoPanel", "closeButton"}};
  stop.alsoClose = {{kDeckEditor, "CardRoomPanel.returnButton"}};
  struct Before {
    CardId card;
    int level = 0;
  };
  auto before = std::make_shared<Before>();
  Change changed = [&host, before]() -> std::optional<std::string> {
    const int level = CardManager_getModule().getCardLevel(before->card.kind, before->card.id);
    const auto result = host.panels().find(kResult);
    const std::string label = "panelUpGrade.cardButton.frameLVBG.labelLV";
    if (level != before->level + 1 || !result || !result->isVisible() || !UpGradeSuccessPanel_getModule().done()) {
      return std::nullopt;
    }
    const std::string shown = result->widget(label)->getText();
    if (shown != formatText(host.texts().getContent(55060), level)) return std::nullopt;
    return cardText(before->card) + ": level " + std::to_string(before->level) + " to " + std::to_string(level) +
           ", the result shows \"" + shown + "\"";
  };
  stop.action = action<MSG_REQUEST_CARD_LVLUP, MSG_RESP_CARD_LVLUP>(
      {{"SoldierInfoPanel", "panelHeroInfo.upgradePanel.lvUpButton"}}, changed);
  stop.action->before = [before] {
    const CardDataMng::FormationCard first = CardDataMng_getModule().getCurFormationCardInfo(1);
    before->card = {first.cardType, static_cast<int>(first.cardId)};
    before->level = CardManager_getModule().getCardLevel(before->card.kind, before->card.id);
  };
  stop.action->afterwards = {{kResult, "panelUpGrade"}};
  stop.action->patience = 10;  // the result's reveal
  return stop;
}

// The first card outside the deck chosen and used: the deck is full, so the card takes the last
// slot's place. Hiding the editor saves the deck, which has no answer; the editor opened again
// shows the card in that slot.
Stop deckEdited(HeadlessHost& host, const std::vector<Press>& openEditor) {
  Stop stop{"deck editor: a card into the deck", openEditor, kDeckEditor, {}, {kDeckEditor, "CardRoomPanel.returnButton"}};
  auto used = std::make_shared<CardId>();
  auto toastsBefore = std::make_shared<size_t>();
  Change changed = [&host, used, toastsBefore]() -> std::optional<std::string> {
    const auto& toasts = host.toasts().toasts;
    const std::string saved = host.texts().getContent(kDeckSavedText);
    bool toasted = false;
    for (size_t i = *toastsBefore; i < toasts.size(); ++i) toasted = toasted || toasts[i].text == saved;
    const CardDataMng::FormationCard inSlot = CardDataMng_getModule().getCurFormationCardInfo(kReplacedSlot);
    const std::optional<std::string> name = shownText(host, kDeckEditor, deckSlot(kReplacedSlot) + ".labelCardName");
    if (!toasted || inSlot.cardType != used->kind || static_cast<int>(inSlot.cardId) != used->id || !name ||
        *name != CardInfoRefresh_getModule().getCardName(used->kind, used->id)) {
      return std::nullopt;
    }
    return "toast \"" + saved + "\"; opened again, slot " + std::to_string(kReplacedSlot) + " shows " + cardText(*used);
  };
  std::vector<Press> presses = {{kDeckEditor, "CardRoomPanel.cardListView.cell[0].cardButton_1"},
                                {kDeckEditor, "CardRoomPanel.panelChoose.btnUse"},
                                {kDeckEditor, deckSlot(kReplacedSlot)},
                                {kDeckEditor, "CardRoomPanel.returnButton"}};
  presses.insert(presses.end(), openEditor.begin(), openEditor.end());
  stop.action = actionWithoutAnswer<MSG_REQUEST_SET_FORMATION>(presses, changed);
  stop.action->before = [&host, used, toastsBefore] {
    const std::vector<int64_t> listed = CardManager_getModule().getAllCardNoFormation();
    *used = listed.empty() ? CardId{} : splitCardKey(listed.front());
    *toastsBefore = host.toasts().toasts.size();
  };
  return stop;
}

// Another deck chosen in the deck editor: hiding it sends the current deck, which has no answer;
// the editor opened again marks that deck chosen.
Stop deckChosen(HeadlessHost& host, const std::vector<Press>& openEditor, int deck) {
  Stop stop{"deck editor: deck " + std::to_string(deck) + " chosen", openEditor, kDeckEditor, {},
            {kDeckEditor, "CardRoomPanel.returnButton"}};
  const std::string button = "CardRoomPanel.panelLeft.panelFormation.btnFormation_" + std::to_string(deck);
  Change changed = [&host, deck, button]() -> std::optional<std::string> {
    const auto editor = host.panels().find(kDeckEditor);
    if (!editor || !editor->isVisible() || CardDataMng_getModule().getCurFormationIdx() != deck ||
        !editor->widget(button + ".iconChoose")->isVisible()) {
      return std::nullopt;
    }
    return "opened again, deck " + std::to_string(deck) + " is marked chosen";
  };
  std::vector<Press> presses = {{kDeckEditor, button}, {kDeckEditor, "CardRoomPanel.returnButton"}};
  presses.insert(presses.end(), openEditor.begin(), openEditor.end());
  stop.action = actionWithoutAnswer<Msg_Request_SetCurFormation>(presses, changed);
  return stop;
}

// The first card the older editor lists outside the attack line-up, chosen, used and put into
// the last slot: the slot shows it at once, and its one-slot request goes out (it has no answer).
Stop lineUpEdited(HeadlessHost& host, const std::vector<Press>& openEditor) {
  Stop stop{"older line-up editor: a card into a slot", openEditor, kLineUpEditor, {}, {kLineUpEditor, "closeButton"}};
  auto used = std::make_shared<CardId>();
  Change changed = [&host, used]() -> std::optional<std::string> {
    const auto editor = host.panels().find(kLineUpEditor);
    if (!editor || !editor->isVisible()) return std::nullopt;
    const std::string slot = lineUpSlot(kReplacedSlot);
    if (used->id == 0 || editor->widget(slot)->getTag() != cardKey(used->kind, used->id)) return std::nullopt;
    return "slot " + std::to_string(kReplacedSlot) + " shows " + cardText(*used) + " at \"" +
           editor->widget(slot + ".frameLVBG.labelLV")->getText() + "\"";
  };
  stop.action = actionWithoutAnswer<Msg_Request_SetLineUpSlot>(
      {{kLineUpEditor, "panelAllBG.panelRight.listViewChooseCard.cell[0].cardButton_1"},
       {kLineUpEditor, "panelAllBG.panelRight.panelHaveChoose.btnUse"},
       {kLineUpEditor, lineUpSlot(kReplacedSlot)}},
      changed);
  stop.action->before = [used] {
    *used = CardManager_getModule().getUnbattledCardIdByIndex(FormationType::Attack, 1);
  };
  return stop;
}

}  // namespace

std::vector<ScreenTour::Stop> cardStops(HeadlessHost& host) {
  for (const auto& [id, entry] : host.buildings().buildings) {
    if (entry.type != BuildingType::camp) continue;
    const std::vector<Press> deckEditor = {building(id), {"MainPanel", std::string(kMenu) + "cardButton"}};
    const std::vector<Press> lineUpEditor = {building(id), {"MainPanel", std::string(kMenu) + "formationButton"}};
    // The deck chosen goes back to the first, which the arena battle at the end plays.
    return {levelUp(host, deckEditor), deckEdited(host, deckEditor), deckChosen(host, deckEditor, 2),
            deckChosen(host, deckEditor, 1), lineUpEdited(host, lineUpEditor)};
  }
  return {};
}
