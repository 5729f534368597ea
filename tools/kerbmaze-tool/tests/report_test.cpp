// kerbmaze-tool report: the page read back by a strict HTML parser with
// hostile titles, hints and passwords shown as text, every level's findings
// with their severity, the pictures at their scales, and folders that cannot
// take the report, which keep every earlier file whole.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "level/objects.h"
#include "tools/kerbmaze-tool/set_report.h"
#include "tools/kerbmaze-tool/tests/png_reading.h"
#include "tools/kerbmaze-tool/tests/tool_fixture.h"

namespace {


// The findings cell of each level as the page should show it, made from the
// lines of kerbmaze-tool check ("level N (x,y): severity: message"): each
// finding as "severity (x,y): message" and a bar for its list item's end, a
// backslash doubled as read_report.py writes it.
std::map<unsigned, std::string> FindingCells(const std::string& checkOutput) {
  std::map<unsigned, std::string> cells;
  size_t at = 0;
  while (at < checkOutput.size()) {
    const size_t end = checkOutput.find('\n', at);
    const std::string line = checkOutput.substr(at, end - at);
    at = end + 1;
    unsigned level = 0;
    int used = 0;
    sscanf(line.c_str(), "level %u%n", &level, &used);
    std::string rest = line.substr(used);  // " (x,y): severity: message" or ": severity: message"
    std::string where;
    if (rest.compare(0, 2, " (") == 0) {
      where = rest.substr(0, rest.find(')') + 1);
      rest = rest.substr(where.size());
    }
    const size_t colon = rest.find(": ", 2);
    std::string cell = rest.substr(2, colon - 2) + where + rest.substr(colon) + "|";
    for (size_t slash = cell.find('\\'); slash != std::string::npos; slash = cell.find('\\', slash + 2))
      cell.insert(slash, 1, '\\');
    cells[level] += cell;
  }
  return cells;
}

// The names of the files in folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The command's whole standard output and its exit status.
struct Output {
  int status;
  std::string text;
};
Output RunShell(const std::string& command) {
  Output output = {-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.text.append(buffer, n);
  output.status = pclose(pipe);
  return output;
}

// How many times text holds part.
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string Row(const std::vector<std::string>& cells) {
  std::string row;
  for (const std::string& cell : cells) row += (row.empty() ? "" : "\t") + cell;
  return row + "\n";
}

// What read_report.py prints for the page at path, a line per row and one
// of its links; "failed: ..." with its complaint when it refuses the page.
std::string ReadBack(const std::string& page) {
  const Output output =
      RunShell("python3 " KERB_SOURCE_DIR "/tools/kerbmaze-tool/tests/read_report.py '" + page + "' 2>&1");
  return output.status == 0 ? output.text : "failed: " + output.text;
}

class Report : public Tool {
 protected:
  std::string web_ = dir_.File("web");
};

TEST_F(Report, HostileTextsShowAsTextBesideTheFindings) {
  LevelMap script = PlayableLevel("<script>alert(1)</script>", "A&<>");
  strcpy(script.hint, "<b>bold</b>\r\nA & B's \"quote\"\tend");
  script.chipsRequired = 2;
  script.top[MapCell(5, 5)] = COMPUTER_CHIP;
  LevelMap ampersand = BlankLevel("A & B");
  ampersand.top[MapCell(3, 3)] = 0x40;  // a bug not in the monster list
  LevelMap windows = PlayableLevel("Caf\xE9 \x80\x81\x9F", "\x01" "BCD");
  strcpy(windows.hint, "&amp; stays &amp;");
  windows.timeLimit = 0;
  LevelMap closing = PlayableLevel("</td></tr></table><!--", "WXYZ");
  AddMonster(&closing, 1, 1);
  closing.top[MapCell(1, 1)] = 0x44;  // a listed glider
  const std::string set = WriteSet("hostile & <set>.dat", {script, ampersand, windows, closing});

  const Result report = RunCommand({"report", set, web_});
  ASSERT_EQ(0, report.status) << report.err;
  EXPECT_EQ("", report.out + report.err);
  std::map<unsigned, std::string> findings = FindingCells(RunCommand({"check", set}).out);
  const auto findingsOf = [&](unsigned level) { return findings.count(level) ? findings[level] : "none"; };
  const std::string expected =
      // The record keeps only capitals in a password: the rest come back as spaces.
      Row({"1", "", "<script>alert(1)</script>", "A   ", "2", "1", "100",
           "<b>bold</b>\\nA & B's \"quote\"\\tend", "0", findingsOf(1)}) +
      "links:level-001.png level-001.png\n" +
      Row({"2", "", "A & B", "ABCD", "0", "0", "none", "", "0", findingsOf(2)}) +
      "links:level-002.png level-002.png\n" +
      Row({"3", "", u8"Caf\u00E9 \u20AC\uFFFD\u0178", " BCD", "0", "0", "none", "&amp; stays &amp;", "0",
           findingsOf(3)}) +
      "links:level-003.png level-003.png\n" +
      Row({"4", "", "</td></tr></table><!--", "WXYZ", "0", "0", "100", "", "1", findingsOf(4)}) +
      "links:level-004.png level-004.png\n";
  EXPECT_EQ(expected, ReadBack(web_ + "/index.html"));
  // The check of these levels finds something of each severity, so the
  // comparison above covers all three.
  EXPECT_NE(std::string::npos, findingsOf(1).find("error: 2 chips required")) << findingsOf(1);
  EXPECT_NE(std::string::npos, findingsOf(2).find("warning (3,3)")) << findingsOf(2);
  EXPECT_NE(std::string::npos, findingsOf(3).find("info: no time limit")) << findingsOf(3);
  EXPECT_EQ("none", findingsOf(4));
  // The set's name heads the page, escaped too.
  const Bytes page = ReadFile(web_ + "/index.html");
  EXPECT_NE(std::string::npos, std::string(page.begin(), page.end()).find("<h1>hostile &amp; &lt;set&gt;.dat</h1>"));
}

// A finding on the set as a whole, its signature, stands above the table,
// which holds the levels' own.
TEST_F(Report, TheSetsOwnFindingStandsAboveTheTable) {
  const std::string set = WriteSet("foreign.dat", {PlayableLevel("ONE")});
  Bytes file = ReadFile(set);
  file[3] = 0x7F;
  WriteFile(set, file);
  const Result report = RunCommand({"report", set, web_});
  ASSERT_EQ(0, report.status) << report.err;
  const Bytes bytes = ReadFile(web_ + "/index.html");
  const std::string page(bytes.begin(), bytes.end());
  const size_t line = page.find("<p class=\"warning\">warning: the set&#39;s signature 0x7F02AAAC is neither "
                                "0x0002AAAC nor 0x0102AAAC: Tile World will not open the set</p>");
  EXPECT_NE(std::string::npos, line) << page;
  EXPECT_LT(line, page.find("<table"));
  EXPECT_EQ(Row({"1", "", "ONE", "ABCD", "0", "0", "100", "", "0", "none"}) +
                "links:level-001.png level-001.png\n",
            ReadBack(web_ + "/index.html"));
}

TEST(HtmlText, EscapesMarkupAndNamesEveryByteAsItsCharacter) {
  static const struct {
    const char* text;
    const char* html;
  } kCases[] = {
      {"plain text 0-9", "plain text 0-9"},
      {"<a href=\"x\">&amp;'</a>", "&lt;a href=&quot;x&quot;&gt;&amp;amp;&#39;&lt;/a&gt;"},
      {"tab\tand\r\nline", "tab\tand\nline"},
      {"\x01\x1F\x7F", "&#xFFFD;&#xFFFD;&#xFFFD;"},
      {"\x80\x81\x8D\x8F\x90\x9D\x9F", "&#x20AC;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#x178;"},
      {"\xA0\xE9\xFF", "&#xA0;&#xE9;&#xFF;"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.html, HtmlText(c.text));
  }
}

TEST_F(Report, PicturesAtEightPixelsACellAndLargerOnRequest) {
  LevelMap first = PlayableLevel("First");
  first.top[MapCell(31, 31)] = WALL;
  LevelMap second = PlayableLevel("Second");
  second.top[MapCell(10, 20)] = 0x2A;  // a bomb
  const std::string set = WriteSet("set.dat", {first, second});
  static const struct {
    const char* scale;
    int side;
  } kCases[] = {{"16", 512}, {"32", 1024}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.scale);
    ScratchDir dir;
    const std::string web = dir.File("web");
    const Result report = RunCommand({"report", set, web, "--scale", c.scale});
    ASSERT_EQ(0, report.status) << report.err;
    EXPECT_EQ((std::vector<std::string>{"index.html", "level-001-large.png", "level-001.png",
                                        "level-002-large.png", "level-002.png"}),
              FolderNames(web));
    const std::string rows = ReadBack(web + "/index.html");
    EXPECT_NE(std::string::npos, rows.find("links:level-002-large.png level-002.png\n")) << rows;
    for (const char* level : {"1", "2"}) {
      SCOPED_TRACE(level);
      const std::string name = web + "/level-00" + level;
      const RgbPicture small = ReadPng(name + ".png"), large = ReadPng(name + "-large.png");
      ASSERT_EQ(256, small.width);
      ASSERT_EQ(256, small.height);
      ASSERT_EQ(c.side, large.width);
      ASSERT_EQ(c.side, large.height);
      // Shrunk, both keep of each run of source pixels the last column and
      // the first row, so the small picture is every second or fourth
      // pixel of the large one, from its second or fourth column.
      const int step = c.side / 256;
      int differences = 0;
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
          for (int k = 0; k < 3; ++k)
            differences += small.pixels[(y * 256 + x) * 3 + k] !=
                           large.pixels[((y * step) * c.side + x * step + step - 1) * 3 + k];
      EXPECT_EQ(0, differences);
      // kerbmaze-tool picture writes the same file at the same scale.
      const std::string single = dir.File("single.png");
      ASSERT_EQ(0, RunCommand({"picture", set, level, single, "--scale", c.scale}).status);
      EXPECT_EQ(ReadFile(name + "-large.png"), ReadFile(single));
    }
  }
}

TEST_F(Report, ReadOnlyFilesStayAsTheyWereAndNoTemporaryFileIsLeft) {
  const std::string set = WriteSet("set.dat", {PlayableLevel("One"), PlayableLevel("Two")});
  const Bytes old = {'o', 'l', 'd'};
  static const struct {
    const char* what;
    const char* protectedName;
    std::vector<std::string> names;  // in the folder afterwards
  } kCases[] = {
      {"the page", "index.html", {"index.html", "level-001.png", "level-002.png"}},
      {"the second picture", "level-002.png", {"level-001.png", "level-002.png"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string web = dir.File("web");
    ASSERT_EQ(0, mkdir(web.c_str(), 0777));
    const std::string target = web + "/" + c.protectedName;
    WriteFile(target, old);
    ASSERT_EQ(0, chmod(target.c_str(), 0444));
    const Result report = RunCommand({"report", set, web});
    EXPECT_EQ(1, report.status);
    EXPECT_EQ("Error writing '" + target + "'\n", report.err);
    EXPECT_EQ(old, ReadFile(target));
    EXPECT_EQ(c.names, FolderNames(web));
    chmod(target.c_str(), 0644);
  }
}

// A level whose cells differ from their neighbours, so that its pictures
// compress poorly and a few fill a small disk.
LevelMap BusyLevel(unsigned seed) {
  LevelMap map = PlayableLevel("Busy");
  for (int cell = 2; cell < LAYER_CELLS; ++cell) map.top[cell] = (cell * 7 + seed * 13 + cell / 5) % 0x3C;
  return map;
}

TEST_F(Report, AFullDiskEndsTheReportWithEveryFileWhole) {
  const std::string disk = dir_.File("disk");
  ASSERT_EQ(0, mkdir(disk.c_str(), 0777));
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=96k") != 0)
    GTEST_SKIP() << "no small disk can be mounted here (mounting needs a superuser)";
  std::vector<LevelMap> levels;
  for (unsigned i = 0; i < 40; ++i) levels.push_back(BusyLevel(i));
  const std::string set = WriteSet("busy.dat", levels);
  const std::string page = disk + "/index.html";
  const Bytes old = {'<', 'p', '>', 'o', 'l', 'd'};
  WriteFile(page, old);
  const Result report = RunCommand({"report", set, disk});
  EXPECT_EQ(1, report.status);
  EXPECT_EQ(0u, report.err.find("Error writing '" + disk + "/level-0")) << report.err;
  EXPECT_EQ(old, ReadFile(page));
  const std::vector<std::string> names = FolderNames(disk);
  EXPECT_LT(names.size(), 41u);  // the disk was full before the last picture
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    if (name == "index.html") continue;
    ASSERT_EQ(0u, name.find("level-0"));  // no temporary file left
    EXPECT_EQ(256, ReadPng(disk + "/" + name).width);  // and every picture whole
  }
  umount(disk.c_str());
}

// A real browser, Debian's Chromium (or the one CHROMIUM names), reads the
// page: the document it builds holds the hostile title as text in its cell
// and no script element at all.
TEST_F(Report, ChromiumShowsAHostileTitleAsText) {
  const char* named = getenv("CHROMIUM");
  const std::string browser = named && *named ? named : RunShell("command -v chromium").text;
  ASSERT_FALSE(browser.empty()) << "no chromium on the PATH (tools/setup.sh installs it)";
  LevelMap level = PlayableLevel("<script>document.title='run'</script>");
  strcpy(level.hint, "A & B <img src=x onerror=alert(1)>");
  const std::string set = WriteSet("hostile.dat", {level});
  ASSERT_EQ(0, RunCommand({"report", set, web_}).status);
  // No background traffic, and a profile of its own; as root Chromium starts only without its sandbox.
  std::string command = std::string(browser.substr(0, browser.find('\n'))) +
                        " --headless --disable-gpu --no-first-run --disable-background-networking"
                        " --disable-component-update --disable-sync --user-data-dir='" + dir_.File("profile") + "'";
  if (geteuid() == 0) command += " --no-sandbox";
  const Output dom = RunShell(command + " --dump-dom 'file://" + web_ + "/index.html' 2>/dev/null");
  ASSERT_EQ(0, dom.status) << dom.text;
  EXPECT_EQ(1u, Occurrences(dom.text, "<td>&lt;script&gt;document.title='run'&lt;/script&gt;</td>")) << dom.text;
  EXPECT_EQ(1u, Occurrences(dom.text, "A &amp; B &lt;img src=x onerror=alert(1)&gt;")) << dom.text;
  EXPECT_EQ(0u, Occurrences(dom.text, "<script")) << dom.text;
  EXPECT_EQ(1u, Occurrences(dom.text, "<title>hostile.dat</title>")) << dom.text;
}

}  // namespace
