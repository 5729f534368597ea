// The help file and its table: the context hash, the table's lines, the
// strict reader on the built kerbmaze.hlp and on damaged copies of it, the
// context map written and read back, and the table held to every help number
// the programs' code passes.
#include <dirent.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tools/helpmap/help_file.h"
#include "tools/helpmap/topic_table.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  const std::string text = ReadText(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<HelpTopicRow> Table() {
  std::vector<HelpTopicRow> rows;
  std::string error;
  EXPECT_TRUE(ParseTopicTable(ReadText(KERBMAZE_TOPIC_TABLE), &rows, &error)) << error;
  return rows;
}

void PutU32(std::vector<uint8_t>* bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

const InternalFile& Named(const HelpFileIndex& index, const std::string& name) {
  for (const auto& file : index.files)
    if (file.first == name) return file.second;
  static const InternalFile none;
  ADD_FAILURE() << "no internal file " << name;
  return none;
}

}  // namespace

TEST(HelpFile, ContextHashFoldsCaseAndSkipsOtherCharacters) {
  static const struct {
    const char* name;
    uint32_t hash;
  } kCases[] = {
      {"IDH_301", 2143545926u},  // measured with Wine's viewer
      {"idh_301", 2143545926u},
      {"I-D H_3:01", 2143545926u},  // '-', ' ' and ':' count nothing
      {"open", 2524818u},           // ((15+17)·43 + 32)·43 + 21)·43 + 30
      {"a", 17},
      {"0", 10},
      {".", 12},
      {"", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.hash, ContextHash(c.name));
  }
}

TEST(TopicTable, ParsesLinesAndRefusesMalformedOnes) {
  std::vector<HelpTopicRow> rows;
  std::string error;
  ASSERT_TRUE(ParseTopicTable("# comment\n\n301 msg_cant_bury  Tile can't be buried \r\n"
                              "  134\tdlg_goto\tGoto Level\n",
                              &rows, &error))
      << error;
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(301u, rows[0].number);
  EXPECT_EQ("msg_cant_bury", rows[0].name);
  EXPECT_EQ("Tile can't be buried", rows[0].title);
  EXPECT_EQ(134u, rows[1].number);
  EXPECT_EQ("Goto Level", rows[1].title);

  static const struct {
    const char* text;
    const char* error;
  } kBad[] = {
      {"301 msg_cant_bury\n", "line 1: topic 301 has no title"},
      {"msg 301 Title\n", "line 1: expected a number, a topic name and a title"},
      {"301\n", "line 1: expected a number, a topic name and a title"},
      {"1 a A\n\n1 b B\n", "line 3: number 1 is given twice"},
  };
  for (const auto& c : kBad) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(ParseTopicTable(c.text, &rows, &error));
    EXPECT_EQ(c.error, error);
  }
}

TEST(TopicTable, TitlesMatchWithTheirSectionNumberAside) {
  static const struct {
    const char* shown;
    bool matches;
  } kCases[] = {
      {"Goto Level", true},
      {"Section 4.3: Goto Level", true},
      {"Appendix B: Goto Level", true},
      {"12.10: Goto Level", true},
      {"Section 4.3: Goto Levels", false},
      {"Other 4.3: Goto Level", false},
      {"4-3: Goto Level", false},
      {"Goto", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(c.matches, TitleMatches(c.shown, "Goto Level"));
  }
}

// Every number of the table leads through the built file's context map to a
// topic with the table's title, and the map holds nothing else.
TEST(BuiltHelpFile, EveryNumberOpensTheTopicTheTableNames) {
  const std::vector<uint8_t> bytes = ReadBytes(KERBMAZE_HELP_FILE);
  HelpFileIndex index;
  std::string error;
  ASSERT_TRUE(ReadHelpFile(bytes, &index, &error)) << error;
  std::map<uint32_t, uint32_t> map(index.contextMap.begin(), index.contextMap.end());
  const std::vector<HelpTopicRow> rows = Table();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.size(), index.contextMap.size());
  for (const HelpTopicRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.number) + " " + row.name);
    ASSERT_EQ(1u, map.count(row.number));
    uint32_t topic = 0;
    ASSERT_TRUE(FindContext(index, row.name.c_str(), &topic));
    EXPECT_EQ(topic, map[row.number]);
    const std::string* title = TopicTitle(index, map[row.number]);
    ASSERT_NE(nullptr, title);
    EXPECT_TRUE(TitleMatches(*title, row.title)) << *title << " is not " << row.title;
  }
}

// The contents: kerbmaze.cnt names the file's title and only topics that the
// file holds; its first entry is the contents page, which the viewer shows
// for the Help command.
TEST(BuiltHelpFile, TheContentsPageAndEveryContentsEntryExist) {
  HelpFileIndex index;
  std::string error;
  ASSERT_TRUE(ReadHelpFile(ReadBytes(KERBMAZE_HELP_FILE), &index, &error)) << error;
  std::string cnt = KERBMAZE_HELP_FILE;
  cnt.replace(cnt.size() - 4, 4, ".cnt");
  std::istringstream lines(ReadText(cnt));
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(":Title Kerbmaze Help", line.substr(0, line.find_last_not_of("\r") + 1));
  int entries = 0;
  std::string first;
  while (std::getline(lines, line)) {
    const size_t equals = line.rfind('=');
    if (equals == std::string::npos) continue;
    std::string name = line.substr(equals + 1);
    name = name.substr(0, name.find_last_not_of("\r") + 1);
    if (first.empty()) first = name;
    SCOPED_TRACE(line);
    uint32_t topic = 0;
    EXPECT_TRUE(FindContext(index, name.c_str(), &topic));
    ++entries;
  }
  EXPECT_GT(entries, 40);
  // Wine's viewer finds no topic name that hashes to 2^31 or more.
  for (const auto& context : index.contexts) EXPECT_LT(context.first, 0x80000000u);
  uint32_t contents = 1;
  ASSERT_TRUE(FindContext(index, first.c_str(), &contents));
  EXPECT_EQ(0u, contents);  // the first topic of the file
  ASSERT_NE(nullptr, TopicTitle(index, contents));
  EXPECT_EQ("Contents", *TopicTitle(index, contents));
}

// Damaged copies of the built file: each is refused with its own message,
// and none is read past its end (the sanitizers watch).
TEST(BuiltHelpFile, TheReaderRefusesDamagedFiles) {
  const std::vector<uint8_t> good = ReadBytes(KERBMAZE_HELP_FILE);
  HelpFileIndex index;
  std::string error;
  ASSERT_TRUE(ReadHelpFile(good, &index, &error)) << error;
  const InternalFile context = Named(index, "|CONTEXT");
  const InternalFile map = Named(index, "|CTXOMAP");
  const size_t directory = GetU32(good, 4);

  static const struct Damage {
    const char* what;
    const char* message;
    void (*apply)(std::vector<uint8_t>*, const InternalFile&, const InternalFile&, size_t);
  } kDamage[] = {
      {"last byte cut off", "the header gives a size of",
       [](std::vector<uint8_t>* b, const InternalFile&, const InternalFile&, size_t) { b->pop_back(); }},
      {"cut inside the directory", "internal file directory runs past the end of the file",
       [](std::vector<uint8_t>* b, const InternalFile&, const InternalFile&, size_t d) {
         b->resize(d + 20);
         PutU32(b, 12, static_cast<uint32_t>(b->size()));
       }},
      {"wrong magic", "not a WinHelp file",
       [](std::vector<uint8_t>* b, const InternalFile&, const InternalFile&, size_t) { (*b)[0] ^= 1; }},
      {"directory past the end", "internal file directory lies outside the file",
       [](std::vector<uint8_t>* b, const InternalFile&, const InternalFile&, size_t) {
         PutU32(b, 4, static_cast<uint32_t>(b->size()));
       }},
      {"map reserves less than it uses", "internal file |CTXOMAP uses more than it reserves",
       [](std::vector<uint8_t>* b, const InternalFile&, const InternalFile& m, size_t) {
         PutU32(b, m.header, m.used + 8);
       }},
      {"map counts more entries than it holds", "|CTXOMAP does not hold the entries it counts",
       [](std::vector<uint8_t>* b, const InternalFile&, const InternalFile& m, size_t) {
         (*b)[m.body] += 1;
       }},
      {"tree counts more entries", "|CONTEXT holds",
       [](std::vector<uint8_t>* b, const InternalFile& c, const InternalFile&, size_t) {
         PutU32(b, c.body + 34, GetU32(*b, c.body + 34) + 1);
       }},
      {"tree with more pages than it holds", "|CONTEXT has more pages than it holds",
       [](std::vector<uint8_t>* b, const InternalFile& c, const InternalFile&, size_t) {
         (*b)[c.body + 30] = 0x40;
       }},
      {"leaf page linked to itself", "|CONTEXT has a broken chain of leaf pages",
       [](std::vector<uint8_t>* b, const InternalFile& c, const InternalFile&, size_t) {
         const size_t leaf = c.body + 38;
         (*b)[leaf + 6] = 0;  // the next page of page 0 is page 0
         (*b)[leaf + 7] = 0;
       }},
      {"leaf page counting entries past its end", "|CONTEXT has an entry that runs past its page",
       [](std::vector<uint8_t>* b, const InternalFile& c, const InternalFile&, size_t) {
         (*b)[c.body + 38 + 2] = 0xFF;
         (*b)[c.body + 38 + 3] = 0x7F;
       }},
  };
  for (const Damage& damage : kDamage) {
    SCOPED_TRACE(damage.what);
    std::vector<uint8_t> bytes = good;
    damage.apply(&bytes, context, map, directory);
    EXPECT_FALSE(ReadHelpFile(bytes, &index, &error));
    EXPECT_NE(std::string::npos, error.find(damage.message)) << error;
  }
}

// What the help compiler writes has an empty map; writing one appends it,
// and the file reads back with exactly that map, in number order.
TEST(HelpFile, AWrittenContextMapReadsBackSorted) {
  std::vector<uint8_t> bytes = ReadBytes(KERBMAZE_COMPILED_HELP_FILE);
  HelpFileIndex index;
  std::string error;
  ASSERT_TRUE(ReadHelpFile(bytes, &index, &error)) << error;
  EXPECT_TRUE(index.contextMap.empty());
  const size_t before = bytes.size();
  ASSERT_TRUE(WriteContextMap(&bytes, index, {{305, 0x99}, {101, 0}, {7, 0x4C}}, &error)) << error;
  EXPECT_EQ(before + 9 + 2 + 3 * 8, bytes.size());
  HelpFileIndex again;
  ASSERT_TRUE(ReadHelpFile(bytes, &again, &error)) << error;
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {{7, 0x4C}, {101, 0}, {305, 0x99}};
  EXPECT_EQ(expected, again.contextMap);
  EXPECT_EQ(index.contexts, again.contexts);
  EXPECT_EQ(index.titles, again.titles);

  std::vector<uint8_t> twice = ReadBytes(KERBMAZE_COMPILED_HELP_FILE);
  EXPECT_FALSE(WriteContextMap(&twice, index, {{5, 0}, {5, 0x4C}}, &error));
  EXPECT_EQ("number 5 is mapped twice", error);
}

namespace {

// The programs' sources with their comments blanked out, so that a call
// named in a comment is not taken for one.
std::string WithoutComments(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '"' || out[i] == '\'') {
      const char quote = out[i];
      for (++i; i < out.size() && out[i] != quote; ++i)
        if (out[i] == '\\') ++i;
    } else if (out.compare(i, 2, "//") == 0) {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      const size_t end = out.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? out.size() : end + 2;
      for (; i < stop; ++i)
        if (out[i] != '\n') out[i] = ' ';
    }
  }
  return out;
}

// The arguments of the call whose '(' is at open, split at its top-level commas.
std::vector<std::string> Arguments(const std::string& text, size_t open) {
  std::vector<std::string> arguments(1);
  int depth = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const size_t start = i;
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
      arguments.back() += text.substr(start, i - start + 1);
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') {
      if (depth-- == 0) break;
    }
    if (c == ',' && depth == 0) {
      arguments.emplace_back();
      continue;
    }
    arguments.back() += c;
  }
  for (std::string& argument : arguments) {
    const size_t first = argument.find_first_not_of(" \t\r\n");
    argument = first == std::string::npos
                   ? ""
                   : argument.substr(first, argument.find_last_not_of(" \t\r\n") - first + 1);
  }
  return arguments;
}

void SourceFiles(const std::string& folder, std::vector<std::string>* files) {
  DIR* directory = opendir(folder.c_str());
  if (!directory) return;
  while (dirent* entry = readdir(directory)) {
    const std::string name = entry->d_name;
    if (name[0] == '.' || name == "build" || name == "tests" || name == "docs") continue;
    const std::string path = folder + "/" + name;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      SourceFiles(path, files);
    } else if (name.size() > 2 && (name.compare(name.size() - 4, 4, ".cpp") == 0 ||
                                   name.compare(name.size() - 2, 2, ".h") == 0)) {
      files->push_back(path);
    }
  }
  closedir(directory);
}

bool IsIdentifierChar(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The value that text gives the constant name ("kGotoTopic = 134"), or -1.
long ConstantValue(const std::string& text, const std::string& name) {
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    if (at > 0 && IsIdentifierChar(text[at - 1])) continue;
    size_t i = at + name.size();
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || text[i] != '=') continue;
    for (++i; i < text.size() && text[i] == ' ';) ++i;
    size_t end = i;
    while (end < text.size() && isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end > i) return std::stol(text.substr(i, end - i));
  }
  return -1;
}

// Each name followed by '(' in text, a call or a declaration: the name and
// the position of its '('.
std::vector<std::pair<std::string, size_t>> Calls(const std::string& text) {
  std::vector<std::pair<std::string, size_t>> calls;
  for (size_t i = 0; i < text.size();) {
    if (!IsIdentifierChar(text[i]) || (i > 0 && IsIdentifierChar(text[i - 1]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsIdentifierChar(text[end])) ++end;
    size_t open = end;
    while (open < text.size() && isspace(static_cast<unsigned char>(text[open]))) ++open;
    const std::string name = text.substr(i, end - i);
    static const std::set<std::string> kKeywords = {"if", "for", "while", "switch", "return",
                                                    "sizeof", "catch"};
    if (open < text.size() && text[open] == '(' && !kKeywords.count(name))
      calls.emplace_back(name, open);
    i = end;
  }
  return calls;
}

// Whether an argument is a parameter's declaration ("int topic"): a type
// and a name, where a call's argument is one expression.
bool IsDeclaration(const std::string& argument) {
  for (char c : argument)
    if (!IsIdentifierChar(c) && strchr(" *&:<>", c) == nullptr) return false;
  return argument.find_first_of(" *&") != std::string::npos;
}

// The functions of text that take a help topic: those declared there with a
// parameter named topic or helpTopic, by that parameter's position.
void TopicFunctions(const std::string& text, std::map<std::string, size_t>* functions) {
  for (const auto& call : Calls(text)) {
    const std::vector<std::string> parameters = Arguments(text, call.second);
    for (size_t i = 0; i < parameters.size(); ++i) {
      const std::string& parameter = parameters[i];
      if (!IsDeclaration(parameter)) continue;
      const std::string name = parameter.substr(parameter.find_last_of(" *&") + 1);
      if (name == "topic" || name == "helpTopic") (*functions)[call.first] = i;
    }
  }
}

}  // namespace

// Every help number that the programs' code passes to a message box, a
// dialog's Help button, a number dialog or any function of its own that
// takes a help topic (a parameter named topic or helpTopic, declared in a
// header or in the calling file) names a topic of the table, and the table
// names no number that the code does not pass. A number is written in the
// call or as a constant "kName = N" of the same file; a lower-case argument
// hands on a topic that its own caller chose.
TEST(HelpTopics, TheTableHoldsExactlyTheNumbersTheCodePasses) {
  std::vector<std::string> files;
  SourceFiles(KERBMAZE_SOURCE_DIR, &files);
  ASSERT_GT(files.size(), 50u);
  std::map<std::string, std::string> texts;
  std::map<std::string, size_t> shared;  // declared in headers
  for (const std::string& path : files) {
    texts[path] = WithoutComments(ReadText(path));
    if (path.compare(path.size() - 2, 2, ".h") == 0) TopicFunctions(texts[path], &shared);
  }
  ASSERT_EQ(1u, shared.count("ReportError"));
  ASSERT_EQ(1u, shared.count("ShowDialogHelp"));
  std::map<uint32_t, std::string> passed;  // number, where
  for (const auto& file : texts) {
    const std::string& text = file.second;
    std::map<std::string, size_t> functions = shared;
    TopicFunctions(text, &functions);
    for (const auto& call : Calls(text)) {
      const auto function = functions.find(call.first);
      if (function == functions.end()) continue;
      const std::vector<std::string> arguments = Arguments(text, call.second);
      const std::string where = file.first.substr(strlen(KERBMAZE_SOURCE_DIR) + 1) + ": " + call.first;
      if (arguments.size() <= function->second) continue;  // a declaration without the parameter's name
      const std::string& topic = arguments[function->second];
      if (IsDeclaration(topic)) continue;
      long number = 0;
      if (AllDigits(topic)) {
        number = std::stol(topic);
      } else if (topic.size() > 1 && topic[0] == 'k' && isupper(static_cast<unsigned char>(topic[1]))) {
        number = ConstantValue(text, topic);
        ASSERT_GE(number, 0) << where << " passes " << topic
                             << ", which its file does not give a number";
      } else {
        ASSERT_TRUE(!topic.empty() && islower(static_cast<unsigned char>(topic[0])))
            << where << " passes the topic '" << topic << "', which this test cannot read";
        continue;
      }
      if (number != 0) passed.emplace(static_cast<uint32_t>(number), where);
    }
  }
  std::set<uint32_t> table;
  for (const HelpTopicRow& row : Table()) table.insert(row.number);
  for (const auto& number : passed)
    EXPECT_EQ(1u, table.count(number.first))
        << number.second << " passes " << number.first
        << ": add its topic to docs/manual/topics.txt and its section to the manual";
  for (uint32_t number : table)
    EXPECT_EQ(1u, passed.count(number)) << "topic " << number << " of the table is passed by no code";
  EXPECT_GE(passed.size(), 30u);
}
