// Reading the internal directory and B+ trees of a WinHelp file, and writing
// its context map.
#include "tools/helpmap/help_file.h"

#include <algorithm>
#include <cstring>

#include "level/byte_cursor.h"

namespace {

constexpr uint32_t kFileMagic = 0x00035F3F;
constexpr uint16_t kTreeMagic = 0x293B;
// Four 32-bit numbers: magic, directory offset, first free block and file size.
constexpr size_t kFileHeaderSize = 16;
// The reserved size, the used size and one more byte; the body starts right after them.
constexpr size_t kInternalHeaderSize = 9;
// The sum of what ReadTree takes from the header: 2 + 2 + 2 + 16 + 4 + 2 + 2 + 2 + 2 + 4. The
// pages follow directly.
constexpr size_t kTreeHeaderSize = 38;
constexpr size_t kLeafHeaderSize = 8;   // unused, entries, previous, next
constexpr size_t kIndexHeaderSize = 6;  // unused, entries, first child
constexpr size_t kStructureSize = 16;

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string* error, const std::string& message) {
  *error = message;
  return false;
}

// The internal file whose header lies at offset: its reserved space must hold
// its header and what it uses, all inside the file.
bool ReadInternalFile(const std::vector<uint8_t>& bytes, uint32_t offset, const std::string& name,
                      InternalFile* file, std::string* error) {
  // The offset is compared with the size before the subtraction, which would otherwise wrap around
  // for an offset past the end.
  if (offset < kFileHeaderSize || offset > bytes.size() ||
      bytes.size() - offset < kInternalHeaderSize)
    return Fail(error, "internal file " + name + " lies outside the file");
  ByteReader reader(bytes.data() + offset, bytes.size() - offset);
  const uint32_t reserved = reader.U32();
  const uint32_t used = reader.U32();
  // The first comparison keeps the sum in the second from overflowing where size_t has 32 bits. A
  // file that uses 100 bytes must reserve at least 109.
  if (used > UINT32_MAX - kInternalHeaderSize || reserved < used + kInternalHeaderSize)
    return Fail(error, "internal file " + name + " uses more than it reserves");
  // With this check passed, body and used describe bytes that exist, which ReadTree and
  // ReadContextMap rely on when they build their readers.
  if (reserved > bytes.size() - offset)
    return Fail(error, "internal file " + name + " runs past the end of the file");
  file->header = offset;
  file->body = offset + kInternalHeaderSize;
  file->used = used;
  return true;
}

// One entry of the structure given by its letters ('z' a text, 'L' or '4' a
// number), read at reader's position in a page that starts at pageStart.
bool ReadTreeFields(ByteReader* reader, size_t pageStart, const std::string& structure,
                    TreeEntry* entry) {
  entry->clear();
  // The letters give the order of the fields: "z4" yields a text in entry[0] and a number in
  // entry[1].
  for (char kind : structure) {
    TreeField field;
    // Kept as an offset from the start of the whole file, so that WriteContextMap can later
    // overwrite a number where it stands.
    field.position = pageStart + reader->Position();
    if (kind == 'z') {
      // Ends at the zero byte or when the reader fails, so a text without an end stops at the end
      // of the page and is reported by the final check.
      for (char c; reader->ok() && (c = static_cast<char>(reader->U8())) != '\0';)
        field.text += c;
    } else if (kind == 'L' || kind == '4') {
      field.number = reader->U32();
    } else {
      return false;
    }
    entry->push_back(field);
  }
  return reader->ok();
}

// Every leaf entry of the B+ tree in the internal file, in key order. The
// leaves are reached from the root through each index page's first child and
// then followed through their next-page links; each page lies inside the
// file's used space, no page is visited twice and the entries counted match
// the tree's header.
bool ReadTree(const std::vector<uint8_t>& bytes, const InternalFile& file, const std::string& name,
              const std::string& structure, std::vector<TreeEntry>* entries, std::string* error) {
  ByteReader header(bytes.data() + file.body, file.used);
  const uint16_t magic = header.U16();
  header.U16();  // flags
  const uint16_t pageSize = header.U16();
  char format[kStructureSize + 1] = "";
  header.Bytes(format, kStructureSize);
  header.Skip(4);  // must be 0; page splits
  // Page numbers are signed because -1 marks the end of the leaf chain.
  const int16_t root = static_cast<int16_t>(header.U16());
  header.Skip(2);  // -1
  const int16_t pages = static_cast<int16_t>(header.U16());
  const int16_t levels = static_cast<int16_t>(header.U16());
  const int32_t total = static_cast<int32_t>(header.U32());
  if (!header.ok() || magic != kTreeMagic)
    return Fail(error, name + " is not a B+ tree");
  // The structure must match letter for letter, up to the first zero or all 16 bytes. A tree
  // declared "zL" is refused where "z4" is expected, although both would be read alike.
  if (structure.compare(0, std::string::npos, format, strnlen(format, kStructureSize)) != 0)
    return Fail(error, name + " holds entries of structure '" + format + "', not '" + structure + "'");
  // Also keeps the division below from dividing by zero, as a page must at least hold a leaf
  // header.
  if (pageSize < kLeafHeaderSize || pages < 1 || levels < 1 || root < 0 || root >= pages ||
      total < 0)
    return Fail(error, name + " has an impossible tree header");
  // The subtraction cannot wrap, since the whole tree header has been read from the used bytes.
  // With 2086 bytes used and pages of 1024, (2086 - 38) / 1024 allows 2 pages.
  if ((file.used - kTreeHeaderSize) / pageSize < static_cast<size_t>(pages))
    return Fail(error, name + " has more pages than it holds");
  const size_t firstPage = file.body + kTreeHeaderSize;
  // The reader ends with the page, so an entry that runs on fails instead of taking bytes of the
  // next page. The number must have been checked against pages before the call.
  auto page = [&](int16_t number) {
    return ByteReader(bytes.data() + firstPage + static_cast<size_t>(number) * pageSize, pageSize);
  };

  int16_t current = root;
  // The leaf level is counted in levels: with 1 the root is itself a leaf and the loop does not
  // run, with 3 it descends twice. Taking the first child each time leads to the leftmost leaf.
  for (int level = 1; level < levels; ++level) {
    ByteReader index = page(current);
    index.Skip(4);  // unused, entries
    current = static_cast<int16_t>(index.U16());
    if (current < 0 || current >= pages) return Fail(error, name + " has a broken index page");
  }
  entries->clear();
  // Marks the leaves already read; a chain that loops back is refused, so the walk ends after at
  // most pages steps.
  std::vector<bool> visited(static_cast<size_t>(pages), false);
  while (current != -1) {
    if (current < 0 || current >= pages || visited[static_cast<size_t>(current)])
      return Fail(error, name + " has a broken chain of leaf pages");
    visited[static_cast<size_t>(current)] = true;
    const size_t pageStart = firstPage + static_cast<size_t>(current) * pageSize;
    ByteReader leaf = page(current);
    leaf.U16();
    const int16_t count = static_cast<int16_t>(leaf.U16());
    leaf.U16();  // previous page
    const int16_t next = static_cast<int16_t>(leaf.U16());
    if (count < 0) return Fail(error, name + " has a leaf page with a negative count");
    for (int16_t i = 0; i < count; ++i) {
      TreeEntry entry;
      if (!ReadTreeFields(&leaf, pageStart, structure, &entry))
        return Fail(error, name + " has an entry that runs past its page");
      entries->push_back(entry);
    }
    current = next;
  }
  // Catches a chain that ends too early or takes in leaves that do not belong to it, which the
  // checks on single pages cannot see.
  if (entries->size() != static_cast<size_t>(total))
    return Fail(error, name + " holds " + std::to_string(entries->size()) +
                           " entries where its header counts " + std::to_string(total));
  return true;
}

// The pointer leads into index.files and holds only until that vector changes; it is null when the
// name is missing.
const InternalFile* Named(const HelpFileIndex& index, const char* name) {
  for (const auto& file : index.files)
    if (file.first == name) return &file.second;
  return nullptr;
}

bool ReadContextMap(const std::vector<uint8_t>& bytes, const InternalFile& file,
                    HelpFileIndex* index, std::string* error) {
  ByteReader reader(bytes.data() + file.body, file.used);
  const uint16_t count = reader.U16();
  // Stops at the first failed read, so a count too large for the file does not go on adding pairs.
  for (uint16_t i = 0; i < count && reader.ok(); ++i) {
    const uint32_t number = reader.U32();
    const uint32_t topic = reader.U32();
    index->contextMap.emplace_back(number, topic);
  }
  // The file must be used up exactly: 2 bytes of count and 8 per entry, so 26 bytes for three
  // entries.
  if (!reader.ok() || !reader.AtEnd())
    return Fail(error, "|CTXOMAP does not hold the entries it counts");
  return true;
}

}  // namespace

// Upper and lower case give the same value: "Ab" and "aB" both hash to 17 * 43 + 18 = 749. Long
// names wrap modulo 2^32.
uint32_t ContextHash(const char* name) {
  uint32_t hash = 0;
  for (; *name; ++name) {
    const char c = *name;
    uint32_t x = 0;
    if (c >= 'A' && c <= 'Z') x = static_cast<uint32_t>(c - 'A' + 17);
    else if (c >= 'a' && c <= 'z') x = static_cast<uint32_t>(c - 'a' + 17);
    else if (c >= '1' && c <= '9') x = static_cast<uint32_t>(c - '0');
    else if (c == '0') x = 10;
    else if (c == '.') x = 12;
    else if (c == '_') x = 13;
    // A character without a value is skipped entirely, without the multiplication, so "A-b" hashes
    // like "Ab".
    if (x != 0) hash = hash * 43 + x;
  }
  return hash;
}

// Reads the directory first, because it gives the offsets of the three internal files read after
// it. On failure the index may be partly filled and should not be used.
bool ReadHelpFile(const std::vector<uint8_t>& bytes, HelpFileIndex* index, std::string* error) {
  *index = HelpFileIndex();
  ByteReader header(bytes.data(), bytes.size());
  const uint32_t magic = header.U32();
  const uint32_t directory = header.U32();
  header.U32();  // first free block
  const uint32_t size = header.U32();
  if (!header.ok() || magic != kFileMagic) return Fail(error, "not a WinHelp file");
  // Refuses a file that was cut short or has bytes added behind its recorded end.
  if (size != bytes.size())
    return Fail(error, "the header gives a size of " + std::to_string(size) + " for a file of " +
                           std::to_string(bytes.size()) + " bytes");
  InternalFile directoryFile;
  if (!ReadInternalFile(bytes, directory, "directory", &directoryFile, error)) return false;
  std::vector<TreeEntry> entries;
  if (!ReadTree(bytes, directoryFile, "the directory", "z4", &entries, error)) return false;
  for (const TreeEntry& entry : entries) {
    InternalFile file;
    // Checks the bounds of each internal file, including those not read further, so one bad
    // directory entry refuses the whole file.
    if (!ReadInternalFile(bytes, entry[1].number, entry[0].text, &file, error)) return false;
    index->files.emplace_back(entry[0].text, file);
    // Remembers where the directory stores the offset of the context map, not the offset itself:
    // that is the place WriteContextMap changes.
    if (entry[0].text == "|CTXOMAP") index->contextMapEntry = entry[1].position;
  }
  // Looked up only after the loop, since adding to index->files could move its elements and leave
  // these pointers dangling.
  const InternalFile* context = Named(*index, "|CONTEXT");
  const InternalFile* titles = Named(*index, "|TTLBTREE");
  const InternalFile* map = Named(*index, "|CTXOMAP");
  if (!context || !titles || !map) return Fail(error, "|CONTEXT, |TTLBTREE or |CTXOMAP is missing");

  if (!ReadTree(bytes, *context, "|CONTEXT", "L4", &entries, error)) return false;
  for (const TreeEntry& entry : entries) index->contexts.emplace_back(entry[0].number, entry[1].number);
  if (!ReadTree(bytes, *titles, "|TTLBTREE", "Lz", &entries, error)) return false;
  for (const TreeEntry& entry : entries) index->titles.emplace_back(entry[0].number, entry[1].text);
  return ReadContextMap(bytes, *map, index, error);
}

// Compares hashes, as the file stores no names here; topic is left unchanged when there is no
// match.
bool FindContext(const HelpFileIndex& index, const char* name, uint32_t* topic) {
  const uint32_t hash = ContextHash(name);
  for (const auto& context : index.contexts)
    if (context.first == hash) {
      *topic = context.second;
      return true;
    }
  return false;
}

// The string belongs to the index and must not be used after it; null means that no title is
// recorded for this topic.
const std::string* TopicTitle(const HelpFileIndex& index, uint32_t topic) {
  for (const auto& title : index.titles)
    if (title.first == topic) return &title.second;
  return nullptr;
}

// Appends a new context map to the end of the file and points the directory at it; the bytes of
// the old map stay in place. The checks come before the resize, so a refused map leaves the bytes
// as they were. The index is not updated and must be read again to show the new map.
bool WriteContextMap(std::vector<uint8_t>* bytes, const HelpFileIndex& index,
                     std::vector<std::pair<uint32_t, uint32_t>> map, std::string* error) {
  if (map.size() > UINT16_MAX) return Fail(error, "more topics than a context map holds");
  // Sorting the copy brings equal numbers side by side, so comparing neighbours finds each
  // duplicate.
  std::sort(map.begin(), map.end());
  for (size_t i = 1; i < map.size(); ++i)
    if (map[i - 1].first == map[i].first)
      return Fail(error, "number " + std::to_string(map[i].first) + " is mapped twice");
  // Zero stands for an index that was never filled: a real position lies beyond the 16-byte file
  // header.
  if (index.contextMapEntry == 0 || bytes->size() - index.contextMapEntry < 4)
    return Fail(error, "the file was not read");
  // The 16-bit count and two 32-bit numbers per entry; three entries use 26 bytes and reserve 35
  // with the header.
  const size_t used = 2 + 8 * map.size();
  const size_t start = bytes->size();
  if (start + kInternalHeaderSize + used > UINT32_MAX) return Fail(error, "the file grows too large");
  // The writers below must be made after this, as growing the vector can move its bytes.
  bytes->resize(start + kInternalHeaderSize + used);
  ByteWriter body(bytes->data() + start, bytes->size() - start);
  body.U32(static_cast<uint32_t>(kInternalHeaderSize + used));
  body.U32(static_cast<uint32_t>(used));
  body.U8(0);
  body.U16(static_cast<uint16_t>(map.size()));
  for (const auto& entry : map) {
    body.U32(entry.first);
    body.U32(entry.second);
  }
  ByteWriter directory(bytes->data() + index.contextMapEntry, 4);
  directory.U32(static_cast<uint32_t>(start));
  // Offset 12 is the file size in the header; ReadHelpFile would refuse the longer file if it kept
  // the old value.
  ByteWriter size(bytes->data() + 12, 4);
  size.U32(static_cast<uint32_t>(bytes->size()));
  return body.ok() && directory.ok() && size.ok();
}
