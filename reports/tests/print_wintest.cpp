// Printing under Wine, in-process: PostScript printers of the tests' own are
// added to the prefix with ports that write to files; jobs go through the real
// print dialog, and ghostscript reads the pages back as text and as pixels.
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>
#include <winspool.h>

#include <atomic>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/tests/user_thread_win.h"
#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/tests/level_fixture.h"
#include "reports/print_layout.h"
#include "reports/report_ids.h"
#include "settings/settings.h"
#include "shell/tests/harness_win.h"
#include "tools/demo/demo_set.h"
#include "ui/commands.h"
#include "win/tile_renderer_win.h"
#include "win/window_state_win.h"

namespace {

constexpr DWORD kRenderMs = 60000;
constexpr int kRenderDpi = 150;  // the printers print at 300 dpi: a cell of 60 pixels renders as 30
constexpr int kPrinterDpi = 300;
constexpr TileCode kWater = 0x03;  // blue in colour, waves on white in black and white
constexpr TileCode kFire = 0x04;

// A PostScript printer description of our own: US Letter, the whole sheet
// printable, 300 dpi, colour, the standard Helvetica faces.
std::string PrinterDescription(const std::string& model) {
  return "*PPD-Adobe: \"4.3\"\n"
         "*FormatVersion: \"4.3\"\n"
         "*FileVersion: \"1.0\"\n"
         "*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n"
         "*PCFileName: \"KERBTEST.PPD\"\n"
         "*Manufacturer: \"Kerbmaze\"\n"
         "*Product: \"(" + model + ")\"\n"
         "*ModelName: \"" + model + "\"\n"
         "*ShortNickName: \"" + model + "\"\n"
         "*NickName: \"" + model + "\"\n"
         "*PSVersion: \"(3010.000) 0\"\n"
         "*LanguageLevel: \"3\"\n"
         "*ColorDevice: True\n"
         "*DefaultColorSpace: RGB\n"
         "*FileSystem: False\n"
         "*Throughput: \"1\"\n"
         "*LandscapeOrientation: Plus90\n"
         "*TTRasterizer: Type42\n"
         "*DefaultResolution: 300dpi\n"
         "*OpenUI *PageSize: PickOne\n"
         "*OrderDependency: 10 AnySetup *PageSize\n"
         "*DefaultPageSize: Letter\n"
         "*PageSize Letter/Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
         "*CloseUI: *PageSize\n"
         "*OpenUI *PageRegion: PickOne\n"
         "*OrderDependency: 10 AnySetup *PageRegion\n"
         "*DefaultPageRegion: Letter\n"
         "*PageRegion Letter/Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
         "*CloseUI: *PageRegion\n"
         "*DefaultImageableArea: Letter\n"
         "*ImageableArea Letter/Letter: \"0 0 612 792\"\n"
         "*DefaultPaperDimension: Letter\n"
         "*PaperDimension Letter/Letter: \"612 792\"\n"
         "*DefaultFont: Helvetica\n"
         "*Font Helvetica: Standard \"(001.006)\" Standard ROM\n"
         "*Font Helvetica-Bold: Standard \"(001.007)\" Standard ROM\n";
}

// Replaces any printer of that name with one whose jobs land in the file
// port, a host path. Returns false when the prefix refused a step.
bool InstallPrinter(const std::string& name, const std::string& port) {
  HANDLE old = nullptr;
  PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  if (OpenPrinterA(const_cast<char*>(name.c_str()), &old, &access)) {
    DeletePrinter(old);
    ClosePrinter(old);
  }

  // The driver files must already lie in the driver directory: the copy flag
  // does not copy the description here.
  char directory[MAX_PATH] = "";
  DWORD needed = 0;
  if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(directory),
                                  sizeof directory, &needed))
    return false;
  const std::string version = std::string(directory) + "\\3";
  CreateDirectoryA(version.c_str(), nullptr);
  const std::string model = "Kerbmaze Colour Test";
  const std::string description = version + "\\KERBCLR.PPD";
  {
    std::ofstream out(description, std::ios::binary);
    out << PrinterDescription(model);
    if (!out) return false;
  }
  DRIVER_INFO_3A driver = {};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(model.c_str());
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  driver.pDataFile = const_cast<char*>(description.c_str());
  if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES))
    return false;

  HKEY ports = nullptr;
  if (RegCreateKeyA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Ports",
                    &ports) != ERROR_SUCCESS)
    return false;
  RegSetValueExA(ports, port.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
  RegCloseKey(ports);

  PRINTER_INFO_2A printer = {};
  printer.pPrinterName = const_cast<char*>(name.c_str());
  printer.pPortName = const_cast<char*>(port.c_str());
  printer.pDriverName = const_cast<char*>(model.c_str());
  printer.pPrintProcessor = const_cast<char*>("winprint");
  printer.pDatatype = const_cast<char*>("RAW");
  HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  if (!added) return false;
  ClosePrinter(added);
  return true;
}

// Makes the printer's default device mode monochrome, as its owner sets it
// in the printer's properties: the driver's own mode with the colour field
// changed, handed back to the driver as the printer's new settings. Returns
// false when the driver refused.
bool MakeMonochrome(const std::string& name) {
  HANDLE printer = nullptr;
  if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, nullptr)) return false;
  char* device = const_cast<char*>(name.c_str());
  std::vector<char> mode(std::max(0L, DocumentPropertiesA(nullptr, printer, device, nullptr, nullptr, 0)));
  DEVMODEA* settings = reinterpret_cast<DEVMODEA*>(mode.data());
  bool done = mode.size() >= sizeof(DEVMODEA) &&
              DocumentPropertiesA(nullptr, printer, device, settings, nullptr, DM_OUT_BUFFER) == IDOK;
  if (done) {
    settings->dmFields |= DM_COLOR;
    settings->dmColor = DMCOLOR_MONOCHROME;
    done = DocumentPropertiesA(nullptr, printer, device, settings, settings,
                               DM_IN_BUFFER | DM_OUT_BUFFER | DM_UPDATE) == IDOK &&
           settings->dmColor == DMCOLOR_MONOCHROME;
  }
  ClosePrinter(printer);
  return done;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A page rendered by ghostscript.
struct Image {
  int width = 0, height = 0;
  std::string rgb;  // three bytes a pixel, rows from the top
};

// Reads a binary PPM file as ghostscript's ppmraw device writes it: "P6",
// width, height and maximum, with "#" comments between them, then the pixels.
Image ReadPpm(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  size_t at = 0;
  auto field = [&]() -> std::string {
    while (at < bytes.size()) {
      if (bytes[at] == '#') {
        at = bytes.find('\n', at);
        if (at == std::string::npos) return "";
      } else if (isspace(static_cast<unsigned char>(bytes[at]))) {
        ++at;
      } else {
        break;
      }
    }
    const size_t begin = at;
    while (at < bytes.size() && !isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    return bytes.substr(begin, at - begin);
  };
  Image image;
  if (field() != "P6") return image;
  image.width = atoi(field().c_str());
  image.height = atoi(field().c_str());
  if (field() != "255" || at >= bytes.size()) return Image();
  image.rgb = bytes.substr(at + 1);  // one white-space byte ends the header
  if (image.width <= 0 || image.rgb.size() < static_cast<size_t>(image.width) * image.height * 3)
    return Image();
  return image;
}

// The mean of each channel over a rectangle.
struct Colour {
  double r, g, b;
};

Colour MeanOfImage(const Image& image, int x, int y, int width, int height) {
  Colour sum = {0, 0, 0};
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) {
      const size_t at = (static_cast<size_t>(row) * image.width + column) * 3;
      sum.r += static_cast<unsigned char>(image.rgb[at]);
      sum.g += static_cast<unsigned char>(image.rgb[at + 1]);
      sum.b += static_cast<unsigned char>(image.rgb[at + 2]);
    }
  const double n = static_cast<double>(width) * height;
  return {sum.r / n, sum.g / n, sum.b / n};
}

Colour MeanOfPixels(const std::vector<uint32_t>& pixels) {
  Colour sum = {0, 0, 0};
  for (uint32_t p : pixels) {
    sum.r += (p >> 16) & 0xFF;
    sum.g += (p >> 8) & 0xFF;
    sum.b += p & 0xFF;
  }
  const double n = pixels.empty() ? 1 : static_cast<double>(pixels.size());
  return {sum.r / n, sum.g / n, sum.b / n};
}

double Distance(const Colour& a, const Colour& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string Describe(const Colour& c) {
  char text[64];
  snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", c.r, c.g, c.b);
  return text;
}

// The middle of a tile picture: its central 20 x 20 pixels.
Colour PictureMiddle(HBITMAP pictures, TileCode tile) {
  return MeanOfPixels(BitmapPixels(pictures, (tile / 16) * 32 + 6, (tile % 16) * 32 + 6, 20, 20));
}

// The middle of map cell (x, y) on a page rendered at kRenderDpi.
Colour CellMiddle(const Image& page, int x, int y) {
  const PageLayout layout = ComputePageLayout(kPrinterDpi, kPrinterDpi, 2550, 3300);
  const double scale = static_cast<double>(kRenderDpi) / kPrinterDpi;
  const int side = static_cast<int>(layout.cellSide * scale);
  const int left = static_cast<int>((layout.mapX + x * layout.cellSide) * scale);
  const int top = static_cast<int>((layout.mapY + y * layout.cellSide) * scale);
  return MeanOfImage(page, left + side * 6 / 32, top + side * 6 / 32, side * 20 / 32,
                     side * 20 / 32);
}

// What ghostscript reads from a job's PostScript: each page's text (spaces
// as spaces) and the first page's pixels.
struct Pages {
  std::vector<std::string> texts;
  Image first;
};

Pages Render(const ScratchFolder& folder, const std::string& postScriptUnix) {
  Pages pages;
  const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE ";
  RunHostCommand("rm -f " + folder.Unix() + "/text*.txt " + folder.Unix() + "/page*.ppm");
  EXPECT_EQ(0, RunHostCommand(gs + "-sDEVICE=txtwrite -sOutputFile=" + folder.Unix() +
                                  "/text%d.txt " + postScriptUnix, kRenderMs));
  EXPECT_EQ(0, RunHostCommand(gs + "-sDEVICE=ppmraw -r150 -dLastPage=1 -sOutputFile=" +
                                  folder.Unix() + "/page%d.ppm " + postScriptUnix, kRenderMs));
  for (int page = 1;; ++page) {
    const std::string path = folder.File("text" + std::to_string(page) + ".txt");
    if (!FileExists(path)) break;
    std::string text = ReadBytes(path);
    // The text device writes a no-break space where the page has a space.
    for (size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;) text.replace(at, 2, " ");
    pages.texts.push_back(text);
  }
  pages.first = ReadPpm(folder.File("page1.ppm"));
  return pages;
}

// One line of text on a rendered page as ghostscript's text device reads it
// from the drawing: its characters in the order drawn, the font, the size and
// the baseline in points from the top, and the left and right ends in points.
struct TextLine {
  std::string text, font;
  double size, baseline, left, right;
};

// The value of attribute name in an element's line of the text device's
// output; empty when it has none.
std::string Attribute(const std::string& line, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const size_t start = line.find(key);
  if (start == std::string::npos) return "";
  const size_t from = start + key.size();
  return line.substr(from, line.find('"', from) - from);
}

// A character as the text device escapes it: a no-break space for a space,
// character references and the five named entities.
std::string Unescape(const std::string& c) {
  static const std::pair<const char*, const char*> kNamed[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
  for (const auto& named : kNamed)
    if (c == named.first) return named.second;
  if (c.rfind("&#x", 0) == 0) {
    const long code = strtol(c.c_str() + 3, nullptr, 16);
    return std::string(1, code == 0xA0 ? ' ' : static_cast<char>(code));
  }
  return c;
}

// The lines of the first page: characters drawn one after the other with the
// same font, size and baseline form one line.
std::vector<TextLine> PageLines(const ScratchFolder& folder, const std::string& postScriptUnix) {
  const std::string out = folder.Unix() + "/spans.xml";
  EXPECT_EQ(0, RunHostCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -dTextFormat=0 "
                              "-dLastPage=1 -sOutputFile=" + out + " " + postScriptUnix, kRenderMs));
  std::vector<TextLine> lines;
  std::istringstream xml(ReadBytes(folder.File("spans.xml")));
  std::string element, font;
  double size = 0;
  while (std::getline(xml, element)) {
    if (element.rfind("<span ", 0) == 0) {
      font = Attribute(element, "font");
      size = atof(Attribute(element, "size").c_str());
      continue;
    }
    if (element.rfind("<char ", 0) != 0) continue;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    sscanf(Attribute(element, "bbox").c_str(), "%lf %lf %lf %lf", &x0, &y0, &x1, &y1);
    if (lines.empty() || lines.back().font != font || lines.back().size != size ||
        lines.back().baseline != y0)
      lines.push_back({"", font, size, y0, x0, x1});
    lines.back().text += Unescape(Attribute(element, "c"));
    lines.back().right = x1;
  }
  return lines;
}

class PrintTest : public ShellTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = new ScratchFolder;
    installed_ = InstallPrinter("Kerbmaze Colour", Port("colour.ps")) &&
                 InstallPrinter("Kerbmaze Mono", Port("mono.ps")) && MakeMonochrome("Kerbmaze Mono") &&
                 InstallPrinter("Kerbmaze Broken", "/nonexistent-kerbmaze/out.ps");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(installed_) << "the test printers could not be added to the prefix";
    for (const char* port : {"colour.ps", "mono.ps"}) DeleteFileA(folder_->File(port).c_str());
  }

  static std::string Port(const std::string& name) { return folder_->Unix() + "/" + name; }

  // Runs Print with printer as the default while user acts on its dialogs.
  // Returns the text of the message box the job ended with, answered with
  // OK, or empty when it ended without one.
  static std::string Print(const char* printer, const std::function<void()>& user) {
    EXPECT_TRUE(SetDefaultPrinterA(printer));
    std::atomic<bool> finished(false);
    std::string message;
    WhileUserActs([&] {
      Command(CMD_FILE_PRINT);
      finished = true;
    }, [&] {
      user();
      WaitUntil([&] { return finished || DialogShown(Self(), "Kerbmaze"); });
      if (HWND box = finished ? nullptr : WaitForBox(Self(), "Kerbmaze")) {
        message = BoxText(box);
        PressButton(box, IDOK);
      }
    });
    return message;
  }

  // The PostScript of the job that landed in the port file, once the spooler
  // has written it whole (a few milliseconds after the job here); empty when
  // none came within ms.
  static std::string Job(const std::string& name, DWORD ms = kDriverWaitMs) {
    std::string job;
    WaitUntil([&] {
      job = ReadBytes(folder_->File(name));
      return job.find("%%EOF") != std::string::npos;
    }, ms);
    return job;
  }

  // Presses OK in the print dialog after checking its page range; with all,
  // chooses all pages first.
  static void AcceptPrintDialog(const std::string& from, bool all = false) {
    HWND dialog = WaitForDialog(Self(), "Print");
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(from, ControlText(dialog, edt1));
    EXPECT_EQ(from, ControlText(dialog, edt2));
    EXPECT_EQ(BST_CHECKED, SendMessageA(GetDlgItem(dialog, rad3), BM_GETCHECK, 0, 0));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, rad2)));  // no selection to print
    if (all) {
      SetCheck(dialog, rad3, false);
      SetCheck(dialog, rad1, true);
    }
    PressButton(dialog, IDOK);
    EXPECT_TRUE(WaitGone(dialog));
  }

  // A level whose first row holds water, fire, wall and a bug on floor, with
  // chips on both layers.
  static LevelMap Sample(const char* title) {
    LevelMap map = BlankLevel(title);
    map.top[MapCell(0, 0)] = kWater;
    map.top[MapCell(1, 0)] = kFire;
    map.top[MapCell(2, 0)] = WALL;
    map.top[MapCell(3, 0)] = COMPUTER_CHIP;
    map.top[MapCell(4, 0)] = DIRT;
    map.bottom[MapCell(4, 0)] = COMPUTER_CHIP;
    map.chipsRequired = 2;
    map.timeLimit = 250;
    return map;
  }

  static ScratchFolder* folder_;
  static bool installed_;
};

ScratchFolder* PrintTest::folder_ = nullptr;
bool PrintTest::installed_ = false;

}  // namespace

TEST_F(PrintTest, TheShownLevelPrintsOnePageWithItsHeadingAndLines) {
  for (int i = 1; i <= 6; ++i) AppendLevel(Sample(i == 5 ? "Fifth Floor" : "Other"));
  ShowLevel(4);
  EXPECT_EQ("", Print("Kerbmaze Colour", [] { AcceptPrintDialog("5"); }));
  ASSERT_NE("", Job("colour.ps"));
  const Pages pages = Render(*folder_, Port("colour.ps"));
  ASSERT_EQ(1u, pages.texts.size());
  const std::string& text = pages.texts[0];
  // The legend's wording for each show option is pinned by the layout tests.
  const PageText legend = FormatPageText(5, gWorkingLevel);
  for (const char* line : {"Level 5: Fifth Floor", "Password: ABCD", "Chips Req'd/Avail: 2/2",
                           "Time: 250", "Hint: <none>", legend.right[0], legend.right[1],
                           legend.right[2]})
    EXPECT_NE(std::string::npos, text.find(line)) << line << " not in:\n" << text;
  EXPECT_EQ(nullptr, ModelessDialog);
}

TEST_F(PrintTest, TheHeadingIsCentredInBoldAndTheSevenLinesStandInTheirPlaces) {
  LevelMap level = Sample("Fifth Floor");
  snprintf(level.hint, sizeof level.hint, "%s", "Mind the fire");
  AppendLevel(level);
  AppendLevel(Sample("Unprinted"));
  ShowLevel(0);
  EXPECT_EQ("", Print("Kerbmaze Colour", [] { AcceptPrintDialog("1"); }));
  ASSERT_NE("", Job("colour.ps"));
  const std::vector<TextLine> lines = PageLines(*folder_, Port("colour.ps"));
  const auto find = [&](const std::string& text) -> const TextLine* {
    for (const TextLine& line : lines)
      if (line.text == text) return &line;
    ADD_FAILURE() << "no line \"" << text << "\" on the page";
    return nullptr;
  };
  // The layout in printer pixels, the page's text in points.
  const PageLayout layout = ComputePageLayout(kPrinterDpi, kPrinterDpi, 2550, 3300);
  const auto points = [](int pixels) { return pixels * 72.0 / kPrinterDpi; };
  const PageText text = FormatPageText(1, gWorkingLevel);
  ASSERT_STREQ("Level 1: Fifth Floor", text.heading);

  const TextLine* heading = find(text.heading);
  ASSERT_NE(nullptr, heading);
  EXPECT_NE(std::string::npos, heading->font.find("Bold")) << heading->font;
  EXPECT_NEAR(points(-layout.headingHeight), heading->size, 0.1);
  EXPECT_NEAR(points(layout.headingX), (heading->left + heading->right) / 2, 1.5) << "not centred";
  // Top-aligned: the baseline lies one ascent below the point.
  EXPECT_GT(heading->baseline, points(layout.headingY));
  EXPECT_LT(heading->baseline, points(layout.headingY) + heading->size);

  const struct Row {
    const char* text;
    int x, y;  // the point the line is aligned to
  } kRows[] = {
      {text.left[0], layout.leftX, layout.lineY[0]},  {text.left[1], layout.leftX, layout.lineY[1]},
      {text.left[2], layout.leftX, layout.lineY[2]},  {text.left[3], layout.leftX, layout.lineY[3]},
      {text.right[0], layout.rightX, layout.lineY[0]}, {text.right[1], layout.rightX, layout.lineY[1]},
      {text.right[2], layout.rightX, layout.lineY[2]},
  };
  double ascent = -1;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.text);
    const TextLine* line = find(row.text);
    if (!line) continue;
    EXPECT_EQ(std::string::npos, line->font.find("Bold")) << line->font;
    EXPECT_NEAR(points(-layout.textHeight), line->size, 0.1);
    EXPECT_NEAR(points(row.x), line->left, 1.0) << "not left-aligned there";
    // Top-aligned in one font: every baseline lies the same ascent below its point.
    if (ascent < 0) ascent = line->baseline - points(row.y);
    EXPECT_NEAR(ascent, line->baseline - points(row.y), 0.5);
  }
  EXPECT_GT(ascent, 0);
  EXPECT_LT(ascent, points(-layout.textHeight));
}

TEST_F(PrintTest, TheShownLevelPrintsAsEditedWithoutBeingCommitted) {
  AppendLevel(Sample("Stored"));
  AppendLevel(Sample("Unprinted"));
  ShowLevel(0);
  gSettings.FORCE_BW = 0;
  snprintf(gWorkingLevel.title, sizeof gWorkingLevel.title, "%s", "Edited");
  gWorkingLevel.top[MapCell(0, 0)] = kFire;  // water in the stored record
  MarkLevelModified(true);
  EXPECT_EQ("", Print("Kerbmaze Colour", [] { AcceptPrintDialog("1"); }));
  ASSERT_NE("", Job("colour.ps"));
  const Pages pages = Render(*folder_, Port("colour.ps"));
  ASSERT_EQ(1u, pages.texts.size());
  EXPECT_NE(std::string::npos, pages.texts[0].find("Level 1: Edited")) << pages.texts[0];
  ASSERT_GT(pages.first.width, 0);
  const Colour printed = CellMiddle(pages.first, 0, 0);
  EXPECT_LT(Distance(printed, PictureMiddle(gTileBitmap, kFire)), 40)
      << "printed " << Describe(printed) << ", fire "
      << Describe(PictureMiddle(gTileBitmap, kFire));
  // The set keeps its record and the edits stay uncommitted.
  LevelMap stored;
  DecodeLevel(gLevelSet.entries[0], &stored);
  EXPECT_STREQ("Stored", stored.title);
  EXPECT_EQ(kWater, stored.top[MapCell(0, 0)]);
  EXPECT_TRUE(gLevelModified);
  EXPECT_FALSE(gSetModified);
}

TEST_F(PrintTest, AllPagesPrintEveryLevelInOrder) {
  AppendLevel(Sample("Alpha"));
  AppendLevel(Sample("Beta"));
  AppendLevel(Sample("Gamma"));
  ShowLevel(1);
  EXPECT_EQ("", Print("Kerbmaze Colour", [] { AcceptPrintDialog("2", true); }));
  ASSERT_NE("", Job("colour.ps"));
  const Pages pages = Render(*folder_, Port("colour.ps"));
  ASSERT_EQ(3u, pages.texts.size());
  const char* headings[] = {"Level 1: Alpha", "Level 2: Beta", "Level 3: Gamma"};
  for (int page = 0; page < 3; ++page)
    EXPECT_NE(std::string::npos, pages.texts[page].find(headings[page])) << pages.texts[page];
}

TEST_F(PrintTest, TheMapIsDrawnWithTheColourOrTheBlackAndWhitePictures) {
  // The colour printer's mode reports colour, the other's default mode was
  // made monochrome: FORCE_BW 1 or a monochrome mode choose the black-and-white pictures.
  static const struct {
    const char* printer;
    const char* port;
    int16_t forceBw;
    bool blackAndWhite;
  } kCases[] = {{"Kerbmaze Colour", "colour.ps", 0, false},
                {"Kerbmaze Colour", "colour.ps", 1, true},
                {"Kerbmaze Mono", "mono.ps", 0, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.printer << ", FORCE_BW " << c.forceBw);
    SetUp();
    AppendLevel(Sample("Pictures"));
    AppendLevel(Sample("Unprinted"));
    ShowLevel(0);
    gSettings.FORCE_BW = c.forceBw;
    EXPECT_EQ("", Print(c.printer, [] { AcceptPrintDialog("1"); }));
    ASSERT_NE("", Job(c.port));
    const Pages pages = Render(*folder_, Port(c.port));
    ASSERT_GT(pages.first.width, 0);
    HBITMAP expected = c.blackAndWhite ? gBwTileBitmap : gTileBitmap;
    HBITMAP other = c.blackAndWhite ? gTileBitmap : gBwTileBitmap;
    static const struct {
      int x;
      TileCode tile;
    } kCells[] = {{0, kWater}, {1, kFire}, {2, WALL}, {3, COMPUTER_CHIP}, {5, FLOOR}};
    for (const auto& cell : kCells) {
      SCOPED_TRACE(TileName(cell.tile));
      const Colour printed = CellMiddle(pages.first, cell.x, 0);
      const Colour picture = PictureMiddle(expected, cell.tile);
      EXPECT_LT(Distance(printed, picture), 40)
          << "printed " << Describe(printed) << ", picture " << Describe(picture);
    }
    // Water tells the two sets apart: blue in colour, white and black waves otherwise.
    EXPECT_GT(Distance(CellMiddle(pages.first, 0, 0), PictureMiddle(other, kWater)), 120);
  }
}

TEST_F(PrintTest, EveryCellOfADemoLevelIsPrintedAsTheMapViewDrawsIt) {
  ReleaseLevels(gLevelSet.entries, gLevelSet.count);
  gLevelSet.count = 0;
  ASSERT_TRUE(BuildDemoSet(&gLevelSet));
  ShowLevel(1);
  gSettings.FORCE_BW = 0;  // the shipped setting prints in black and white
  EXPECT_EQ("", Print("Kerbmaze Colour", [] { AcceptPrintDialog("2"); }));
  const std::string job = Job("colour.ps");
  ASSERT_NE("", job);
  // tools/print-page.sh renders this page for the README.
  if (const char* keep = getenv("KERBMAZE_PRINTED_PAGE")) std::ofstream(keep, std::ios::binary) << job;
  const Pages pages = Render(*folder_, Port("colour.ps"));
  ASSERT_GT(pages.first.width, 0);
  // Cells with something buried are drawn from two pictures; every other cell
  // is the picture of its top tile as the show options display it.
  int compared = 0;
  std::string wrong;
  for (int y = 0; y < MAP_SIZE; ++y)
    for (int x = 0; x < MAP_SIZE; ++x) {
      const int cell = MapCell(x, y);
      if (gWorkingLevel.bottom[cell] != FLOOR) continue;
      const TileCode shown = DisplayTile(gWorkingLevel.top[cell]);
      const Colour printed = CellMiddle(pages.first, x, y);
      const Colour picture = PictureMiddle(gTileBitmap, shown);
      ++compared;
      if (Distance(printed, picture) >= 40)
        wrong += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + TileName(shown) +
                 " printed " + Describe(printed) + " picture " + Describe(picture) + ";";
    }
  EXPECT_GT(compared, 900);
  EXPECT_EQ("", wrong);
}

TEST_F(PrintTest, CancelDuringAFivePageJobAbortsIt) {
  // The Escape key reaches the progress dialog through the pump's keyboard
  // handling of the modeless dialog.
  static const struct {
    const char* how;
    bool key;
  } kCases[] = {{"the Cancel button", false}, {"the Escape key", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.how);
    SetUp();
    for (int i = 0; i < 5; ++i) AppendLevel(Sample("Long"));
    ShowLevel(0);
    std::string progress;
    HWND abort = nullptr;
    const std::string message = Print("Kerbmaze Colour", [&] {
      AcceptPrintDialog("1", true);
      abort = WaitForDialog(Self(), "Printing...");
      ASSERT_NE(nullptr, abort);
      EXPECT_EQ("Now Printing: ", ControlText(abort, IDC_PRINT_NOW));
      ASSERT_TRUE(
          WaitUntil([&] { return ControlText(abort, IDC_PRINT_LEVEL) == "level 3..."; }, 20000));
      progress = ControlText(abort, IDC_PRINT_LEVEL);
      if (c.key)
        PostMessageA(GetDlgItem(abort, IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 0);
      else
        PressButton(abort, IDCANCEL);
    });
    EXPECT_EQ("level 3...", progress);
    EXPECT_EQ("Print cancelled...", message);
    EXPECT_FALSE(IsWindow(abort));
    EXPECT_EQ(nullptr, ModelessDialog);
    // The aborted job left nothing for the spooler: no pages reach the port.
    EXPECT_EQ("", Job("colour.ps", 1000));
  }
}

TEST_F(PrintTest, TheEditorStaysUsableWhileAJobRuns) {
  // Print again does nothing until the job ends, and a level deleted
  // meanwhile is not printed.
  for (const char* title : {"One", "Two", "Three", "Four", "Five"}) AppendLevel(Sample(title));
  ShowLevel(4);
  bool secondDialog = false;
  EXPECT_EQ("", Print("Kerbmaze Colour", [&] {
    AcceptPrintDialog("5", true);
    HWND abort = WaitForDialog(Self(), "Printing...");
    ASSERT_NE(nullptr, abort);
    PostMessageA(MainWindow(), WM_COMMAND, CMD_FILE_PRINT, 0);
    PostMessageA(MainWindow(), WM_COMMAND, CMD_LEVEL_DELETE, 0);
    WaitUntil([&] {
      secondDialog = secondDialog || DialogShown(Self(), "Print");
      return !IsWindow(abort);
    });
  }));
  EXPECT_FALSE(secondDialog);
  EXPECT_EQ(4, gLevelSet.count);
  ASSERT_NE("", Job("colour.ps"));
  const Pages pages = Render(*folder_, Port("colour.ps"));
  ASSERT_EQ(4u, pages.texts.size());
  EXPECT_NE(std::string::npos, pages.texts[3].find("Level 4: Four"));
}

TEST_F(PrintTest, APortThatCannotBeWrittenIsAnError) {
  AppendLevel(Sample("Nowhere"));
  AppendLevel(Sample("Unprinted"));
  ShowLevel(0);
  EXPECT_EQ("Error during print.", Print("Kerbmaze Broken", [] { AcceptPrintDialog("1"); }));
  EXPECT_EQ(nullptr, ModelessDialog);
}
