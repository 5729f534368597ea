// The table of help topics that the programs open by number: for each number
// the topic name its section of the manual gives itself and that section's
// title, one line each in docs/manual/topics.txt.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct HelpTopicRow {
  uint32_t number = 0;
  std::string name;   // the section's \cfg{winhelp-topic}
  std::string title;  // the section's title, without its number
};

// Parses the table's text: "NUMBER NAME TITLE" per line, blank lines and
// lines starting with '#' skipped. Returns false with the line's number and
// what is wrong in error for a malformed line or a number given twice.
bool ParseTopicTable(const std::string& text, std::vector<HelpTopicRow>* rows, std::string* error);

// Whether a title as the help file shows it ("Section A.12: Tile can't be
// buried", or "A.12: Tile can't be buried" at the head of the topic) is the
// table's title, its section number and label aside.
bool TitleMatches(const std::string& shown, const std::string& title);
