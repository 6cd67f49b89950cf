/*
 * Saves a set of preference writes as one file and reads it back only if it is whole. Serialise
 * writes a header, a count, records with their lengths, and an end line with a checksum of all
 * before it. WritePrefJournal puts that text in a temporary file, syncs it and renames it into
 * place, so a failed write leaves the earlier journal as it was. ReadPrefJournal hands the file to
 * Parse, whose empty result means success, and returns no writes from a damaged one.
 */
#include "engine/pref_journal.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace tb {
namespace {

// Both strings are part of the file format: after a change to either, journals already on disk
// read as damaged.
constexpr std::string_view kHeader = "tindlebox journal 1\n";
constexpr std::string_view kEnd = "end ";

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  // Unsigned, because a signed char above 127 would be sign-extended and alter the hash's upper
  // bits.
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the terminator; zero padding keeps the width fixed.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string IntegerText(std::int64_t n) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, n);
  return ec == std::errc() ? std::string(text, end) : std::string();
}

// Enough digits to read back as the same double, in the classic locale whatever the player's.
// (Not to_chars: the web build's library has no floating-point form of it.)
std::string RealText(double d) {
  // Infinities get fixed words that ParseReal looks for, since stream extraction does not read
  // them back.
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::setprecision(std::numeric_limits<double>::max_digits10) << d;
  return text.str();
}

bool ParseReal(const std::string& text, double& out) {
  if (text == "inf" || text == "-inf") {
    out = text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  char extra = 0;
  // The whole text must be one number. Extraction would skip leading space, so that is refused
  // first, and a further character, as in "1.5 x", fails too.
  return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0])) && (in >> out) && !(in >> extra);
}

// The type letter and the bytes of a value.
std::pair<char, std::string> Encode(const PrefValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return {'i', IntegerText(*i)};
  if (const auto* d = std::get_if<double>(&value)) return {'r', RealText(*d)};
  if (const auto* s = std::get_if<std::string>(&value)) return {'t', *s};
  return {'b', std::get<PrefBlob>(value).bytes};
}

// The integer 7 under the key "vol" becomes "i 3 1", a newline, "vol7" and a newline. Because
// lengths are given, keys and values may hold newlines or any other bytes.
std::string Serialise(const PrefWrites& writes) {
  std::string body(kHeader);
  body += std::to_string(writes.size()) + '\n';
  for (const auto& [key, value] : writes) {
    const auto [type, bytes] = Encode(value);
    body += type;
    body += ' ' + std::to_string(key.size()) + ' ' + std::to_string(bytes.size()) + '\n';
    body += key;
    body += bytes;
    body += '\n';
  }
  // The checksum is taken before the end line is appended, so it covers exactly the part that
  // Parse cuts off as the body.
  body += std::string(kEnd) + Hex(Fnv1a(body)) + '\n';
  return body;
}

// Reads the journal's text, stepping through it; every step fails on anything unexpected.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  bool literal(std::string_view expected) {
    // When less text is left than expected, substr returns the shorter piece, which compares
    // unequal.
    if (rest_.substr(0, expected.size()) != expected) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  bool number(std::size_t& out) {
    // For an unsigned type from_chars takes neither a sign nor leading space, and it reports a
    // number too large for size_t as an error.
    const auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), out);
    if (ec != std::errc() || end == rest_.data()) return false;
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return true;
  }
  bool bytes(std::size_t count, std::string& out) {
    if (rest_.size() < count) return false;
    out.assign(rest_.substr(0, count));
    rest_.remove_prefix(count);
    return true;
  }
  bool character(char& out) {
    if (rest_.empty()) return false;
    out = rest_.front();
    rest_.remove_prefix(1);
    return true;
  }
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

bool ParseInteger(const std::string& text, std::int64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Stopping early is a failure, so "12x" is refused rather than read as 12.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool Decode(char type, std::string bytes, PrefValue& out) {
  switch (type) {
    case 'i': {
      std::int64_t i = 0;
      if (!ParseInteger(bytes, i)) return false;
      out = i;
      return true;
    }
    case 'r': {
      double d = 0;
      if (!ParseReal(bytes, d)) return false;
      out = d;
      return true;
    }
    case 't':
      out = std::move(bytes);
      return true;
    case 'b':
      out = PrefBlob{std::move(bytes)};
      return true;
    default:
      return false;
  }
}

std::string Parse(std::string_view text, PrefWrites& writes) {
  // The last match is the one wanted, since a key or a text value may itself contain these
  // characters.
  const auto endAt = text.rfind(kEnd);
  if (endAt == std::string_view::npos) return "it has no end line (cut short?)";
  const std::string_view body = text.substr(0, endAt);
  // Compares everything to the end of the file, so a missing final newline or bytes added after it
  // fail as well.
  if (text.substr(endAt) != std::string(kEnd) + Hex(Fnv1a(body)) + '\n') return "its checksum does not match";
  Reader in(body);
  std::size_t count = 0;
  if (!in.literal(kHeader)) return "it does not start as a journal of this game";
  if (!in.number(count) || !in.literal("\n")) return "the number of writes is unreadable";
  for (std::size_t n = 0; n < count; ++n) {
    char type = 0;
    std::size_t keyLength = 0, valueLength = 0;
    std::string key, bytes;
    PrefValue value;
    // The steps follow the order in which Serialise writes a record, and the first failure skips
    // the rest. Decode comes last because it needs the value's bytes.
    if (!in.character(type) || !in.literal(" ") || !in.number(keyLength) || !in.literal(" ") ||
        !in.number(valueLength) || !in.literal("\n") || !in.bytes(keyLength, key) ||
        !in.bytes(valueLength, bytes) || !in.literal("\n") || !Decode(type, std::move(bytes), value)) {
      return "write " + std::to_string(n + 1) + " of " + std::to_string(count) + " is unreadable";
    }
    // If a key occurs twice, the later value stands.
    writes.insert_or_assign(std::move(key), std::move(value));
  }
  if (!in.rest().empty()) return "it holds more than its writes";
  return {};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    // A signal may interrupt the call before anything is written; the same bytes are then tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, or the loop could run forever without progress.
    if (n <= 0) return false;
    // write may take fewer bytes than it was given, so the loop goes on with what is left.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// After a rename, the folder's entry must reach the disk too, or a power cut may undo it.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // No error is reported from here: the rename has already taken place.
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string PrefJournalPath(const std::string& storePath) { return storePath + ".journal"; }

bool WritePrefJournal(const std::string& path, const PrefWrites& writes, std::string& error) {
  // In the same folder as the journal, so the rename stays within one file system and replaces the
  // old file in one step.
  const std::string temporary = path + ".new";
  const std::string text = Serialise(writes);
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // The bytes must reach the disk before the rename, or a power cut could leave the journal's name
  // on incomplete contents.
  bool ok = WriteAll(fd, text) && fsync(fd) == 0;
  if (!ok) error = std::strerror(errno);
  // The descriptor is closed even after a failed write, but the first error is the one kept.
  if (close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (!ok) {
    std::remove(temporary.c_str());
    return false;
  }
  SyncFolder(std::filesystem::path(path).parent_path());
  return true;
}

PrefJournalRead ReadPrefJournal(const std::string& path) {
  PrefJournalRead result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code ec;
    // No file is an ordinary case and returns the result as first made; one that exists but does
    // not open is damaged.
    if (!std::filesystem::exists(path, ec)) return result;
    result.status = PrefJournalRead::Status::Damaged;
    result.error = "it cannot be opened";
    return result;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    result.status = PrefJournalRead::Status::Damaged;
    result.error = "reading it failed";
    return result;
  }
  result.error = Parse(text, result.writes);
  result.status = result.error.empty() ? PrefJournalRead::Status::Read : PrefJournalRead::Status::Damaged;
  // Parse stores writes as it goes, so a fault in the third of five leaves two behind; none of
  // them may be applied.
  if (!result.error.empty()) result.writes.clear();
  return result;
}

}  // namespace tb
