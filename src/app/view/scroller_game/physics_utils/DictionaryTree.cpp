/*
 * Implements one level of a nested map as a flat list of entries, each holding a leaf value or a
 * shared subtree. Storing, looking up and removing use the first key at this level and pass the
 * rest to the subtree, so the depth of the tree follows the length of the path. Visiting works on
 * copies of each level, which lets a callback remove entries while the walk runs.
 */
#include "app/view/scroller_game/physics_utils/DictionaryTree.h"

#include <algorithm>

namespace app {

// A linear scan; keys of different kinds never match, so the number 1 and the flag true are
// separate entries. The pointer holds only until storage_ next grows or shrinks.
DictionaryTree::Entry* DictionaryTree::find(const Key& key) {
    auto found = std::find_if(storage_.begin(), storage_.end(), [&](const Entry& e) { return e.first == key; });
    return found == storage_.end() ? nullptr : &*found;
}

const DictionaryTree::Entry* DictionaryTree::find(const Key& key) const {
    return const_cast<DictionaryTree*>(this)->find(key);
}

void DictionaryTree::store(const Keys& keys, std::any value) {
    if (keys.empty()) return;
    Entry* entry = find(keys.front());
    if (!entry) {
        storage_.emplace_back(keys.front(), std::any());
        entry = &storage_.back();
    }
    if (keys.size() == 1) {
        entry->second = std::move(value);
        return;
    }
    auto* subtree = std::get_if<Subtree>(&entry->second);
    // A plain value standing in the way of a longer path is dropped: after storing x at {A},
    // storing y at {A, B} leaves only y.
    if (!subtree) {
        entry->second = std::make_shared<DictionaryTree>();
        subtree = std::get_if<Subtree>(&entry->second);
    }
    (*subtree)->store(Keys(keys.begin() + 1, keys.end()), std::move(value));
}

std::optional<DictionaryTree::Value> DictionaryTree::retrieve(const Keys& keys) const {
    if (keys.empty()) return std::nullopt;
    const Entry* entry = find(keys.front());
    if (!entry) return std::nullopt;
    if (keys.size() == 1) return entry->second;
    auto* subtree = std::get_if<Subtree>(&entry->second);
    if (!subtree) return std::nullopt;
    return (*subtree)->retrieve(Keys(keys.begin() + 1, keys.end()));
}

void DictionaryTree::remove(const Keys& keys) {
    if (keys.empty()) return;
    Entry* entry = find(keys.front());
    if (!entry) return;
    auto* subtree = std::get_if<Subtree>(&entry->second);
    if (keys.size() > 1) {
        if (!subtree) return;
        (*subtree)->remove(Keys(keys.begin() + 1, keys.end()));
        // Pruning runs upward as the recursion returns: removing the sole leaf at {A, B, C}
        // empties C's level, so B goes, and then A. A branch with other entries stops it.
        if (!(*subtree)->isEmpty()) return;
    } else if (subtree) {
        (*subtree)->flush();
    }
    std::erase_if(storage_, [&](const Entry& e) { return e.first == keys.front(); });
}

void DictionaryTree::flush() {
    // The entries are moved out first, so this level already reads as empty while its subtrees are
    // flushed.
    auto entries = std::move(storage_);
    storage_.clear();
    for (auto& [key, value] : entries) {
        if (auto* subtree = std::get_if<Subtree>(&value)) (*subtree)->flush();
    }
}

void DictionaryTree::forEach(const Callback& callback) const {
    Keys path;
    walk(path, callback, *this);
}

void DictionaryTree::walk(Keys& path, const Callback& callback, const DictionaryTree& root) const {
    auto entries = storage_;  // the subtrees are shared, so a nested removal still shows below
    for (const auto& [key, value] : entries) {
        path.push_back(key);
        if (auto* subtree = std::get_if<Subtree>(&value)) {
            (*subtree)->walk(path, callback, root);
        } else {
            const auto& leaf = std::get<std::any>(value);
            // The tree on which forEach was called decides what is visited; a subtree's own
            // filter() is not asked.
            if (root.filter(leaf)) callback(path, leaf);
        }
        path.pop_back();
    }
}

std::vector<std::any> DictionaryTree::values() const {
    std::vector<std::any> out;
    forEach([&](const Keys&, const std::any& value) { out.push_back(value); });
    return out;
}

bool DictionaryTree::filter(const std::any&) const { return true; }

}  // namespace app
