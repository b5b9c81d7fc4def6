/*
 * Checks parseLayout on JSON text held in memory, then follows a layout file from its folder to
 * the panel that PanelsManager builds from it. The parse tests need no host. The panel tests write
 * their files into a LayoutFolder, pass its options to a Harness and then create panels by the
 * file's name without ".json". The last test parses what lies in the default layout folder, so its
 * outcome depends on that data and not just on the code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/headless/HeadlessLayout.h"
#include "support/Harness.h"

namespace {

// Opens depth objects, then closes each with "]}", which leaves the innermost children list empty:
// nested(1) gives {"widgets": [{"name": "n", "children": []}]}. Each widget is an only child, so
// the repeated name n does not run into the refusal of two siblings with one name.
std::string nested(int depth) {
  std::string text = R"({"widgets": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Makes count siblings without children. The names carry the index because siblings of one name
// are refused: wide(2) gives {"widgets": [{"name": "w0"},{"name": "w1"}]}, with the comma put
// before every widget but the first.
std::string wide(int count) {
  std::string text = R"({"widgets": [)";
  for (int i = 0; i < count; ++i)
    text += (i ? "," : "") + std::string(R"({"name": "w)") + std::to_string(i) + "\"}";
  return text + "]}";
}

// A folder of layout files for one test.
class LayoutFolder {
 public:
  // Takes the folder's name from the running test, so tests of different names do not see each
  // other's files. Build it inside a test body: current_test_info() is null when no test runs.
  LayoutFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("layouts-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    std::filesystem::create_directories(path_);
  }
  // Tests declare the folder before their Harness. Locals are destroyed in reverse order, so the
  // files outlive the host that reads them.
  ~LayoutFolder() { std::filesystem::remove_all(path_); }
  void write(const std::string& layout, const std::string& text) const {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a host looks for it.
    std::ofstream(path_ / (layout + ".json")) << text;
  }
  // Changes the folder alone; the other options keep their defaults.
  HeadlessHost::Options options() const {
    HeadlessHost::Options options;
    options.layoutFolder = path_.string();
    return options;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace

TEST(HeadlessLayout, ReadsEveryKeyOfAWidget) {
  const LayoutParse parsed = parseLayout(R"({"size": [480, 320], "widgets": [
    {"name": "okButton", "kind": "Button", "x": 10, "y": 20, "width": 120, "height": 50, "visible": false,
     "enabled": false, "text": "OK", "tag": 7, "anchor": [0, 1], "children": [{"name": "label", "kind": "Text"}]},
    {"name": "list", "kind": "ListView", "cell": {"name": "cell", "height": 40, "children": [{"name": "pick"}]}}]})");
  // The lines below dereference the layout, so a failed parse has to end the test here, with the
  // parser's message.
  ASSERT_TRUE(parsed.layout) << parsed.error;
  const Layout& layout = *parsed.layout;
  EXPECT_EQ(layout.size.width, 480);
  EXPECT_EQ(layout.size.height, 320);
  ASSERT_EQ(layout.widgets.size(), 2u);
  const LayoutNode& ok = layout.widgets[0];
  EXPECT_EQ(ok.kind, WidgetKind::Button);
  EXPECT_EQ(ok.x, 10);
  EXPECT_EQ(ok.y, 20);
  // Size is optional: width and height in the file fill it, while the list below, which gives
  // neither, has none.
  ASSERT_TRUE(ok.size);
  EXPECT_EQ(ok.size->width, 120);
  EXPECT_FALSE(ok.visible);
  EXPECT_FALSE(ok.enabled);
  EXPECT_EQ(ok.text, "OK");
  EXPECT_EQ(ok.tag, 7);
  EXPECT_EQ(ok.anchor, (Point{0, 1}));
  ASSERT_EQ(ok.children.size(), 1u);
  EXPECT_EQ(ok.children[0].kind, WidgetKind::Text);
  const LayoutNode& list = layout.widgets[1];
  ASSERT_TRUE(list.cell);
  // The template states a height but no width, and that is enough for it to have a size.
  EXPECT_EQ(list.cell->size->height, 40);
  EXPECT_EQ(list.cell->children[0].name, "pick");
  // Left out, a key keeps its start value.
  EXPECT_TRUE(list.visible);
  EXPECT_FALSE(list.size);
  EXPECT_EQ(list.anchor, (Point{0.5f, 0.5f}));
}

// Pairs a faulty text with a piece of the message it must give. The piece is searched for, not
// compared whole, so the limit cases can leave out the number that follows "nested deeper than"
// and "more than".
TEST(HeadlessLayout, RefusesWhatIsNotALayout) {
  const struct {
    std::string text, error;
  } cases[] = {
      {"{", "not JSON"},
      {"[]", "not a layout object"},
      {R"({"size": [1]})", "a size that is not two numbers"},
      {R"({"widgets": {}})", "widgets that are not a list"},
      {R"({"widgets": [3]})", "a widget that is not an object"},
      {R"({"widgets": [{"kind": "Button"}]})", "a widget without a name"},
      {R"({"widgets": [{"name": ""}]})", "a widget without a name"},
      {R"({"widgets": [{"name": "a", "kind": "Slider"}]})", "unknown kind of widget a"},
      {R"({"widgets": [{"name": "a", "x": "10"}]})", "a position that is not a number of widget a"},
      {R"({"widgets": [{"name": "a", "height": null}]})",
       "a size that is not a number of widget a"},
      {R"({"widgets": [{"name": "a", "visible": 1}]})",
       "a flag that is not true or false of widget a"},
      {R"({"widgets": [{"name": "a", "text": 5}]})", "a text that is not a string of widget a"},
      {R"({"widgets": [{"name": "a", "tag": 1.5}]})",
       "a tag that is not a whole number of widget a"},
      {R"({"widgets": [{"name": "a", "anchor": [0, 0, 0]}]})",
       "an anchor that is not two numbers of widget a"},
      {R"({"widgets": [{"name": "a", "children": {}}]})",
       "children that are not a list of widget a"},
      {R"({"widgets": [{"name": "a", "cell": {"name": "c"}}]})",
       "a cell template on a widget that is not a list view"},
      {R"({"widgets": [{"name": "a"}, {"name": "a"}]})", "two widgets named a"},
      {R"({"widgets": [{"name": "p", "children": [{"name": "b"}, {"name": "b"}]}]})",
       "two widgets named b of widget p"},
      {nested(kMaxLayoutDepth + 1), "nested deeper than"},
      {wide(kMaxLayoutWidgets + 1), "more than"},
  };
  for (const auto& c : cases) {
    const LayoutParse parsed = parseLayout(c.text);
    EXPECT_FALSE(parsed.layout) << c.error;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
  // Both limits are inclusive: a text exactly at the limit parses, and one more level or widget,
  // as in the last two cases, is refused.
  EXPECT_TRUE(parseLayout(nested(kMaxLayoutDepth)).layout);
  EXPECT_TRUE(parseLayout(wide(kMaxLayoutWidgets)).layout);
}

TEST(HeadlessLayout, APanelIsBuiltFromItsFileThenItsBuilder) {
  LayoutFolder folder;
  folder.write("Demo", R"({"size": [400, 300], "widgets": [
    {"name": "box", "kind": "Sprite", "x": 5, "y": 6, "width": 70, "height": 80, "text": "from the file",
     "children": [{"name": "okButton", "kind": "Button", "enabled": false}]}]})");
  Harness h(folder.options());
  // The builder has to be defined before createPanel, which applies the file first and the builder
  // on top. The box therefore exists when its text is replaced, and its position and size from the
  // file stay.
  h.host().panels().defineLayout("Demo", [](HeadlessPanel& p) {
    p.widget("box")->setText("from the builder");
    p.add("box.extra", WidgetKind::Text);
  });
  PanelRef panel = PanelsManager::instance().createPanel("Demo", false);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->getContentSize().width, 400);
  WidgetRef box = panel->getQZChildByName("box");
  EXPECT_EQ(box->getKind(), WidgetKind::Sprite);
  EXPECT_EQ(box->getPositionX(), 5);
  EXPECT_EQ(box->getContentSize().height, 80);
  EXPECT_EQ(box->getText(), "from the builder");
  // The panel takes a dotted path from its root, whereas getChildByName below takes the name of a
  // direct child.
  EXPECT_FALSE(panel->getQZChildByName("box.okButton")->isEnabled());
  EXPECT_EQ(box->getChildByName("extra")->getKind(), WidgetKind::Text);
  EXPECT_TRUE(h.takeLayoutErrors().empty());
}

// Covers a file that does not parse, a name without a file, a path that climbs out of the folder
// and one into a subfolder. Each gives a null panel and one error, in the order of the calls.
TEST(HeadlessLayout, APanelWithoutAUsableLayoutIsNotBuilt) {
  LayoutFolder folder;
  folder.write("Broken", R"({"widgets": [{"kind": "Button"}]})");
  Harness h(folder.options());
  for (const char* layout : {"Broken", "Absent", "../Broken", "a/b"}) {
    EXPECT_FALSE(PanelsManager::instance().createPanel(layout, false)) << layout;
  }
  // Taking the errors also clears them, which this test needs because a Harness fails its test
  // over layout errors still there at its end.
  const auto errors = h.takeLayoutErrors();
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("Broken.json: a widget without a name"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[1], "no layout Absent");
  EXPECT_EQ(errors[2], "no layout ../Broken");  // never a path outside the folder
  EXPECT_TRUE(h.logged("layout error: no layout Absent"));
}

TEST(HeadlessLayout, EveryPanelOfTheProjectHasAReadableLayout) {
  const std::filesystem::path folder = HeadlessHost::Options{}.layoutFolder;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream file(entry.path());
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const LayoutParse parsed = parseLayout(text);
    EXPECT_TRUE(parsed.layout) << entry.path() << ": " << parsed.error;
    ++files;
  }
  // Without this an empty folder would pass, as the loop would have checked nothing.
  EXPECT_GT(files, 0);
}
