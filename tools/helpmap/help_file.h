// The WinHelp file as the help viewers read it: its internal directory, the
// B+ trees that name its topics, and the context map that turns the numbers a
// program passes into topics. Every read is bounds-checked; a malformed file
// is refused with a message, never read past.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The hash under which a topic name ("IDH_301") is kept in |CONTEXT: letters
// (either case) count 17 to 42, '1' to '9' count 1 to 9, '0' 10, '.' 12 and
// '_' 13; every other character is skipped.
uint32_t ContextHash(const char* name);

// One field of a B+ tree entry: a NUL-terminated text ('z') or a 32-bit
// number ('L', '4'), and where it lies in the file.
struct TreeField {
  std::string text;
  uint32_t number = 0;
  size_t position = 0;
};
using TreeEntry = std::vector<TreeField>;

// An internal file: where its 9-byte header lies, and its body after it.
struct InternalFile {
  size_t header = 0;
  size_t body = 0;
  uint32_t used = 0;
};

// What a help file names: the internal files by name, the topics by context
// hash and by title, and the context map.
struct HelpFileIndex {
  std::vector<std::pair<std::string, InternalFile>> files;  // in directory order
  std::vector<std::pair<uint32_t, uint32_t>> contexts;      // hash, topic offset
  std::vector<std::pair<uint32_t, std::string>> titles;     // topic offset, title
  std::vector<std::pair<uint32_t, uint32_t>> contextMap;    // number, topic offset
  size_t contextMapEntry = 0;  // where the directory keeps |CTXOMAP's offset
};

// Reads the file header, the directory and the |CONTEXT, |TTLBTREE and
// |CTXOMAP files of bytes into index. Returns false with a message in error
// when anything is missing, inconsistent or lies outside the file.
bool ReadHelpFile(const std::vector<uint8_t>& bytes, HelpFileIndex* index, std::string* error);

// The topic offset that |CONTEXT gives the topic name, or false when it names
// none.
bool FindContext(const HelpFileIndex& index, const char* name, uint32_t* topic);

// The title that |TTLBTREE gives the topic at offset topic; nullptr for none.
const std::string* TopicTitle(const HelpFileIndex& index, uint32_t topic);

// Replaces the context map of the file read into index with map (number,
// topic offset), sorted by number: the new |CTXOMAP is appended to bytes, the
// directory points at it and the file header's size follows. Returns false
// with a message when the map does not fit the format (more than 65535
// entries, or a number given twice).
bool WriteContextMap(std::vector<uint8_t>* bytes, const HelpFileIndex& index,
                     std::vector<std::pair<uint32_t, uint32_t>> map, std::string* error);
