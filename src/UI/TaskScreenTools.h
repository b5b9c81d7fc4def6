#pragma once

#include "host/Panels.h"
#include "host/StaticDataManager.h"

// What the task screens share.

// Claims a task by its static record's kind, holding the top bar's counters for the reward's
// flight: a main task through the one main claim, a daily task by its id. When nothing is sent
// (another kind, no record, a main claim already waiting) the counters are released at once.
void claimTaskByKind(int taskId);

// Draws the task's first reward on a reward card (`iconCard` behind `frameBtnBG` for a card
// reward, in front for any other), shown and untouchable; hides the card when the task has no
// reward. True when there was one.
bool paintFirstTaskReward(const WidgetRef& card, const StaticRecordPtr& task);

// The first reward's type, 0 without one.
int firstTaskRewardType(const StaticRecordPtr& task);

// Where the widget stands in the scene.
Point worldPositionOf(const WidgetRef& widget);
