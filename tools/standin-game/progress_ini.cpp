// Finding, reading and replacing the game's section of ENTPACK.INI.
#include "tools/standin-game/progress_ini.h"

#include <cctype>
#include <cstdlib>

// Edits one section of an INI text in memory; reading and writing the file is left to the caller.
// FindProgressSection copies the section's lines out, the key functions look them up and change
// them through FindKey, and ReplaceProgressSection puts them back into the text. Both ends use
// SplitLines and LocateSection, so they agree on where the section starts and stops.
const char PROGRESS_SECTION[] = "[Chip's Challenge]";

namespace {

std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The text's lines without their ends; a carriage return before a line feed
// is part of the end.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A final "\n" adds no empty line, since start then equals the size; "A\n\nB" gives "A", "" and
  // "B".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t cut = end;
    if (cut > start && text[cut - 1] == '\r') --cut;
    lines.push_back(text.substr(start, cut - start));
    start = end + 1;
  }
  return lines;
}

bool IsHeader(const std::string& line) {
  const std::string trimmed = Trim(line);
  return !trimmed.empty() && trimmed[0] == '[';
}

// The section's lines [*first, *end) within lines, blank lines at its end
// excluded, and the index of its header. Returns false when there is none.
bool LocateSection(const std::vector<std::string>& lines, size_t* header, size_t* first,
                   size_t* end) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!SameName(Trim(lines[i]), PROGRESS_SECTION)) continue;
    // Runs to the next header, then backs up over blank lines so that they stay outside as a
    // separator. With the header at 2, a key at 3, a blank at 4 and another header at 5, last goes
    // to 5 and back to 4.
    size_t last = i + 1;
    while (last < lines.size() && !IsHeader(lines[last])) ++last;
    while (last > i + 1 && Trim(lines[last - 1]).empty()) --last;
    *header = i;
    *first = i + 1;
    *end = last;
    return true;
  }
  return false;
}

// The index of the first line of key, or lines.size().
size_t FindKey(const std::vector<std::string>& lines, const std::string& key) {
  for (size_t i = 0; i < lines.size(); ++i) {
    // Only the first "=" divides the line, so a value may contain more. A line "; Score=5" has the
    // name "; Score" and does not match Score.
    const size_t equals = lines[i].find('=');
    if (equals != std::string::npos && SameName(Trim(lines[i].substr(0, equals)), key)) return i;
  }
  return lines.size();
}

}  // namespace

bool FindProgressSection(const std::string& text, std::vector<std::string>* lines) {
  lines->clear();
  const std::vector<std::string> all = SplitLines(text);
  size_t header, first, end;
  if (!LocateSection(all, &header, &first, &end)) return false;
  lines->assign(all.begin() + first, all.begin() + end);
  return true;
}

int ProgressNumber(const std::vector<std::string>& lines, const std::string& key, int fallback) {
  const size_t at = FindKey(lines, key);
  if (at == lines.size()) return fallback;
  const std::string value = Trim(lines[at].substr(lines[at].find('=') + 1));
  // strtol would turn an empty value into 0 with nothing left over, which would pass as a number.
  if (value.empty()) return fallback;
  char* end = nullptr;
  const long number = strtol(value.c_str(), &end, 10);
  // The bounds are those of a signed 16-bit number. They also catch overflow, because strtol then
  // returns the largest or smallest long, so errno need not be read.
  if (*end != 0 || number < -32768 || number > 32767) return fallback;
  return static_cast<int>(number);
}

bool HasProgressKey(const std::vector<std::string>& lines, const std::string& key) {
  return FindKey(lines, key) != lines.size();
}

void SetProgressValue(std::vector<std::string>* lines, const std::string& key,
                      const std::string& value) {
  const size_t at = FindKey(*lines, key);
  const std::string line = key + "=" + value;
  if (at == lines->size())
    lines->push_back(line);
  else
    (*lines)[at] = line;
}

std::string ReplaceProgressSection(const std::string& text, const std::vector<std::string>& lines) {
  const std::vector<std::string> all = SplitLines(text);
  size_t header = all.size(), first = all.size(), end = all.size();
  const bool found = LocateSection(all, &header, &first, &end);
  std::string out;
  auto section = [&] {
    out += PROGRESS_SECTION;
    out += '\n';
    for (const std::string& line : lines) out += line + '\n';
  };
  for (size_t i = 0; i < all.size(); ++i) {
    // The new section goes out at the old header's place, before the next line skips that header
    // and the old lines up to end.
    if (found && i == header) section();
    if (found && i >= header && i < end) continue;
    // SplitLines dropped any carriage return, so CRLF text comes out with "\n" alone, and a last
    // line without an end gains one.
    out += all[i] + '\n';
  }
  if (!found) section();
  return out;
}
