#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/core/Signal.h"

namespace app {

// One level of a tree of maps. A key is an object (by identity), a listener
// (by its runtime key), a text, a number or a flag (by value); an entry holds
// either a subtree or a leaf value. Entity records its subscriptions here
// under the path dispatcher, event type, listener, capture flag.
//
// forEach walks the entries present when each level is reached, so a
// callback may remove entries (its own or others) as it goes: removed ones
// are still visited at a level whose walk already began. Iteration order is
// unspecified.
class DictionaryTree {
public:
    using Key = std::variant<const void*, runtime::ListenerKey, std::string, double, bool>;
    using Keys = std::vector<Key>;
    using Subtree = std::shared_ptr<DictionaryTree>;
    using Value = std::variant<Subtree, std::any>;
    using Callback = std::function<void(const Keys& path, const std::any& value)>;

    virtual ~DictionaryTree() = default;

    // The first key picks the entry of this level; with no key left the
    // value is stored there (over whatever it held, a subtree too); otherwise
    // the entry's subtree, made when missing or when the entry holds a plain
    // value, stores the rest. An empty key list stores nothing.
    void store(const Keys& keys, std::any value);
    // What stands at the end of the keys; nothing when a branch is missing.
    std::optional<Value> retrieve(const Keys& keys) const;
    // Deletes the entry at the end of the keys and every branch left empty.
    void remove(const Keys& keys);
    bool isEmpty() const { return storage_.empty(); }
    // Flushes every subtree and deletes every entry.
    void flush();

    // Depth-first over every leaf that filter() accepts: the key path from
    // this level and the value.
    void forEach(const Callback& callback) const;
    std::vector<std::any> values() const;
    // Which leaves forEach and values visit; every one here.
    virtual bool filter(const std::any& value) const;

    const std::vector<std::pair<Key, Value>>& storage() const { return storage_; }

private:
    using Entry = std::pair<Key, Value>;
    Entry* find(const Key& key);
    const Entry* find(const Key& key) const;
    void walk(Keys& path, const Callback& callback, const DictionaryTree& root) const;

    std::vector<Entry> storage_;
};

}  // namespace app
