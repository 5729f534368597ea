// The game's progress in ENTPACK.INI: the lines of its "[Chip's Challenge]"
// section, read at start and written back into the file at exit, everything
// outside the section left as it stood.
#pragma once
#include <string>
#include <vector>

// The section header as the game writes it; found without regard to case.
extern const char PROGRESS_SECTION[];

// The lines of the section in text (an INI file's contents), without the
// header, without line ends and without the blank lines that end it. Returns
// false, lines empty, when the text holds no such section; the first of
// several is taken.
bool FindProgressSection(const std::string& text, std::vector<std::string>* lines);

// The number after "key=" in the first line of that key (names compared
// without regard to case, spaces around the name and the value ignored).
// Returns fallback when there is no such line or its value is no number.
int ProgressNumber(const std::vector<std::string>& lines, const std::string& key, int fallback);

// Whether lines hold a line of key.
bool HasProgressKey(const std::vector<std::string>& lines, const std::string& key);

// Makes the first line of key "key=value", or appends that line. Never fails.
void SetProgressValue(std::vector<std::string>* lines, const std::string& key,
                      const std::string& value);

// text with its section replaced by the header and lines, each ending in
// "\n"; every other line, and the blank lines after the old section, as they
// stood. Without a section, the section is appended to the text.
std::string ReplaceProgressSection(const std::string& text, const std::vector<std::string>& lines);
