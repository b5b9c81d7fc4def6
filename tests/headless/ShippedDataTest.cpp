#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "host/headless/FieldRecord.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/StaticTableText.h"
#include "host/headless/TextTableText.h"
#include "support/Harness.h"
#include "ProjectFolders.h"

// The data the programs ship: every table loads, and every id one file names has its record.
namespace {

namespace fs = std::filesystem;
const std::string kData = CLIENT_DATA_DIR;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Calls `visit` with the path (from the project's folder) and every line of the client's code
// and of the host's static data interface.
void forEachCodeLine(const std::function<void(const std::string&, const std::string&)>& visit) {
  const fs::path root = fs::path(kData).parent_path();
  std::vector<fs::path> files{root / "host/StaticDataManager.h"};
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    const auto extension = entry.path().extension();
    if (extension == ".cpp" || extension == ".h") files.push_back(entry.path());
  }
  for (const fs::path& file : files) {
    const std::string path = fs::relative(file, root).generic_string();
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);) visit(path, line);
  }
}

// Numbers from 15000 to 64999 written in the code that are not text ids.
bool notATextId(const std::string& path, int number) {
  static const std::set<std::pair<std::string, int>> others{
      {"src/UI/DungeonOperationPanel.h", 20000},  // a drawing order
      {"src/UI/MainMenuChestRow.cpp", 30000},     // a drawing order
  };
  return path.starts_with("src/Msg/")                     // message ids
         || path == "src/UI/BattleManager/DefenseAI.cpp"  // the battle AI's card groups
         || others.count({path, number}) > 0;
}

// The text ids the code shows: integer constants named as texts (`kRefusedText`, `kShopTitle`,
// `kTextOn`, `kRefusals` ...), numbers written into the calls that take a text id, every number
// from 15000 to 64999 (the ids of most texts) but those `notATextId` names, and the texts the
// code reaches by adding to a base id.
std::map<int, std::string> codeTextIds() {
  static const std::regex constant(R"(\b(k[A-Za-z0-9_]*)(\[\])?\s*=\s*(\{[0-9,\s]*\}|[0-9]+)\b)");
  static const std::regex textName(
      R"(k(Text[A-Z0-9]\w*|\w*(Text|Texts|TextId|Toast|Title|TitleId|Caption|Tips|Refusals|Note)))");
  static const std::regex call(
      R"(\b(getContent|pushString|text|perHourName|setContentById|showByContentId|showByContentIdWithoutCallback|setTitleById|showReturnToLoginDialog)\(\s*([0-9]+)\s*[,)])");
  static const std::regex number("[0-9]+");
  static const std::regex textRange(R"(\b[1-6][0-9]{4}\b)");
  static const std::regex declaration(R"(\bconst(expr)?\b)");
  std::map<int, std::string> ids;
  forEachCodeLine([&](const std::string& path, const std::string& fullLine) {
    const std::string line = fullLine.substr(0, fullLine.find("//"));
    if (std::regex_search(line, declaration)) {
      for (std::sregex_iterator m(line.begin(), line.end(), constant), end; m != end; ++m) {
        if (!std::regex_match((*m)[1].str(), textName)) continue;
        const std::string values = (*m)[3];
        for (std::sregex_iterator n(values.begin(), values.end(), number); n != end; ++n) {
          ids.emplace(std::stoi(n->str()), path + " " + (*m)[1].str());
        }
      }
    }
    for (std::sregex_iterator m(line.begin(), line.end(), call), end; m != end; ++m) {
      ids.emplace(std::stoi((*m)[2].str()), path + " " + (*m)[1].str() + "()");
    }
    for (std::sregex_iterator m(line.begin(), line.end(), textRange), end; m != end; ++m) {
      const int id = std::stoi(m->str());
      if (id >= 15000 && id < 65000 && !notATextId(path, id)) ids.emplace(id, path);
    }
  });
  // A base id plus a server code, a card's quality or a slot.
  struct FromBase {
    int first, last;
    const char* what;
  };
  for (const FromBase& range : {FromBase{55114, 55117, "friendly battle refusals 1 to 4"},
                                FromBase{55102, 55105, "guild card asks by quality 1 to 4"},
                                FromBase{55170, 55173, "change limits of slots 1 to 4"},
                                FromBase{55175, 55178, "bound limits of slots 1 to 4"}}) {
    for (int id = range.first; id <= range.last; ++id) ids.emplace(id, range.what);
  }
  ids.erase(0);  // "no text"
  return ids;
}

// A call's arguments from the '(' at `open`: the text between its parentheses, or "" when they
// do not close.
std::string callArguments(const std::string& code, size_t open) {
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    if (code[i] == '"') {
      for (++i; i < code.size() && code[i] != '"'; ++i) i += code[i] == '\\';
    } else if (code[i] == '(') {
      ++depth;
    } else if (code[i] == ')' && --depth == 0) {
      return code.substr(open + 1, i - open - 1);
    }
  }
  return {};
}

// The top-level arguments of a call's argument text.
std::vector<std::string> splitArguments(const std::string& arguments) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const char c = arguments[i];
    if (c == '"') {
      const size_t start = i;
      for (++i; i < arguments.size() && arguments[i] != '"'; ++i) i += arguments[i] == '\\';
      parts.back() += arguments.substr(start, i - start + 1);
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') --depth;
    if (c == ',' && depth == 0) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  for (std::string& part : parts) {
    part.erase(0, part.find_first_not_of(" \n"));
    part.erase(part.find_last_not_of(" \n") + 1);
  }
  if (parts.size() == 1 && parts[0].empty()) parts.clear();
  return parts;
}

// Each file of the client's code, by its path from the project's folder.
std::map<std::string, std::string> clientCode() {
  const fs::path root = fs::path(kData).parent_path();
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    const auto extension = entry.path().extension();
    if (extension == ".cpp" || extension == ".h")
      files[fs::relative(entry.path(), root).generic_string()] = readFile(entry.path());
  }
  return files;
}

// The fields of each shipped table as its header names them: its columns and the fields of its
// lists' entries.
std::map<std::string, std::set<std::string>> shippedFields() {
  static const std::regex column(R"(([A-Za-z_][\w.]*)(\{([^}]*)\})?(\[\])?)");
  std::map<std::string, std::set<std::string>> tables;
  for (const auto& entry : fs::directory_iterator(kData + "/static")) {
    if (entry.path().extension() != ".tsv") continue;
    std::istringstream lines(readFile(entry.path()));
    std::string header;
    while (std::getline(lines, header) && (header.empty() || header[0] == '#')) {
    }
    std::set<std::string>& fields = tables[entry.path().stem().string()];
    std::istringstream cells(header);
    for (std::string cell; std::getline(cells, cell, '\t');) {
      std::smatch m;
      if (!std::regex_match(cell, m, column)) continue;
      fields.insert(m[1]);
      std::istringstream entries(m[3].str());
      for (std::string field; std::getline(entries, field, ',');) fields.insert(field.substr(0, field.find('[')));
    }
  }
  return tables;
}

// The tables each accessor of the host's static data reads (getBuildInfo: build), from the
// interface's own definitions; the client's accessors of a card record of any kind; and the
// entries of a resource-condition text, which no table holds.
constexpr const char* kResourceCondition = "(resource condition)";
std::map<std::string, std::set<std::string>> accessorTables() {
  static const std::regex definition(R"((\w+)\([^;{()]*\)\s*(const\s*)?\{)");
  static const std::regex read(R"re(\bget(Level)?Record(ByIndex|Count)?\(\s*"(\w+)")re");
  const std::string header = readFile(fs::path(kData).parent_path() / "host/StaticDataManager.h");
  std::map<std::string, std::set<std::string>> accessors;
  // Inline definitions: the name, then the body up to its closing brace.
  for (std::sregex_iterator m(header.begin(), header.end(), definition), end; m != end; ++m) {
    size_t at = static_cast<size_t>(m->position(0) + m->length(0));
    int depth = 1;
    const size_t start = at;
    while (at < header.size() && depth > 0) depth += header[at] == '{' ? 1 : header[at] == '}' ? -1 : 0, ++at;
    const std::string body = header.substr(start, at - start);
    for (std::sregex_iterator r(body.begin(), body.end(), read); r != end; ++r) accessors[(*m)[1]].insert((*r)[3]);
  }
  for (const char* cards : {"getCardInfo", "getCardStaticDB"})
    accessors[cards] = {"soldier", "skill", "sceneBuild", "hero"};
  accessors["formatToResourceCondition"] = {kResourceCondition};
  return accessors;
}

class ShippedData : public ::testing::Test {
 protected:
  ShippedData() {
    refused = loadStaticTableFolder(data, kData + "/static");
    for (const std::string& line : loadTextTableFile(texts, kData + "/texts/texts.tsv"))
      refused.push_back(line);
  }
  bool hasText(long long id) { return texts.texts.count(static_cast<int>(id)) > 0; }
  std::vector<StaticRecordPtr> records(const std::string& table) {
    auto found = data.tables.find(table);
    return found == data.tables.end() ? std::vector<StaticRecordPtr>{} : found->second;
  }
  static long long idOf(const StaticRecord& record) {
    return record.getInt("id") != 0 ? record.getInt("id") : record.getInt("ID");
  }
  std::mt19937 random;
  HeadlessStaticData data{random};
  HeadlessTexts texts;
  std::vector<std::string> refused;
};

TEST_F(ShippedData, EveryTableTheClientReadsShipsWithRecords) {
  EXPECT_EQ(refused, std::vector<std::string>{});
  static const std::regex read(
      R"(\b(getRecord|getLevelRecord|getRecordByIndex|getRecordCount)\("([A-Za-z]+)\")");
  std::set<std::string> tables;
  forEachCodeLine([&](const std::string&, const std::string& line) {
    for (std::sregex_iterator m(line.begin(), line.end(), read), end; m != end; ++m)
      tables.insert((*m)[2]);
  });
  EXPECT_GE(tables.size(), 30u) << "the scan for table names found too few";
  for (const std::string& table : tables) EXPECT_GE(data.getRecordCount(table), 2) << table;
}

TEST_F(ShippedData, EveryIdATableNamesHasItsRecord) {
  // A field of `from` (a plain field, a list of numbers, or a field of the entries of a list)
  // naming records of `to`; 0 names none.
  struct Reference {
    std::string from, field, entryField, to;
  };
  const std::vector<Reference> references{{"chapter", "vecDungeonId", "", "dungeon"},
                                          {"chapter", "vecElitDungeonId", "", "dungeon"},
                                          {"dungeon", "unlockLevelId", "", "dungeon"},
                                          {"hero", "talentID", "", "talent"},
                                          {"hero", "SolSkillID", "", "soldierSkill"},
                                          {"skill", "SolSklID", "", "soldierSkill"},
                                          {"sceneBuild", "SolSkillID", "", "soldierSkill"},
                                          {"soldier", "modelId", "", "model"},
                                          {"hero", "modelId", "", "model"},
                                          {"soldier", "bulletEffectId", "", "bullet"},
                                          {"hero", "bulletEffectId", "", "bullet"},
                                          {"buildLvl", "vecLimit", "id", "build"},
                                          {"soldierLvl", "id", "", "soldier"},
                                          {"skillLvl", "id", "", "skill"},
                                          {"sceneBuildLvl", "id", "", "sceneBuild"},
                                          {"heroLvl", "id", "", "hero"},
                                          {"talentLvl", "id", "", "talent"},
                                          {"soldierSkillLvl", "id", "", "soldierSkill"},
                                          {"buildLvl", "id", "", "build"},
                                          {"heroShop", "id", "", "hero"},
                                          {"skill", "SummonSolID", "", "soldier"}};
  for (const Reference& ref : references) {
    ASSERT_GT(data.getRecordCount(ref.from), 0) << ref.from;
    for (const StaticRecordPtr& record : records(ref.from)) {
      std::vector<long long> ids;
      auto list = record->getList(ref.field);
      if (!list || list->getSize() == 0) {
        ids.push_back(ref.field == "id" ? idOf(*record) : record->getInt(ref.field));
      } else {
        for (int i = 0; i < list->getSize(); ++i) {
          ids.push_back(ref.entryField.empty() ? list->numberAt(i)
                                               : list->at(i)->getInt(ref.entryField));
        }
      }
      for (long long id : ids) {
        if (id == 0) continue;
        EXPECT_NE(data.getRecord(ref.to, static_cast<int>(id)), nullptr)
            << ref.from << " " << idOf(*record) << " " << ref.field << " names " << ref.to << " "
            << id;
      }
    }
  }
  // Cards unlock behind a building level (1) or a dungeon (2); arenas unlock cards of a kind.
  const std::map<long long, std::string> cardTables{
      {1, "soldier"}, {2, "skill"}, {3, "sceneBuild"}};
  for (const char* table : {"soldier", "skill", "sceneBuild", "hero"}) {
    for (const StaticRecordPtr& card : records(table)) {
      auto conditions = card->getList("vecUnlockConditions");
      for (int i = 0; conditions && i < conditions->getSize(); ++i) {
        const long long kind = conditions->at(i)->getInt("unlockType"),
                        id = conditions->at(i)->getInt("id");
        if (kind == 1) {
          EXPECT_NE(data.getBuildInfo(static_cast<int>(id)), nullptr)
              << table << " " << idOf(*card);
        } else if (kind == 2) {
          EXPECT_NE(data.getDungeonInfo(static_cast<int>(id)), nullptr)
              << table << " " << idOf(*card);
        }
      }
      bool classKnown = false;
      for (const StaticRecordPtr& occupation : records("occupation")) {
        classKnown = classKnown || occupation->getInt("occupationId") == card->getInt("Occupation");
      }
      EXPECT_TRUE(classKnown) << table << " " << idOf(*card) << " class "
                              << card->getInt("Occupation");
    }
  }
  for (const StaticRecordPtr& arena : records("arena")) {
    auto ids = arena->getList("cardId");
    auto kinds = arena->getList("cardType");
    ASSERT_EQ(ids->getSize(), kinds->getSize()) << "arena " << idOf(*arena);
    for (int i = 0; i < ids->getSize(); ++i) {
      ASSERT_TRUE(cardTables.count(kinds->numberAt(i))) << "arena " << idOf(*arena);
      EXPECT_NE(
          data.getRecord(cardTables.at(kinds->numberAt(i)), static_cast<int>(ids->numberAt(i))),
          nullptr)
          << "arena " << idOf(*arena) << " card " << ids->numberAt(i);
    }
  }
  for (const StaticRecordPtr& key : records("statueType")) {
    EXPECT_NE(data.getBuildLvlInfo(static_cast<int>((idOf(*key) - 1) / 100), 1), nullptr)
        << "statue key " << idOf(*key);
  }
  // Costs and rewards ({resourceType, subType, nums}) of every table: a card, a hero or an item
  // names its record, a chest of the shop its contents at the goods' arena level.
  const std::map<long long, std::string> resourceTables{
      {4, "soldier"}, {5, "hero"}, {6, "item"}, {15, "skill"}, {16, "sceneBuild"}};
  for (const auto& [table, tableRecords] : data.tables) {
    for (const StaticRecordPtr& record : tableRecords) {
      const auto* fields = dynamic_cast<const FieldRecord*>(record.get());
      ASSERT_NE(fields, nullptr);
      for (const auto& [field, entries] : fields->lists) {
        for (const StaticRecordPtr& entry : entries) {
          const long long kind = entry->getInt("resourceType"), id = entry->getInt("subType");
          const auto named = resourceTables.find(kind);
          if (named != resourceTables.end()) {
            EXPECT_NE(data.getRecord(named->second, static_cast<int>(id)), nullptr)
                << table << " " << idOf(*record) << " " << field << " names " << named->second
                << " " << id;
          }
          const long long arena = record->getInt("arena_Lvl");
          if (table == "goods" && kind == 17 && id != 9 && arena != 0) {
            EXPECT_NE(data.getGetCardInfo(static_cast<int>(id * 100 + arena)), nullptr)
                << "goods " << idOf(*record);
          }
        }
      }
    }
  }
  // Every level table starts at level 1 for each of its ids.
  for (const char* table :
       {"soldierLvl", "skillLvl", "sceneBuildLvl", "heroLvl", "talentLvl", "buildLvl"}) {
    for (const StaticRecordPtr& level : records(table)) {
      EXPECT_NE(data.getLevelRecord(table, static_cast<int>(idOf(*level)), 1), nullptr)
          << table << " " << idOf(*level);
    }
  }
  // The tutorial's twenty steps each have a presentation record.
  for (int step = 1; step <= 20; ++step)
    EXPECT_NE(data.getGuideInfo(std::to_string(step) + "_1"), nullptr) << step;
}

TEST_F(ShippedData, EveryTextIdATableNamesHasAText) {
  const std::map<std::string, std::vector<std::string>> textFields{
      {"build", {"name"}},
      {"chapter", {"nameId"}},
      {"chestContent", {"nameId"}},
      {"dungeon", {"nameId", "dungeonNameId", "dungeonIntroId"}},
      {"soldier", {"nameId", "introduce", "TargetResumeId"}},
      {"skill", {"nameId", "ResumeID", "TargetResumeId"}},
      {"sceneBuild", {"nameId", "introductionId", "TargetResumeId"}},
      {"hero", {"nameId", "introduce", "TargetResumeId"}},
      {"arena", {"nameId"}},
      {"battleChat", {"textId"}},
      {"occupation", {"resumeId"}},
      {"item", {"name", "intro"}},
      {"explorer", {"nameId"}},
      {"goods", {"goodsName"}},
      {"task", {"nameId", "describleId", "tipId"}},
      {"achievement", {"nameID", "intro", "describleId"}},
      {"guide", {"dialog", "finished"}}};
  for (const auto& [table, fields] : textFields) {
    ASSERT_GT(data.getRecordCount(table), 0) << table;
    for (const StaticRecordPtr& record : records(table)) {
      for (const std::string& field : fields) {
        // The tutorial's bubbles list their text ids separated by ','.
        std::istringstream ids(record->getString(field));
        for (std::string id; std::getline(ids, id, ',');) {
          if (id.empty() || id == "0") continue;
          EXPECT_TRUE(hasText(std::stoll(id)))
              << table << " " << idOf(*record) << " " << field << " " << id;
        }
      }
    }
  }
}

// Every field the client reads of a static record is in the header of a table that the reading
// file reads (or, for a file that is handed its records, of some table): a field left out reads
// as 0 or "" and the screen silently shows nothing.
TEST_F(ShippedData, EveryFieldTheCodeReadsIsInItsTablesHeader) {
  const auto tables = shippedFields();
  auto accessors = accessorTables();
  ASSERT_GE(accessors.size(), 30u) << "the scan for the accessors found too few";
  // The client's own accessors of static records, and the host's building objects'.
  const std::set<std::string> cards{"soldier", "skill", "sceneBuild", "hero"};
  for (const char* accessor : {"getCardInfo", "getCardStaticDB", "BattleTool_GetCardRecord"}) accessors[accessor] = cards;
  for (const char* accessor : {"getTaskStaticDB", "getCurMainTaskStaticDB"}) accessors[accessor] = {"task"};
  accessors["getBuildingRecord"] = {"build"};
  for (const char* accessor : {"getBuildingLevelRecord", "getBuildingLvlRecord"}) accessors[accessor] = {"buildLvl"};
  accessors["shownAchievement"] = {"achievement"};
  // The reads by name, and the client's helpers that read the field their caller names, with the
  // argument that names it.
  const std::map<std::string, size_t> readers{
      {"getInt", 0},      {"getString", 0},   {"getNumber", 0},     {"getList", 0},     {"readCostList", 1},
      {"firstEntry", 1},  {"firstNums", 1},   {"firstItem", 1},     {"itemText", 1},    {"intOf", 1},
      {"rewardEntries", 1}, {"idList", 1},    {"price", 1},         {"intField", 1},    {"staticText", 1},
      {"recordFile", 1},  {"limitByQuality", 0}, {"number", 1},     {"field", 0}};
  // A helper of the same name that reads no table: the price formula's own attributes.
  const std::set<std::pair<std::string, std::string>> notTableReads{{"src/Logic/CalTimePriceManager.cpp", "field"}};
  static const std::regex call(R"re(\b([A-Za-z_]\w*)\()re");
  static const std::regex literal(R"re("([A-Za-z_][\w.]*)")re");
  static const std::regex directRead(R"re(\bget(Level)?Record(ByIndex|Count)?\(\s*"(\w+)")re");
  const std::set<std::string> resourceEntry{"resourceType", "subType", "nums", "reserved"};
  std::set<std::string> anyTable = resourceEntry;
  for (const auto& [table, fields] : tables) anyTable.insert(fields.begin(), fields.end());
  int reads = 0;
  for (const auto& [path, code] : clientCode()) {
    if (path.starts_with("src/Msg/")) continue;  // the wire's records
    std::set<std::string> read;
    for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
      if (auto found = accessors.find((*m)[1]); found != accessors.end()) read.insert(found->second.begin(), found->second.end());
    }
    for (std::sregex_iterator m(code.begin(), code.end(), directRead), end; m != end; ++m) read.insert((*m)[3]);
    std::set<std::string> known = read.empty() ? anyTable : std::set<std::string>{};
    std::string readNames;
    for (const std::string& table : read) {
      readNames += (readNames.empty() ? "" : ", ") + table;
      if (table == kResourceCondition) known.insert(resourceEntry.begin(), resourceEntry.end());
      if (auto found = tables.find(table); found != tables.end()) known.insert(found->second.begin(), found->second.end());
    }
    for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
      const auto reader = readers.find((*m)[1]);
      if (reader == readers.end() || notTableReads.count({path, (*m)[1]})) continue;
      const auto arguments =
          splitArguments(callArguments(code, static_cast<size_t>(m->position(0) + m->length(0) - 1)));
      if (reader->second >= arguments.size()) continue;
      const std::string& named = arguments[reader->second];
      for (std::sregex_iterator f(named.begin(), named.end(), literal), end; f != end; ++f) {
        ++reads;
        EXPECT_TRUE(known.count((*f)[1])) << path << " reads " << (*f)[1] << ", in no header of "
                                          << (read.empty() ? "any table" : readNames);
      }
    }
  }
  EXPECT_GE(reads, 300) << "the scan for field reads found too few";
}

// The places a text format has for values (a conversion as the client's formatter reads it; "%%"
// is a percent sign).
int placesOf(const std::string& text) {
  static const std::regex place(R"re(%(%|[-+ #0]*[0-9]*(\.[0-9]*)?[hlLqjzt]*[diuxXocfFeEgGs]))re");
  int places = 0;
  for (std::sregex_iterator m(text.begin(), text.end(), place), end; m != end; ++m) places += (*m)[1] != "%";
  return places;
}

// Every text the code fills with values has a place for each: formatText(text(id), a, b),
// formatTextArgs(text(id), {a, b}) and the paid dialogs that fill the text ids they are given,
// with an id written out or a constant of the file (both of a choice between two).
TEST_F(ShippedData, EveryTextTheCodeFormatsHasAPlaceForEachValue) {
  struct Filler {
    std::regex call;
    std::vector<size_t> textArguments;  // the arguments that are text ids (for dialogs)
    size_t firstValue;                  // the argument of the first value; npos: a given count
    int values;
  };
  static const std::regex formatCall(R"re(\bformatText(Args)?\()re");
  static const std::regex textOf(
      R"re(^(text|content|getContent|MapResumeManager::instance\(\)\.getContent)\(([^()]*)\)$)re");
  static const std::regex constant(R"re(\b(k\w+)\s*=\s*([0-9]{1,9})\b)re");
  static const std::regex token(R"re([A-Za-z_]\w*|[0-9]+)re");
  // The paid dialogs: a text filled with the price (the shortfall's text with the diamonds),
  // and a text filled with the values after the action.
  const std::vector<Filler> dialogs = {{std::regex(R"re(\bshowCommon\()re"), {1}, std::string::npos, 1},
                                       {std::regex(R"re(\bshowByCostType\()re"), {5, 6}, std::string::npos, 1},
                                       {std::regex(R"re(\bshowWithoutDiamond\()re"), {1}, 3, 0}};
  int checked = 0;
  for (const auto& [path, code] : clientCode()) {
    std::map<std::string, int> constants;
    std::string withHeader = code;
    if (path.ends_with(".cpp")) withHeader += readFile(fs::path(kData).parent_path() / (path.substr(0, path.size() - 4) + ".h"));
    for (std::sregex_iterator m(withHeader.begin(), withHeader.end(), constant), end; m != end; ++m)
      constants.emplace((*m)[1], std::stoi((*m)[2]));
    // The text ids an argument names, or none when one of them is not written in the file.
    auto idsOf = [&](const std::string& argument, bool wrapped) {
      std::string inner = argument;
      std::smatch m;
      if (wrapped) {
        if (!std::regex_match(argument, m, textOf)) return std::vector<int>{};
        inner = m[2];
      }
      std::vector<int> ids;
      for (std::sregex_iterator t(inner.begin(), inner.end(), token), end; t != end; ++t) {
        const std::string name = t->str();
        if (std::isdigit(static_cast<unsigned char>(name[0]))) {
          if (name.size() > 9) return std::vector<int>{};
          ids.push_back(std::stoi(name));
        } else if (auto found = constants.find(name); found != constants.end()) {
          ids.push_back(found->second);
        } else if (!(inner.find('?') != std::string::npos && inner.find(name) < inner.find('?'))) {
          return std::vector<int>{};  // a value not written here (a parameter, a sum)
        }
      }
      return ids;
    };
    auto expectPlaces = [&](const std::vector<int>& ids, int values, const std::string& call) {
      for (int id : ids) {
        ++checked;
        EXPECT_EQ(placesOf(texts.getContent(id)), values)
            << path << ": " << call << " fills text " << id << " \"" << texts.getContent(id) << "\" with " << values
            << " values";
      }
    };
    if (path != "src/TextFormat.h" && path != "src/TextFormat.cpp") {
      for (std::sregex_iterator m(code.begin(), code.end(), formatCall), end; m != end; ++m) {
        const auto arguments =
            splitArguments(callArguments(code, static_cast<size_t>(m->position(0) + m->length(0) - 1)));
        if (arguments.empty()) continue;
        int values = static_cast<int>(arguments.size()) - 1;
        if ((*m)[1].matched) {  // formatTextArgs: a list of values
          if (arguments.size() != 2 || arguments[1].front() != '{') continue;
          values = static_cast<int>(splitArguments(arguments[1].substr(1, arguments[1].size() - 2)).size());
        }
        expectPlaces(idsOf(arguments[0], true), values, m->str());
      }
    }
    if (path.starts_with("src/UI/PopupWindowPanel.")) continue;  // the dialogs themselves
    for (const Filler& dialog : dialogs) {
      for (std::sregex_iterator m(code.begin(), code.end(), dialog.call), end; m != end; ++m) {
        const auto arguments =
            splitArguments(callArguments(code, static_cast<size_t>(m->position(0) + m->length(0) - 1)));
        const int values = dialog.firstValue == std::string::npos
                               ? dialog.values
                               : static_cast<int>(arguments.size()) - static_cast<int>(dialog.firstValue);
        for (size_t index : dialog.textArguments) {
          if (index < arguments.size()) expectPlaces(idsOf(arguments[index], false), values, m->str());
        }
      }
    }
  }
  EXPECT_GE(checked, 60) << "the scan for formatted texts found too few";
}

TEST_F(ShippedData, EveryTextIdTheCodeShowsHasAText) {
  const auto ids = codeTextIds();
  EXPECT_GE(ids.size(), 300u) << "the scan for text ids found too few";
  for (const auto& [id, where] : ids) EXPECT_TRUE(hasText(id)) << id << " (" << where << ")";
}

TEST_F(ShippedData, TheDevelopmentServersDataNamesExistingRecords) {
  const auto player = nlohmann::json::parse(readFile(kData + "/dev-server/player.json"));
  const auto play = nlohmann::json::parse(readFile(kData + "/dev-server/play.json"));
  const std::map<int, std::string> cardTables{{1, "soldier"}, {2, "skill"}, {3, "sceneBuild"}};
  auto expectRecord = [&](const std::string& table, long long id, const std::string& where) {
    EXPECT_NE(data.getRecord(table, static_cast<int>(id)), nullptr)
        << where << " names " << table << " " << id;
  };
  for (const auto& formation : player.value("Formations", nlohmann::json::array())) {
    for (const auto& card : formation.value("Cards", nlohmann::json::array())) {
      const int type = card.value("Type", 0);
      ASSERT_TRUE(cardTables.count(type)) << card;
      expectRecord(cardTables.at(type), card.value("ID", 0), "a formation");
    }
    if (formation.value("HeroID", 0) != 0)
      expectRecord("hero", formation.value("HeroID", 0), "a formation");
  }
  for (const auto& dungeon : player.value("Dungeons", nlohmann::json::array())) {
    expectRecord("dungeon", dungeon.value("BaseID", 0), "the passed dungeons");
  }
  expectRecord("arena", player.value("ArenaLvl", 0), "the player");
  expectRecord("playerLvl", player.value("Lvl", 0), "the player");
  for (const auto& activity : player.value("Activities", nlohmann::json::array())) {
    EXPECT_TRUE(hasText(activity.value("TitleID", 0))) << activity;
    for (const auto& row : activity.value("Rows", nlohmann::json::array()))
      EXPECT_TRUE(hasText(row.value("DescribeID", 0))) << row;
  }
  for (const auto& building : player.value("Buildings", nlohmann::json::array())) {
    // A building of level 0 is not built yet: its dialogs show level 1.
    const int id = building.value("BaseID", 0), level = std::max(building.value("Lvl", 0), 1);
    expectRecord("build", id, "a city building");
    EXPECT_NE(data.getBuildLvlInfo(id, level), nullptr)
        << "a city building names building " << id << " level " << level;
  }
  for (const auto& chest : play.value("ArenaChests", nlohmann::json::array())) {
    expectRecord("chestContent", chest.value("BaseID", 0) * 100 + chest.value("ArenaLvl", 0),
                 "an arena chest");
  }
  for (const char* list : {"MainTasks", "DailyTasks", "ActivityTasks"}) {
    for (const auto& task : play.value(list, nlohmann::json::array()))
      expectRecord("task", task.value("BaseID", 0), list);
  }
  // Rewards anywhere in the files: those of a card, a hero or an item name its record.
  const std::map<int, std::string> rewardTables{
      {4, "soldier"}, {5, "hero"}, {6, "item"}, {15, "skill"}, {16, "sceneBuild"}};
  std::function<void(const nlohmann::json&)> visitRewards = [&](const nlohmann::json& node) {
    if (node.is_object() && node.contains("Rewards") && node["Rewards"].is_array()) {
      for (const auto& reward : node["Rewards"]) {
        const auto table = rewardTables.find(reward.value("Type", 0));
        if (table != rewardTables.end())
          expectRecord(table->second, reward.value("BaseID", 0), "a reward");
      }
    }
    if (node.is_structured()) {
      for (const auto& child : node) visitRewards(child);
    }
  };
  visitRewards(player);
  visitRewards(play);
  const auto mysteryShop = play.value("MysteryShop", nlohmann::json::object());
  for (const auto& goods : mysteryShop.value("Goods", nlohmann::json::array())) {
    const auto reward = goods.value("Reward", nlohmann::json::object());
    const auto table = rewardTables.find(reward.value("Type", 0));
    if (table != rewardTables.end()) expectRecord(table->second, reward.value("BaseID", 0), "the mystery shop");
  }
  // A mail's attachments, a resource-condition text.
  for (const auto& mail : play.value("Mails", nlohmann::json::array())) {
    auto attachments = data.formatToResourceCondition(mail.value("Data", ""), ",");
    for (int i = 0; i < attachments->getSize(); ++i) {
      const auto table =
          rewardTables.find(static_cast<int>(attachments->at(i)->getInt("resourceType")));
      if (table != rewardTables.end())
        expectRecord(table->second, attachments->at(i)->getInt("subType"), "a mail");
    }
  }
}

TEST_F(ShippedData, StaysUnderOneMebibyteInAll) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kData)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  EXPECT_GT(bytes, 0u);
  EXPECT_LT(bytes, std::uintmax_t{1} << 20);
}

TEST_F(ShippedData, TheHostShowsTheShippedTexts) {
  HeadlessHost::Options options;
  options.dataDir = kData;
  Harness h(options);
  EXPECT_EQ(h.host().texts().getContent(30100), texts.getContent(30100));
  EXPECT_FALSE(texts.getContent(30100).empty());
  // The loading screen's tips and the names proposed to a new player.
  EXPECT_GE(h.host().staticData().tips.size(), 2u);
  EXPECT_GE(h.host().staticData().names.size(), 2u);
  EXPECT_FALSE(StaticDataManager::instance().getRandomTip().empty());
  EXPECT_FALSE(StaticDataManager::instance().getRandomName().empty());
  EXPECT_FALSE(h.logged("text file")) << "a text file was missing or refused";
}

}  // namespace
