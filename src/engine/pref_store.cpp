// SQLite behind the preference store. Keys and values only ever reach SQL as bound parameters of
// three statements prepared when the store opens. The journal is WAL with synchronous=NORMAL:
// a commit has reached the operating system when the write returns, so a killed process loses
// nothing that returned; only a power cut can undo the last commits, and it cannot corrupt the
// file. That keeps a write per move cheap (no fsync per write on a phone's flash).
#include "engine/pref_store.h"

#include <cstdint>
#include <filesystem>
#include <limits>

#include <sqlite3.h>

#include "engine/log.h"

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

bool isMemoryPath(const std::string& path) { return path.empty() || path == ":memory:"; }

void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
  const char* data = text.data() ? text.data() : "";
  sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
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

}  // namespace

struct PrefStore::Impl {
  explicit Impl(Log& l) : log(l) {}

  Log& log;
  DbHandle db;  // declared first: the statements are finalised before the database closes
  Statement select;
  Statement upsert;

  // Opens and prepares `path`; on failure returns the reason and leaves nothing open.
  std::string open(const std::string& path, bool file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle handle(raw);
    if (rc != SQLITE_OK) return raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);  // another tool may be reading the file

    // Look before changing anything: a file that is not a database fails on this first read, and
    // a database of some other program is left exactly as it is.
    std::string tables, ours;
    if (std::string err = query(raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", &tables);
        !err.empty())
      return err;
    if (std::string err =
            query(raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &ours);
        !err.empty())
      return err;
    Statement s, u;
    if (ours != "0") {
      if (std::string err = prepare(raw, kSelect, s); !err.empty()) return err;
      if (std::string err = prepare(raw, kUpsert, u); !err.empty()) return err;
    } else if (tables != "0") {
      return "the database holds other data, not preferences";
    }
    if (sqlite3_db_readonly(raw, "main") == 1) return "the file is read-only";

    if (file) {
      std::string mode;
      if (std::string err = query(raw, "PRAGMA journal_mode=WAL", &mode); !err.empty()) return err;
      // Without WAL (a file system without shared memory) the rollback journal needs FULL to
      // stay intact through a power cut.
      const char* sync = mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
      if (mode != "wal") log.warning("PrefStore: WAL journal unavailable for " + path + ", using " + sync);
      if (std::string err = query(raw, sync, nullptr); !err.empty()) return err;
    }
    if (!s) {
      if (std::string err = query(raw, kCreateTable, nullptr); !err.empty()) return err;
      if (std::string err = prepare(raw, kSelect, s); !err.empty()) return err;
      if (std::string err = prepare(raw, kUpsert, u); !err.empty()) return err;
    }
    select = std::move(s);
    upsert = std::move(u);
    db = std::move(handle);
    return {};
  }

  static std::string prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK ? std::string() : std::string(sqlite3_errmsg(db));
  }

  // Runs one fixed statement; the first column of its first row goes to `firstColumn`.
  static std::string query(sqlite3* db, const char* sql, std::string* firstColumn) {
    Statement stmt;
    if (std::string err = prepare(db, sql, stmt); !err.empty()) return err;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      if (firstColumn && firstColumn->empty()) {
        const auto* text = sqlite3_column_text(stmt.get(), 0);
        if (text) *firstColumn = reinterpret_cast<const char*>(text);
      }
    }
    return rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db));
  }

  // Steps the select for `key`; calls `onRow` with the statement when the key exists.
  template <class F>
  void find(std::string_view key, F&& onRow) const {
    if (!select) return;
    StatementUse use(select.get());
    bindText(select.get(), 1, key);
    const int rc = sqlite3_step(select.get());
    if (rc == SQLITE_ROW) {
      onRow(select.get());
    } else if (rc != SQLITE_DONE) {
      log.error("PrefStore: cannot read \"" + std::string(key) + "\": " + sqlite3_errmsg(db.get()));
    }
  }

  template <class Bind>
  void write(std::string_view key, Bind&& bindValue) {
    if (!upsert) return;
    StatementUse use(upsert.get());
    bindText(upsert.get(), 1, key);
    bindValue(upsert.get());
    if (sqlite3_step(upsert.get()) != SQLITE_DONE) {
      log.error("PrefStore: cannot store \"" + std::string(key) + "\": " + sqlite3_errmsg(db.get()));
    }
  }
};

PrefStore::PrefStore(const std::string& path, Log& log) : impl_(std::make_unique<Impl>(log)), path_(path) {
  if (!isMemoryPath(path)) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const std::string err =
        ec ? "cannot create its folder: " + ec.message() : impl_->open(path, /*file=*/true);
    if (err.empty()) {
      persistent_ = true;
      return;
    }
    log.error("PrefStore: cannot open \"" + path + "\" (" + err +
              "); preferences are kept in memory for this run and will not be saved");
  }
  if (std::string err = impl_->open(":memory:", /*file=*/false); !err.empty()) {
    // Even memory failed: every read gives its default and writes are dropped.
    log.error("PrefStore: cannot open an in-memory store (" + err + ")");
  }
}

PrefStore::~PrefStore() = default;

int PrefStore::getInt(std::string_view key, int defaultValue) const {
  int result = defaultValue;
  impl_->find(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return;
    const std::int64_t v = sqlite3_column_int64(row, 0);
    // A value written by another tool may not fit; it is not ours to truncate.
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
      result = static_cast<int>(v);
  });
  return result;
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  impl_->find(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    result.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  });
  return result;
}

bool PrefStore::hasKey(std::string_view key) const {
  bool found = false;
  impl_->find(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

void PrefStore::setInt(std::string_view key, int value) {
  impl_->write(key, [value](sqlite3_stmt* stmt) { sqlite3_bind_int64(stmt, 2, value); });
}

void PrefStore::setString(std::string_view key, std::string_view value) {
  impl_->write(key, [value](sqlite3_stmt* stmt) { bindText(stmt, 2, value); });
}

}  // namespace tb
