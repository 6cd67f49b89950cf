// What the store could not write when the game closed (another program held the file, the disk
// was full) waits in a journal file beside it, "<store>.journal", and the next launch writes it
// into the store before anything is read. The journal is written whole or not at all (a
// temporary name, fsync, rename), and it carries a checksum, so a journal that was damaged
// afterwards is found and never applied in part.
//
// The file is text with a length before every key and value, so any bytes survive:
//   tindlebox journal 1
//   <number of writes>
//   <type> <key length> <value length>     type: i integer, r real, t text, b blob
//   <key bytes><value bytes>
//   … (one such pair of lines per write)
//   end <FNV-1a 64 of every byte before this line, 16 hex digits>
#pragma once

#include <string>

#include "engine/pref_value.h"

namespace tb {

std::string PrefJournalPath(const std::string& storePath);

// Replaces the journal at `path` with `writes`, whole or not at all: on failure the journal that
// was there is untouched, nothing new is left behind and `error` says why.
bool WritePrefJournal(const std::string& path, const PrefWrites& writes, std::string& error);

struct PrefJournalRead {
  enum class Status { Missing, Read, Damaged };
  Status status = Status::Missing;
  PrefWrites writes;  // every write of a journal that was Read; empty otherwise
  std::string error;  // why it is Damaged
};

PrefJournalRead ReadPrefJournal(const std::string& path);

}  // namespace tb
