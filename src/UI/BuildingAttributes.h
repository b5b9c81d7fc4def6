#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/Panels.h"
#include "host/StaticDataManager.h"

// What the building information and upgrade dialogs share: reading a level record's
// attributes, the rows that show them, the names of the attribute kinds and the building's
// picture.
namespace building_attributes {

inline constexpr int kPictureTag = 100;
// Production attributes are stored per minute and shown per hour.
inline constexpr long long kMinutesPerHour = 60;

struct Attribute {
  int resourceType{};
  long long nums{};
};

// A level record's `vecValue1`, in order; malformed entries are left out.
std::vector<Attribute> attributesOf(const StaticRecordPtr& levelRecord);
// The first attribute of that kind; none without a record or such an attribute.
std::optional<long long> attributeOf(const StaticRecordPtr& levelRecord, int kind);

// One attribute row of a dialog: name, value and, in the upgrade dialog, the difference.
struct Row {
  WidgetRef row, name, value, difference;
};
// The rows "panelInfo_1", "panelInfo_2", ... of a container, up to the first number it lacks.
std::vector<Row> collectRows(const WidgetRef& container, bool withDifference);
// Shows rows 1 to n and hides the others.
void setVisibleRows(const std::vector<Row>& rows, int n);
// The rows shown before a refresh fills them, by building kind.
int defaultRowCount(int buildingKind);

// A production row's name: the kind's text, "/" and the per-hour text.
std::string perHourName(int textId);
// "amount/capacity" in the form of the game's texts.
std::string fractionText(long long amount, long long capacity);

// A stock that a capacity row measures itself against.
enum class Stock { none, gold, wood, iron, food, blackWater, churchEnergy };
long long stockOf(Stock stock);

// The name of an attribute kind in the dialogs that give each attribute its own row (main
// city, tower, camp, hero altar); none for a kind not named for that building.
struct NamedAttribute {
  int nameText{};
  bool hidden{};     // the main city's gold and wood rows keep their place but stay hidden
  Stock infoStock{};     // what the information dialog caps the value against
  Stock upgradeStock{};  // what the upgrade dialog shows beside the value
};
std::optional<NamedAttribute> namedAttribute(int buildingKind, int attributeKind);
// Whether the building gives each of its attributes its own row.
bool hasRowPerAttribute(int buildingKind);

// The part of a stock that the main city holds itself: the smaller of its capacity of that
// kind and the stock; 0 without a main city, its level record or such a capacity.
long long mainCityShare(int capacityKind, long long stock);
// The first attribute of the church's record at its current level; 0 without one.
long long churchEnergy();

// The building's kind: the city's answer, else the kind its static record names.
int kindOf(int buildingId);
// Whether the city has built the building: a live building at level 1 or more. One not built
// waits for its activation.
bool isBuilt(int buildingId);
// The building's name: the city's answer, else the text its static record names ("" without).
std::string nameOf(int buildingId);
// Replaces the picture (tag 100) in `icon` with a new one of the building, scaled by building
// and playing the movement of the (kind, level) record when there is one.
void placePicture(const WidgetRef& icon, int buildingId, int kind, int level);
float pictureScale(int buildingId);

}  // namespace building_attributes
