/*
 * Gives the task screen tests a client whose task table and texts can be predicted from the task
 * id. The constructor loads the screen texts, describe() turns a list of Task records into the
 * static table together with their names, descriptions and hints, and the small readers at the end
 * reach the model, the top bar counters and the reward flights.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TaskFixture.h"
#include "src/Enum.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"

// A client for the task screens: tasks described with their texts, rewards, go-to targets
// and pictures. Task n reads "Task n" as its name, "About n" as its description and "Hint n"
// as its hint; texts of the screens read "#<id>".
struct TaskScreens : TaskClient {
  struct Task {
    int id{}, type = E_TaskType_Daily;
    int conditionId = E_TaskCondition_KillCard;
    long long need = 3;
    std::string rewards;  // "type,subType,nums;..."
    int gotoType = 0, playerLvl = 0;
    std::string icon, armature, movement;
  };

  TaskScreens() {
    for (int id : {30017, 30084, 50305, 50306, 50411, 50422, 50495, 50611, 50612, 51109, 51119,
                   51128, 51129, 51130, 51171, 51178, 55150, 55171}) {
      h.host().texts().texts[id] = "#" + std::to_string(id);
    }
    // These three take arguments, so they need real format strings. They must be set after the
    // loop, which would otherwise overwrite this one with "#30017".
    h.host().texts().texts[30017] = "%d/%d";
    h.host().texts().texts[51109] = "Level %d";
    h.host().texts().texts[55150] = "Replace %s?";
    TaskManager_getModule().InitTaskData();
  }

  // Text ids are 90000, 91000 and 92000 plus the task id, so ids have to stay below 1000 or the
  // ranges would overlap. Task 2 reads its name from 90002.
  void describe(const std::vector<Task>& list) {
    std::string text =
        "id\ttaskType\tnameId\tdescribleId\ttipId\tcondition{conditionId,targetId,targetType,"
        "srcType,srcId,value}\t"
        "m_vecReward{resourceType,subType,nums}"
        "\tgotoType\tgotoID\tplayerLvl\ttaskIcon\ttaskArmatureIcon\t"
        "taskMovementPath\tScaleIcon\tOffsetX\tOffsetY\n";
    for (const Task& t : list) {
      const std::string id = std::to_string(t.id);
      h.host().texts().texts[90000 + t.id] = "Task " + id;
      h.host().texts().texts[91000 + t.id] = "About " + id;
      h.host().texts().texts[92000 + t.id] = "Hint " + id;
      // The fields must follow the header's column order. A group in braces is one column with
      // commas inside, so the condition of a default task ends in ",0,0,0,0,3".
      text += id + "\t" + std::to_string(t.type) + "\t" + std::to_string(90000 + t.id) + "\t" +
              std::to_string(91000 + t.id) + "\t" + std::to_string(92000 + t.id) + "\t" +
              std::to_string(t.conditionId) + ",0,0,0,0," + std::to_string(t.need) + "\t" +
              t.rewards + "\t" + std::to_string(t.gotoType) + "\t7\t" +
              std::to_string(t.playerLvl) + "\t" + t.icon + "\t" + t.armature + "\t" + t.movement +
              "\t0.5\t10\t20\n";
    }
    setTable(h, "task", text);
  }

  TaskManager& tasks() { return TaskManager_getModule(); }
  // A widget's position is relative to its parent, so the parent does the conversion; the widget
  // must have one.
  static Point worldPosition(const std::shared_ptr<HeadlessWidget>& w) {
    return w->getParent()->convertToWorldSpace({w->getPositionX(), w->getPositionY()});
  }
  bool countersFollow() { return MainHomePanel_getModule().countersAllowed(); }
  const std::vector<MainMenu::Collection>& flights() { return MainMenu_getModule().collections; }
};
