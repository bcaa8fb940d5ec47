#pragma once
// The key-value preference store: integer values under string keys.
// Every Set and Delete is durable when it returns, so nothing is lost if the game is killed.
#include <map>
#include <string>
#include <utility>

namespace velmora {

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    // The stored value, or defaultValue when the key has none.
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    // Stored, replacing any value under the key, by the time it returns.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Removes the key and its value; a key not stored is no fault.
    virtual void DeleteKey(const std::string& key) = 0;
    // Every stored key and value, for the state dump.
    virtual std::map<std::string, int> All() const = 0;
};

// A store that lives only in memory: for tests and for a game started without a data folder.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    explicit MemoryPreferenceStore(std::map<std::string, int> start = {})
        : values(std::move(start)) {}
    int GetInt(const std::string& key, int defaultValue) const override {
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
    void SetInt(const std::string& key, int value) override { values[key] = value; }
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    std::map<std::string, int> All() const override { return values; }

  private:
    std::map<std::string, int> values;
};

}  // namespace velmora
