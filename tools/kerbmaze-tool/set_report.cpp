// index.html of kerbmaze-tool report: plain ASCII HTML with every level text
// escaped, so that a title like <script> shows as text.
#include "tools/kerbmaze-tool/set_report.h"

#include <cstdio>

#include "edit/cell_rule.h"
#include "level/level_codec.h"

namespace {

constexpr int kThumbnailSide = 256;  // 32 cells of 8 pixels
constexpr unsigned REPLACEMENT_CHARACTER = 0xFFFD;

// The characters of Windows-1252's bytes 0x80 to 0x9F; 0 where it has none.
const unsigned short kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The longest reference, "&#x" with eight hex digits, a semicolon and the closing null, takes 13
// bytes, so 16 hold any 32-bit value.
void AppendReference(std::string* html, unsigned character) {
  char reference[16];
  snprintf(reference, sizeof reference, "&#x%X;", character);
  *html += reference;
}

std::string Number(unsigned value) { return std::to_string(value); }

// The page up to its title text, from there to the heading's text, and the
// heading's end: the set's name goes between them.
const char kHeadStart[] =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>";
// The class names here are a contract with the code below: error, warning and info must equal what
// SeverityName returns, since that word is written as the class. pre-wrap on the hint cell makes
// the line feeds and tabs that HtmlText lets through visible.
const char kHeadEnd[] =
    "</title>\n"
    "<style>\n"
    "body { font-family: sans-serif; margin: 1em; color: #111; }\n"
    "table { border-collapse: collapse; }\n"
    "th, td { border: 1px solid #aaa; padding: 4px 6px; vertical-align: top; text-align: left; }\n"
    "th { background: #e8e8e8; }\n"
    "td.number { text-align: right; }\n"
    "td.hint { white-space: pre-wrap; max-width: 18em; }\n"
    "img { display: block; image-rendering: pixelated; }\n"
    "ul { margin: 0; padding-left: 1.2em; }\n"
    ".error { color: #b00000; font-weight: bold; }\n"
    ".warning { color: #8a5200; }\n"
    ".info { color: #555; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<h1>";
const char kHeadingEnd[] = "</h1>\n";

// These ten headings must stay in the order of the Cell calls in ReportPage.
const char kTableHead[] =
    "<table>\n"
    "<thead><tr><th>Level</th><th>Map</th><th>Title</th><th>Password</th><th>Chips required</th>"
    "<th>Chips on the map</th><th>Time</th><th>Hint</th><th>Monsters</th>"
    "<th>Check Level Set</th></tr></thead>\n"
    "<tbody>\n";

// Both arguments go in as they are: attributes needs its own leading space, and content must
// already be escaped, because some callers pass markup.
std::string Cell(const char* attributes, const std::string& content) {
  return std::string("<td") + attributes + ">" + content + "</td>";
}

// The findings of the level at 1-based position: those from *next on that
// name it, findings being in level order; *next moves past them. "none" when
// the level has none.
std::string FindingsList(unsigned position, const std::vector<CheckFinding>& findings, size_t* next) {
  // Works as one forward pass over all rows, so the caller must ask for positions in rising order
  // with the same next.
  std::string list;
  for (; *next < findings.size() && findings[*next].level <= position; ++*next) {
    const CheckFinding& f = findings[*next];
    // Passes over findings of lower levels, above all the set's own at level 0, which ReportPage
    // prints above the table without moving next.
    if (f.level != position) continue;
    char message[FINDING_MESSAGE_SIZE];
    FindingMessage(f, message, sizeof message);
    char where[24] = "";
    if (f.cell != NO_CELL) snprintf(where, sizeof where, " (%d,%d)", CellX(f.cell), CellY(f.cell));
    const char* severity = SeverityName(f.severity);
    // The severity serves twice, as the item's class and as its visible word, giving for example
    // "warning (3,3): " before the message.
    list += std::string("<li class=\"") + severity + "\">" + severity + where + ": " + HtmlText(message) +
            "</li>";
  }
  return list.empty() ? "none" : "<ul>" + list + "</ul>";
}

}  // namespace

// Three digits are a minimum width: 7 gives level-007.png, 1000 gives level-1000.png. The longest
// name, with ten digits and "-large", still fits in 32 bytes.
std::string PictureFileName(unsigned position, bool large) {
  char name[32];
  snprintf(name, sizeof name, "level-%03u%s.png", position, large ? "-large" : "");
  return name;
}

std::string HtmlText(const char* text) {
  std::string html;
  // Read as unsigned, since a signed char would make bytes from 0x80 up negative and break the
  // range tests and the table index below.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    const unsigned char c = *p;
    // Each continue here moves the for loop to the next byte; only default reaches the range
    // tests.
    switch (c) {
      case '&': html += "&amp;"; continue;
      case '<': html += "&lt;"; continue;
      case '>': html += "&gt;"; continue;
      case '"': html += "&quot;"; continue;
      case '\'': html += "&#39;"; continue;
      case '\r': continue;
      case '\t':
      case '\n': html += static_cast<char>(c); continue;
      default: break;
    }
    // Byte 0x80 takes table entry 0 and becomes &#x20AC;, while 0x81 finds a 0 there and ends as
    // &#xFFFD;, as do 0x7F and the remaining control characters.
    if (c >= 0x20 && c < 0x7F)
      html += static_cast<char>(c);
    else if (c >= 0xA0)
      AppendReference(&html, c);  // Windows-1252 agrees with Unicode from 0xA0 on
    else if (c >= 0x80 && kWindows1252High[c - 0x80] != 0)
      AppendReference(&html, kWindows1252High[c - 0x80]);
    else
      AppendReference(&html, REPLACEMENT_CHARACTER);
  }
  return html;
}

std::string ReportPage(const char* setName, const LevelSet& set, const std::vector<CheckFinding>& findings,
                       bool largePictures) {
  // Escaped once, then used in both the title and the heading.
  const std::string name = HtmlText(setName);
  std::string html = kHeadStart + name + kHeadEnd + name + kHeadingEnd;
  char summary[160];
  snprintf(summary, sizeof summary, "<p>%u levels. Check Level Set: %d errors, %d warnings, %d notes.</p>\n",
           static_cast<unsigned>(set.count), CountFindings(findings, CHECK_ERROR),
           CountFindings(findings, CHECK_WARNING), CountFindings(findings, CHECK_INFO));
  html += summary;
  for (const CheckFinding& f : findings) {  // the set's own come first
    // Relies on level order: the first finding that names a level ends the set's own.
    if (f.level != 0) break;
    char message[FINDING_MESSAGE_SIZE];
    FindingMessage(f, message, sizeof message);
    html += std::string("<p class=\"") + SeverityName(f.severity) + "\">" + SeverityName(f.severity) +
            ": " + HtmlText(message) + "</p>\n";
  }
  html += kTableHead;
  // Shared by all rows, so the findings are walked once in total.
  size_t nextFinding = 0;
  for (unsigned i = 0; i < set.count; ++i) {
    const unsigned position = i + 1;
    LevelMap map;
    DecodeLevel(set.entries[i], &map);
    const std::string picture = PictureFileName(position, false);
    const std::string link = PictureFileName(position, largePictures);
    html += "<tr id=\"level-" + Number(position) + "\">";
    html += Cell(" class=\"number\"", Number(position));
    // The size is fixed at the thumbnail's, whichever picture the link opens.
    html += Cell("", "<a href=\"" + link + "\"><img src=\"" + picture + "\" width=\"" + Number(kThumbnailSide) +
                         "\" height=\"" + Number(kThumbnailSide) + "\" alt=\"Map of level " +
                         Number(position) + "\"></a>");
    html += Cell("", HtmlText(map.title));
    html += Cell("", HtmlText(map.password));
    html += Cell(" class=\"number\"", Number(map.chipsRequired));
    // Counted from the map itself, so it can differ from the required number in the cell before.
    html += Cell(" class=\"number\"", Number(static_cast<unsigned>(CountTile(map, COMPUTER_CHIP))));
    // A limit of 0 means the level is untimed.
    html += Cell(" class=\"number\"", map.timeLimit == 0 ? "none" : Number(map.timeLimit));
    html += Cell(" class=\"hint\"", HtmlText(map.hint));
    // The length of the level's monster list: a monster tile that is on the map but not listed
    // does not count.
    html += Cell(" class=\"number\"", Number(map.monsterCount));
    html += Cell("", FindingsList(position, findings, &nextFinding));
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n</body>\n</html>\n";
  return html;
}
