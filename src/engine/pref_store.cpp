// SQLite behind the preference store. Keys and values only ever reach SQL as bound parameters of
// statements prepared when the store opens. The journal is WAL with synchronous=NORMAL: a commit
// has reached the operating system when the write returns, so a killed process loses nothing
// that went through; only a power cut can undo the last commits, and it cannot corrupt the file.
// That keeps a write per move cheap (no fsync per write on a phone's flash).
//
// Writes run on the main thread between frames, so a lock held by another program may only cost
// a few milliseconds: past that the write is kept in `pending` (which reads see first) and tried
// again later. Opening may wait longer; it happens once, before the first frame.
//
// SQLite's automatic checkpoint would run inside whichever commit crosses its limit; our own WAL
// hook takes its place, only counting the journal's pages, and checkpoint() runs when the game
// rests (or, past kMostJournalPages, at the next commit, as SQLite would).
#include "engine/pref_store.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <variant>

#include <sqlite3.h>

#include "engine/log.h"
#include "engine/pref_journal.h"
#include "engine/pref_value.h"
#include "engine/store_lock.h"

namespace tb {
namespace {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr int kOpenWaitMs = 2000;  // another tool may be reading the file while we open it
constexpr int kWriteWaitMs = 4;    // a write must not hold up a frame longer than this

using Blob = PrefBlob;
using Value = PrefValue;

bool isMemoryPath(const std::string& path) { return path.empty() || path == ":memory:"; }

void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
  const char* data = text.data() ? text.data() : "";
  sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void bindValue(sqlite3_stmt* stmt, int index, const Value& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    sqlite3_bind_int64(stmt, index, *i);
  } else if (const auto* d = std::get_if<double>(&value)) {
    sqlite3_bind_double(stmt, index, *d);
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    bindText(stmt, index, *s);
  } else {
    const std::string& bytes = std::get<Blob>(value).bytes;
    sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_STATIC);
  }
}

Value columnValue(sqlite3_stmt* stmt, int column) {
  const auto bytes = [&] {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    return std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
  };
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(stmt, column);
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    default:
      return Blob{bytes()};
  }
}

// SQLite takes a name starting with "file:" as a URI when URIs are enabled, as Debian's build
// does; a relative name is given as "./name", so the file opened is exactly the one named.
std::string plainPath(const std::string& path) {
  return std::filesystem::path(path).is_absolute() ? path : "./" + path;
}

// A read-only, immutable view of the file, for a WAL store in a folder where SQLite cannot make
// its shared-memory file: every byte of the path is escaped, so nothing in it acts as a URI part.
std::string immutableUri(const std::string& path) {
  std::error_code ec;
  const std::string absolute = std::filesystem::absolute(path, ec).string();
  std::string uri = "file:";
  for (const unsigned char c : absolute) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      constexpr const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

bool hasSqliteHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  return in.read(header, sizeof header) &&
         std::string_view(header, sizeof header) == std::string_view("SQLite format 3\0", 16);
}

// "<path>.damaged", or the first of "<path>.damaged.2", ".3", … that does not exist yet.
std::string freeDamagedName(const std::string& path) {
  const std::string base = path + ".damaged";
  std::error_code ec;
  if (!std::filesystem::exists(base, ec)) return base;
  for (int n = 2;; ++n) {
    const std::string name = base + "." + std::to_string(n);
    if (!std::filesystem::exists(name, ec)) return name;
  }
}

// Resets a statement when the call that used it ends, so no binding outlives its call.
struct StatementUse {
  sqlite3_stmt* stmt;
  explicit StatementUse(sqlite3_stmt* s) : stmt(s) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

struct Failure {
  enum class Kind { None, Failed, NotOurs, Foreign, Damaged };
  Kind kind = Kind::None;
  std::string message;
  explicit operator bool() const { return kind != Kind::None; }
};

}  // namespace

struct PrefStore::Impl {
  explicit Impl(Log& l) : log(l) {}

  Log& log;
  StoreLock lock;  // let go of only after the database has closed
  DbHandle db;     // before the statements: they are finalised before the database closes
  Statement select;
  Statement upsert;
  // Written but not yet in the file; read before the file. In a read-only store it is where
  // this run's changes live.
  PrefWrites pending;
  bool keepOnly = false;
  // The last run's leftovers wait in the journal until they are in the file; so do this run's
  // once closing could not write them.
  std::string journalPath;
  bool journalWaiting = false;
  bool toldLost = false;
  // What the last finish() left kept, and whether it was journaled: closing again with nothing
  // new does not wait on the lock a second time.
  std::optional<std::pair<PrefWrites, bool>> finished;
  int batchDepth = 0;
  int journalPages = 0;
  std::function<void()> commitHook;
  int failures = 0;
  bool toldFailing = false;
  std::vector<std::string> notices;

  // Opens and prepares `name`; on failure says why and leaves nothing open.
  Failure open(const std::string& name, bool file, bool readOnlyView) {
    sqlite3* raw = nullptr;
    const int flags =
        readOnlyView ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    DbHandle handle(raw);
    if (rc != SQLITE_OK) return {Failure::Kind::Failed, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenWaitMs);

    // Look before changing anything: a file that is not a database fails on this first read, a
    // database of some other program is left exactly as it is, and a damaged one is found
    // before a journal change would write to it.
    std::string tables, ours;
    if (Failure f = query(raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", &tables)) return f;
    if (Failure f =
            query(raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &ours))
      return f;
    Statement s, u;
    if (ours != "0") {
      if (Failure f = prepare(raw, kSelect, s)) return f;
      if (Failure f = prepare(raw, kUpsert, u)) return f;
    } else if (tables != "0") {
      return {Failure::Kind::Foreign, "the database holds other data, not preferences"};
    }
    if (ours != "0") {
      std::string check;
      if (Failure f = query(raw, "PRAGMA quick_check(1)", &check)) return f;
      if (check != "ok") return {Failure::Kind::Damaged, "SQLite's check says: " + check};
    }
    const bool readOnly = readOnlyView || sqlite3_db_readonly(raw, "main") == 1;
    if (file && !readOnly) {
      std::string mode;
      if (Failure f = query(raw, "PRAGMA journal_mode=WAL", &mode)) return f;
      // Without WAL (a file system without shared memory) the rollback journal needs FULL to
      // stay intact through a power cut.
      const char* sync = mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
      if (mode != "wal") log.warning("PrefStore: WAL journal unavailable for " + name + ", using " + sync);
      if (Failure f = query(raw, sync, nullptr)) return f;
    }
    if (!s && !readOnly) {
      if (Failure f = query(raw, kCreateTable, nullptr)) return f;
      if (Failure f = prepare(raw, kSelect, s)) return f;
      if (Failure f = prepare(raw, kUpsert, u)) return f;
    }
    sqlite3_busy_timeout(raw, kWriteWaitMs);
    if (file && !readOnly) sqlite3_wal_hook(raw, &Impl::countJournal, this);
    select = std::move(s);
    upsert = std::move(u);
    db = std::move(handle);
    keepOnly = readOnly;
    return {};
  }

  static int countJournal(void* self, sqlite3*, const char*, int pages) {
    static_cast<Impl*>(self)->journalPages = pages;
    return SQLITE_OK;
  }

  static Failure failure(sqlite3* db, int rc) {
    const int primary = rc & 0xFF;
    auto kind = primary == SQLITE_CORRUPT  ? Failure::Kind::Damaged
                : primary == SQLITE_NOTADB ? Failure::Kind::NotOurs
                                           : Failure::Kind::Failed;
    return {kind, sqlite3_errmsg(db)};
  }

  static Failure prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK ? Failure{} : failure(db, rc);
  }

  // Runs one fixed statement; the first column of its first row goes to `firstColumn`.
  static Failure query(sqlite3* db, const char* sql, std::string* firstColumn) {
    Statement stmt;
    if (Failure f = prepare(db, sql, stmt)) return f;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      if (firstColumn && firstColumn->empty()) {
        const auto* text = sqlite3_column_text(stmt.get(), 0);
        if (text) *firstColumn = reinterpret_cast<const char*>(text);
      }
    }
    return rc == SQLITE_DONE ? Failure{} : failure(db, rc);
  }

  std::optional<Value> find(std::string_view key) const {
    if (auto it = pending.find(key); it != pending.end()) return it->second;
    if (!select) return std::nullopt;
    StatementUse use(select.get());
    bindText(select.get(), 1, key);
    const int rc = sqlite3_step(select.get());
    if (rc == SQLITE_ROW) return columnValue(select.get(), 0);
    if (rc != SQLITE_DONE) {
      log.error("PrefStore: cannot read \"" + std::string(key) + "\": " + sqlite3_errmsg(db.get()));
    }
    return std::nullopt;
  }

  void write(std::string_view key, Value value) {
    if (!db) return;  // not even memory could be opened: writes are dropped
    // Many saves store what is there already (a move that changed nothing the record holds).
    if (const auto current = find(key); current && *current == value) return;
    if (auto it = pending.find(key); it != pending.end()) {
      it->second = std::move(value);
    } else {
      pending.emplace(std::string(key), std::move(value));
    }
    // While a lock holds writes back, new ones join them without waiting again: only the
    // periodic retry waits, so a frame with several saves still pays the wait at most once.
    if (!keepOnly && failures == 0 && batchDepth == 0) flush();
  }

  void checkpoint() {
    if (!db || keepOnly || journalPages == 0) return;
    int logged = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    // A reader in another program may hold part of the journal back; the rest waits for the next time.
    if (rc == SQLITE_OK) journalPages = logged > copied ? logged - copied : 0;
  }

  bool exec(const char* sql) { return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // Writes every kept value, all in one transaction, so the file never holds a newer value
  // without the older ones written before it.
  void flush() {
    if (pending.empty() || !upsert) return;
    const bool several = pending.size() > 1;
    bool ok = !several || exec("BEGIN IMMEDIATE");
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
      StatementUse use(upsert.get());
      bindText(upsert.get(), 1, it->first);
      bindValue(upsert.get(), 2, it->second);
      ok = sqlite3_step(upsert.get()) == SQLITE_DONE;
    }
    if (several && ok) ok = exec("COMMIT");
    if (ok) {
      if (failures > 0) log.info("PrefStore: saving works again; every kept change is written");
      failures = 0;
      pending.clear();
      if (journalWaiting) dropJournal();
      if (journalPages >= kMostJournalPages) checkpoint();
      if (commitHook) commitHook();
      return;
    }
    const std::string reason = sqlite3_errmsg(db.get());
    if (several && !sqlite3_get_autocommit(db.get())) exec("ROLLBACK");
    if (++failures == 1) {
      log.error("PrefStore: cannot store \"" + pending.begin()->first + "\" now (" + reason +
                "); the change is kept and written as soon as the file lets us");
    }
    if (failures >= kFailuresBeforeNotice && !toldFailing) {
      toldFailing = true;
      log.error("PrefStore: saving keeps failing (" + reason + "); " + std::to_string(pending.size()) +
                " changes are kept until it works");
      notices.emplace_back(
          "Your progress cannot be saved right now. It is kept, and saved once that works again.");
    }
  }

  // Brings in what an earlier run could not write, before anything is read: all of it in one
  // transaction, or (when even that is held up) kept like any write that could not go through.
  void applyJournal(const std::string& path, const std::string& shownPath) {
    journalPath = path;
    PrefJournalRead journal = ReadPrefJournal(path);
    if (journal.status == PrefJournalRead::Status::Missing) return;
    if (journal.status == PrefJournalRead::Status::Damaged) {
      const std::string aside = freeDamagedName(path);
      std::error_code ec;
      std::filesystem::rename(path, aside, ec);
      log.error("PrefStore: the changes kept from the last run in \"" + shownPath + "\" cannot be read (" +
                journal.error + "); none of them is applied, and " +
                (ec ? "the journal cannot be moved aside: " + ec.message()
                    : "the journal is kept as \"" + shownPath + aside.substr(path.size()) + "\""));
      notices.emplace_back(
          "Progress kept from your last game could not be read. It is kept aside, and your last saved "
          "progress is shown.");
      return;
    }
    log.info("PrefStore: writing the " + std::to_string(journal.writes.size()) +
             " changes kept from the last run in \"" + shownPath + "\"");
    for (auto& [key, value] : journal.writes) pending.insert_or_assign(key, std::move(value));
    journalWaiting = true;
    if (keepOnly) return;  // shown for this run; the journal waits for a file that can be written
    sqlite3_busy_timeout(db.get(), kOpenWaitMs);
    flush();
    sqlite3_busy_timeout(db.get(), kWriteWaitMs);
  }

  void dropJournal() {
    journalWaiting = false;
    std::error_code ec;
    if (!std::filesystem::remove(journalPath, ec) && ec) {
      log.error("PrefStore: the kept changes are written, but their journal \"" + journalPath +
                "\" cannot be removed (" + ec.message() + "); the next launch writes them again");
    }
  }

  // Closing: one more try, waiting longer, then the journal for what still cannot be written.
  bool finish(const std::string& shownPath) {
    if (!db || keepOnly || pending.empty()) return true;
    if (finished && finished->first == pending) return finished->second;
    const bool kept = finishAgain(shownPath);
    finished.emplace(pending, kept);
    return kept;
  }

  bool finishAgain(const std::string& shownPath) {
    sqlite3_busy_timeout(db.get(), kOpenWaitMs);
    flush();
    sqlite3_busy_timeout(db.get(), kWriteWaitMs);
    if (pending.empty()) return true;
    std::string error = "the store has no file";
    if (!journalPath.empty() && WritePrefJournal(journalPath, pending, error)) {
      journalWaiting = true;
      log.warning("PrefStore: " + std::to_string(pending.size()) + " changes cannot be written to \"" +
                  shownPath + "\" now; they are kept beside it and written at the next launch");
      return true;
    }
    if (!toldLost) {
      toldLost = true;
      log.error("PrefStore: " + std::to_string(pending.size()) + " changes could not be saved to \"" +
                shownPath + "\", nor kept beside it (" + error + "); they are lost");
      notices.emplace_back("Your latest progress could not be saved. It is lost when the game closes.");
    }
    return false;
  }
};

PrefStore::PrefStore(const std::string& path, Log& log) : impl_(std::make_unique<Impl>(log)), path_(path) {
  if (!isMemoryPath(path)) {
    namespace fs = std::filesystem;
    const std::string name = plainPath(path);
    const fs::path parent = fs::path(name).parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
    impl_->lock = StoreLock(name);
    inUse_ = impl_->lock.state() == StoreLock::State::InUse;
    if (impl_->lock.state() == StoreLock::State::Unavailable) {
      log.warning("PrefStore: cannot lock \"" + path + "\" (" + impl_->lock.error() +
                  "); a second copy of the game would not be kept off it");
    }
    Failure failed = inUse_ ? Failure{Failure::Kind::Failed, "another copy of the game is using it"}
                     : ec   ? Failure{Failure::Kind::Failed, "cannot create its folder: " + ec.message()}
                            : impl_->open(name, /*file=*/true, /*readOnlyView=*/false);
    if (failed.kind == Failure::Kind::NotOurs && hasSqliteHeader(name)) failed.kind = Failure::Kind::Damaged;
    if (failed.kind == Failure::Kind::Damaged) {
      // Moved, never repaired or rewritten: whatever can still be saved from it is there.
      const std::string aside = freeDamagedName(name);
      const std::string shownAside = path + aside.substr(name.size());  // as the player named it
      fs::rename(name, aside, ec);
      if (!ec) {
        for (const char* suffix : {"-wal", "-shm"}) {
          std::error_code ignored;
          if (fs::exists(name + suffix, ignored)) fs::rename(name + suffix, aside + suffix, ignored);
        }
        log.error("PrefStore: \"" + path + "\" is damaged (" + failed.message + "); it is kept as \"" +
                  shownAside + "\" and a fresh store is started");
        impl_->notices.emplace_back("Your save file was damaged. It is kept as " +
                                    fs::path(aside).filename().string() + ", and a new one was started.");
        failed = impl_->open(name, /*file=*/true, /*readOnlyView=*/false);
      } else {
        failed.message += "; it cannot be moved aside: " + ec.message();
      }
    } else if (failed.kind == Failure::Kind::Failed && !inUse_ && fs::is_regular_file(name, ec)) {
      // A file we may read but not write (or whose folder we may not write): show its saves.
      if (!impl_->open(name, /*file=*/true, /*readOnlyView=*/true) ||
          !impl_->open(immutableUri(name), /*file=*/true, /*readOnlyView=*/true)) {
        failed = {};
      }
    }
    if (!failed) {
      readOnly_ = impl_->keepOnly;
      persistent_ = !readOnly_;
      impl_->applyJournal(PrefJournalPath(name), PrefJournalPath(path));
      if (readOnly_) {
        log.error("PrefStore: \"" + path +
                  "\" cannot be written; its saves are shown, and changes are kept for this run only");
        impl_->notices.emplace_back(
            "This save file cannot be written. Your saves are shown, but new progress will not be kept.");
      }
      return;
    }
    // A file in use is not even read: what the other copy writes must not be shown or changed
    // from here. The app tells the player, in its own words.
    if (!inUse_) {
      log.error("PrefStore: cannot open \"" + path + "\" (" + failed.message +
                "); preferences are kept in memory for this run and will not be saved");
      impl_->notices.emplace_back(
          "The save file cannot be opened. You can play, but progress will not be kept.");
    }
  }
  if (Failure f = impl_->open(":memory:", /*file=*/false, /*readOnlyView=*/false)) {
    // Even memory failed: every read gives its default and writes are dropped.
    log.error("PrefStore: cannot open an in-memory store (" + f.message + ")");
  }
}

PrefStore::~PrefStore() { finish(); }

bool PrefStore::finish() { return impl_->finish(path_); }

int PrefStore::getInt(std::string_view key, int defaultValue) const {
  const auto value = impl_->find(key);
  const auto* v = value ? std::get_if<std::int64_t>(&*value) : nullptr;
  // A value written by another tool may not fit; it is not ours to truncate.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(*v);
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
  const auto value = impl_->find(key);
  const auto* v = value ? std::get_if<std::string>(&*value) : nullptr;
  return v ? *v : std::string(defaultValue);
}

bool PrefStore::hasKey(std::string_view key) const { return impl_->find(key).has_value(); }

PrefStore::ValueType PrefStore::typeOf(std::string_view key) const {
  const auto value = impl_->find(key);
  if (!value) return ValueType::Missing;
  if (std::holds_alternative<std::int64_t>(*value)) return ValueType::Integer;
  if (std::holds_alternative<std::string>(*value)) return ValueType::Text;
  return ValueType::Other;
}

bool PrefStore::copyValue(std::string_view from, std::string_view to) {
  auto value = impl_->find(from);
  if (!value) return false;
  impl_->write(to, std::move(*value));
  return true;
}

bool PrefStore::sameValue(std::string_view a, std::string_view b) const {
  const auto first = impl_->find(a);
  return first && first == impl_->find(b);
}

void PrefStore::setInt(std::string_view key, int value) { impl_->write(key, std::int64_t{value}); }

void PrefStore::setString(std::string_view key, std::string_view value) {
  impl_->write(key, std::string(value));
}

void PrefStore::retryPending() {
  if (!impl_->keepOnly && impl_->batchDepth == 0) impl_->flush();
}

PrefStore::Batch::Batch(PrefStore& store) : store_(store) { ++store_.impl_->batchDepth; }

PrefStore::Batch::~Batch() {
  Impl& impl = *store_.impl_;
  // While a lock holds writes back, the periodic retry writes these with the kept ones.
  if (--impl.batchDepth == 0 && !impl.keepOnly && impl.failures == 0) impl.flush();
}

int PrefStore::journalPages() const { return impl_->journalPages; }

void PrefStore::checkpoint() { impl_->checkpoint(); }

void PrefStore::onCommit(std::function<void()> hook) { impl_->commitHook = std::move(hook); }

std::size_t PrefStore::pendingWrites() const { return impl_->keepOnly ? 0 : impl_->pending.size(); }

std::vector<std::string> PrefStore::takeNotices() { return std::exchange(impl_->notices, {}); }

}  // namespace tb
