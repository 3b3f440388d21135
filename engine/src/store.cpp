// The key-value store on SQLite. One row per key holds the value as text and the type it was
// written with; reads parse the text, so reading with another type behaves like a C parse.
#include "engine/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
    "value TEXT NOT NULL)";

struct Row {
    std::string type, value;
};

// Runs a statement that returns nothing (or whose rows do not matter).
bool exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// First column of the first row as text, or nothing on error.
std::optional<std::string> queryText(sqlite3* db, const char* sql, std::string* error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::optional<std::string> out;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        } else if (rc == SQLITE_DONE) {
            out = "";
        }
    }
    if (!out && error) *error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return out;
}

// The columns of table kv in order, or nothing on error; empty when the table does not exist.
std::optional<std::string> kvColumns(sqlite3* db, std::string* error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &stmt, nullptr) != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    std::string columns;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* name = sqlite3_column_text(stmt, 1);
        if (!columns.empty()) columns += ',';
        columns += name ? reinterpret_cast<const char*>(name) : "";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        if (error) *error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    return columns;
}

// Unwritable: the folder or the disk refuses writes (read-only, full, failing): the file is not
// at fault and stays where it is.
enum class OpenResult { Ok, Busy, Unwritable, Bad };

// Opens path and checks that it is a sound store (or a new, empty database that becomes one).
// The checks only read, so a file that fails them is moved aside exactly as it was found.
OpenResult openChecked(const std::string& path, sqlite3** out, std::string* why) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](OpenResult result) {
        sqlite3_close(db);
        *out = nullptr;
        return result;
    };
    // Another instance holding the file for a moment is not corruption, nor is a disk that
    // refuses writes: only a file found unsound is moved aside.
    const auto failure = [&] {
        const int code = (db ? sqlite3_errcode(db) : rc) & 0xff;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return OpenResult::Busy;
        if (code == SQLITE_READONLY || code == SQLITE_FULL || code == SQLITE_IOERR ||
            code == SQLITE_CANTOPEN || code == SQLITE_PERM)
            return OpenResult::Unwritable;
        return OpenResult::Bad;
    };
    if (rc != SQLITE_OK) {
        *why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return fail(failure());
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    const auto check = queryText(db, "PRAGMA quick_check", why);
    if (!check) return fail(failure());
    if (*check != "ok") {
        std::string found = check->substr(0, 200);  // the log line stays one line
        std::replace(found.begin(), found.end(), '\n', ' ');
        *why = "integrity check: " + found;
        return fail(OpenResult::Bad);
    }
    const auto columns = kvColumns(db, why);
    if (!columns) return fail(failure());
    if (columns->empty()) {
        const auto tables =
            queryText(db, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", why);
        if (!tables) return fail(failure());
        if (*tables != "0") {
            *why = "not a store (other tables, no kv)";
            return fail(OpenResult::Bad);
        }
        if (!exec(db, kCreateTable, why)) return fail(failure());
    } else if (*columns != "key,type,value") {
        *why = "wrong schema (kv has " + *columns + ")";
        return fail(OpenResult::Bad);
    }
    const auto mode = queryText(db, "PRAGMA journal_mode=WAL", why);
    if (!mode) return fail(failure());
    if (*mode != "wal")  // still durable against a killed process, only slower
        log("Store: %s cannot use WAL; journal mode is %s", path.c_str(), mode->c_str());
    // With WAL, NORMAL writes each commit into the log before the set returns; the OS keeps it
    // when the process dies. Only a power cut can lose the last commits (FULL costs 10x).
    if (!exec(db, "PRAGMA synchronous=NORMAL", why)) return fail(failure());
    *out = db;
    return OpenResult::Ok;
}

// The store as a URI that SQLite opens without writing anything: read-only, or, where even
// that needs to write (a WAL file's index in a full or read-only folder), as an immutable file.
std::string readOnlyUri(const std::string& path, bool immutable) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char esc[4];
            std::snprintf(esc, sizeof esc, "%%%02X", static_cast<unsigned char>(c));
            uri += esc;
        } else {
            uri += c;
        }
    }
    return uri + (immutable ? "?immutable=1" : "?mode=ro");
}

// A store in memory holding the rows of the file at path, read without writing to it.
sqlite3* memoryCopyOf(const std::string& path, std::string* why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK ||
        !exec(db, kCreateTable, why)) {
        sqlite3_close(db);
        return nullptr;
    }
    for (const bool immutable : {false, true}) {
        sqlite3_stmt* attach = nullptr;
        const std::string uri = readOnlyUri(path, immutable);
        bool attached = false;
        if (sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS disk", -1, &attach, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(attach, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
            attached = sqlite3_step(attach) == SQLITE_DONE;
        }
        sqlite3_finalize(attach);
        if (!attached) continue;
        const bool copied =
            exec(db, "INSERT INTO kv SELECT key, type, value FROM disk.kv", why);
        exec(db, "DETACH DATABASE disk", nullptr);
        if (copied) return db;
        exec(db, "DELETE FROM kv", nullptr);
    }
    sqlite3_close(db);
    return nullptr;
}

// A free name "<path>.corrupt-<unix time>", with a counter when that exists already.
std::string asideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string name = base;
    std::error_code ec;
    for (int n = 1; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file and its WAL companions aside; the WAL must go too, or SQLite would replay it
// into the fresh file. Returns the new name of the main file, empty if it could not be moved.
std::string moveAside(const std::string& path) {
    const std::string target = asideName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        log("Store: cannot move %s aside: %s", path.c_str(), ec.message().c_str());
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
    }
    return target;
}

int parseInt(const std::string& text) {
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::string formatFloat(float v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back
    return std::string(buf, res.ptr);
}

}  // namespace

struct Store::Impl {
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* list = nullptr;
    std::function<void(const std::string&, const std::string&, const std::string&)> observer;
    bool reportedError = false;

    void open();
    bool prepare();
    void close();
    void reportError(const char* what) {
        // One line per store: a failing disk would otherwise flood the log every frame.
        if (reportedError) return;
        reportedError = true;
        log("Store: %s failed on %s: %s", what, path.c_str(), sqlite3_errmsg(db));
    }
    std::optional<Row> read(const std::string& key);
    void write(const std::string& key, const char* type, const std::string& value);
};

void Store::Impl::open() {
    if (path.empty() || path == ":memory:") {
        if (sqlite3_open(":memory:", &db) != SQLITE_OK || !exec(db, kCreateTable, nullptr) ||
            !prepare())
            close();
        return;
    }
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string why;
    OpenResult result = openChecked(path, &db, &why);
    if (result == OpenResult::Bad && fs::exists(path, ec)) {
        const std::string aside = moveAside(path);
        if (!aside.empty()) {
            log("Store: %s is unusable (%s); moved to %s, starting empty", path.c_str(),
                why.c_str(), aside.c_str());
            result = openChecked(path, &db, &why);
        }
    }
    if (result == OpenResult::Unwritable) {
        std::string readWhy;
        if (fs::exists(path, ec) && (db = memoryCopyOf(path, &readWhy))) {
            log("Store: cannot write %s (%s); its settings are read, and changes are kept in "
                "memory for this run",
                path.c_str(), why.c_str());
            result = OpenResult::Ok;
        }
    }
    if (result != OpenResult::Ok) {
        log("Store: cannot open %s (%s); keeping settings in memory for this run", path.c_str(),
            why.c_str());
        if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
            close();
            return;
        }
        exec(db, kCreateTable, nullptr);
    }
    if (!prepare()) {
        log("Store: cannot prepare statements: %s", sqlite3_errmsg(db));
        close();
    }
}

bool Store::Impl::prepare() {
    return sqlite3_prepare_v2(db, "SELECT type, value FROM kv WHERE key = ?1", -1, &get, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db,
                              "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                              "value = excluded.value",
                              -1, &set, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &del, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv ORDER BY key", -1, &list,
                              nullptr) == SQLITE_OK;
}

void Store::Impl::close() {
    for (sqlite3_stmt* stmt : {get, set, del, list}) sqlite3_finalize(stmt);
    get = set = del = list = nullptr;
    sqlite3_close(db);
    db = nullptr;
}

namespace {

bool bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

}  // namespace

std::optional<Row> Store::Impl::read(const std::string& key) {
    if (!get) return std::nullopt;
    std::optional<Row> row;
    if (bindText(get, 1, key)) {
        const int rc = sqlite3_step(get);
        if (rc == SQLITE_ROW)
            row = Row{columnText(get, 0), columnText(get, 1)};
        else if (rc != SQLITE_DONE)
            reportError("read");
    }
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
    return row;
}

void Store::Impl::write(const std::string& key, const char* type, const std::string& value) {
    if (set) {
        const std::string typeName = type;
        if (bindText(set, 1, key) && bindText(set, 2, typeName) && bindText(set, 3, value)) {
            if (sqlite3_step(set) != SQLITE_DONE) reportError("write");
        } else {
            reportError("write");
        }
        sqlite3_reset(set);
        sqlite3_clear_bindings(set);
    }
    if (observer) observer(key, value, type);
}

Store::Store(const std::string& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    impl_->open();
}

Store::~Store() {
    impl_->close();
}

bool Store::getBool(const std::string& key) const {
    const auto row = impl_->read(key);
    if (!row) return false;
    return row->value == "true" || parseInt(row->value) != 0;
}

int Store::getInt(const std::string& key) const {
    const auto row = impl_->read(key);
    return row ? parseInt(row->value) : 0;
}

float Store::getFloat(const std::string& key) const {
    const auto row = impl_->read(key);
    return row ? std::strtof(row->value.c_str(), nullptr) : 0.0f;
}

std::string Store::getString(const std::string& key) const {
    auto row = impl_->read(key);
    return row ? std::move(row->value) : std::string();
}

bool Store::contains(const std::string& key) const {
    return impl_->read(key).has_value();
}

void Store::setBool(const std::string& key, bool v) {
    impl_->write(key, "bool", v ? "true" : "false");
}

void Store::setInt(const std::string& key, int v) {
    impl_->write(key, "int", std::to_string(v));
}

void Store::setFloat(const std::string& key, float v) {
    impl_->write(key, "float", formatFloat(v));
}

void Store::setString(const std::string& key, const std::string& v) {
    impl_->write(key, "text", v);
}

void Store::remove(const std::string& key) {
    if (!impl_->del) return;
    if (!bindText(impl_->del, 1, key) || sqlite3_step(impl_->del) != SQLITE_DONE)
        impl_->reportError("remove");
    sqlite3_reset(impl_->del);
    sqlite3_clear_bindings(impl_->del);
}

// Nothing to do: each set is its own committed transaction in the WAL by the time it returns,
// which is what survives a killed process. Checkpointing here would only add a copy.
void Store::flush() {}

std::map<std::string, Store::Entry> Store::all() const {
    std::map<std::string, Entry> out;
    sqlite3_stmt* list = impl_->list;
    if (!list) return out;
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW)
        out[columnText(list, 0)] = Entry{columnText(list, 1), columnText(list, 2)};
    if (rc != SQLITE_DONE) impl_->reportError("list");
    sqlite3_reset(list);
    return out;
}

std::vector<std::string> Store::keysStartingWith(const std::string& prefix) const {
    std::vector<std::string> keys;
    if (!impl_->db) return keys;
    sqlite3_stmt* stmt = nullptr;
    // substr on bytes (the keys are stored as text): no pattern characters to escape.
    const char* sql =
        "SELECT key FROM kv WHERE substr(CAST(key AS BLOB), 1, length(CAST(?1 AS BLOB))) = "
        "CAST(?1 AS BLOB) ORDER BY key";
    if (sqlite3_prepare_v2(impl_->db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        impl_->reportError("list keys");
        return keys;
    }
    int rc = SQLITE_ERROR;
    if (bindText(stmt, 1, prefix)) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) keys.push_back(columnText(stmt, 0));
    }
    if (rc != SQLITE_DONE) impl_->reportError("list keys");
    sqlite3_finalize(stmt);
    return keys;
}

void Store::setObserver(
    std::function<void(const std::string&, const std::string&, const std::string&)> fn) {
    impl_->observer = std::move(fn);
}

const std::string& Store::path() const {
    return impl_->path;
}

}  // namespace engine
