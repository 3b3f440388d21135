#pragma once
// The persistent key-value store, kept in SQLite in the data folder. Every set is durable when it
// returns. A missing key reads as the type's default; reading with another type than was written
// converts the text as a C parse would.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Store {
public:
    // Opens (or creates) the store file. A file that cannot be opened or is corrupt is moved
    // aside (kept), a log line says where, and the store starts empty. ":memory:" (or an empty
    // path) keeps the store in memory only.
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    [[nodiscard]] bool getBool(const std::string& key) const;
    [[nodiscard]] int getInt(const std::string& key) const;
    [[nodiscard]] float getFloat(const std::string& key) const;
    [[nodiscard]] std::string getString(const std::string& key) const;
    [[nodiscard]] bool contains(const std::string& key) const;
    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    void remove(const std::string& key);
    void flush();

    // Every key with its value as stored (text) and its type name ("bool", "int", "float", "text").
    struct Entry { std::string type, value; };
    [[nodiscard]] std::map<std::string, Entry> all() const;
    // The keys that begin with prefix, in byte order, without reading their values.
    [[nodiscard]] std::vector<std::string> keysStartingWith(const std::string& prefix) const;

    // Observer of every set, for the trace: (key, value as stored, type).
    void setObserver(std::function<void(const std::string&, const std::string&, const std::string&)> fn);

    [[nodiscard]] const std::string& path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
