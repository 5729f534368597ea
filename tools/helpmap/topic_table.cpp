// The table of numbered help topics: parsing its lines, and matching titles.
#include "tools/helpmap/topic_table.h"

#include <cctype>
#include <set>
#include <sstream>

namespace {

// Dropping '\r' lets a table with CRLF line ends parse alike, since getline splits at '\n' only.
// Text that is all blanks gives "".
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// Stops at the first bad line; rows then still holds the lines read before it, so use it only on
// true. The message starts with the line number, counting blank and comment lines too.
bool ParseTopicTable(const std::string& text, std::vector<HelpTopicRow>* rows, std::string* error) {
  rows->clear();
  std::set<uint32_t> numbers;
  std::istringstream lines(text);
  std::string line;
  for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
    line = Trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    size_t end = 0;
    while (end < line.size() && isdigit(static_cast<unsigned char>(line[end]))) ++end;
    // At most nine digits, so the number stays at or below 999999999: stoul cannot throw and the
    // cast to 32 bits loses nothing. The size test must come before line[end] is read.
    if (end == 0 || end > 9 || end == line.size() || !isspace(static_cast<unsigned char>(line[end]))) {
      *error = where + "expected a number, a topic name and a title";
      return false;
    }
    HelpTopicRow row;
    row.number = static_cast<uint32_t>(std::stoul(line.substr(0, end)));
    const std::string rest = Trimmed(line.substr(end));
    const size_t nameEnd = rest.find_first_of(" \t");
    if (nameEnd == std::string::npos) {
      *error = where + "topic " + std::to_string(row.number) + " has no title";
      return false;
    }
    row.name = rest.substr(0, nameEnd);
    row.title = Trimmed(rest.substr(nameEnd));
    // Compared by value, so "7" and "007" clash; a name may repeat under different numbers.
    if (!numbers.insert(row.number).second) {
      *error = where + "number " + std::to_string(row.number) + " is given twice";
      return false;
    }
    rows->push_back(row);
  }
  return true;
}

bool TitleMatches(const std::string& shown, const std::string& title) {
  const size_t colon = shown.find(": ");
  if (colon == std::string::npos) return shown == title;
  // What precedes the colon is the section's label and number: "Section
  // A.12", or "A.12" alone.
  std::string label = shown.substr(0, colon);
  // "Section 4.3" splits into "Section" and "4.3".
  const size_t space = label.rfind(' ');
  if (space != std::string::npos) {
    const std::string word = label.substr(0, space);
    if (word != "Section" && word != "Chapter" && word != "Appendix") return shown == title;
    label = label.substr(space + 1);
  }
  if (label.empty()) return shown == title;
  for (char c : label)
    if (!isalnum(static_cast<unsigned char>(c)) && c != '.') return shown == title;
  // Only the first ": " is cut, so "Section 4.3: A: B" is compared as "A: B".
  return shown.substr(colon + 2) == title;
}
