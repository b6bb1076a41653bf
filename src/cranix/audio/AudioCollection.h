#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cranix {

class AudioFilter;

// One node of a view's sound tree: a collection of items, or, without items,
// a leaf that stands for one sound. A draw takes one item, at random or in
// document order, among the items whose filter text the request's filter
// satisfies and that were not drawn yet in the current cycle. Held by
// std::shared_ptr (a leaf's draw answers the leaf itself); a node holds its
// items and only a weak reference to its parent.
class AudioCollection : public std::enable_shared_from_this<AudioCollection> {
public:
    using Ptr = std::shared_ptr<AudioCollection>;

    static inline const std::string SELECTION_MODE_RANDOM = "random";
    static inline const std::string SELECTION_MODE_LINEAR = "linear";
    static inline const std::string SEQUENCE_MODE_SINGLE = "single";
    static inline const std::string SEQUENCE_MODE_GROUP = "group";

    explicit AudioCollection(std::string id, const Ptr& parent = nullptr);

    const std::string& id() const { return id_; }
    // "linear" draws in document order; any other text at random.
    const std::string& selectionMode() const { return selectionMode_; }
    void setSelectionMode(std::string mode) { selectionMode_ = std::move(mode); }
    // "single" plays one item per voice-over request; any other text all of them.
    const std::string& sequenceMode() const { return sequenceMode_; }
    void setSequenceMode(std::string mode) { sequenceMode_ = std::move(mode); }
    const std::optional<std::string>& character() const { return character_; }
    void setCharacter(std::optional<std::string> v) { character_ = std::move(v); }
    // The filter text this item is drawn under.
    const std::optional<std::string>& filter() const { return filter_; }
    void setFilter(std::optional<std::string> v) { filter_ = std::move(v); }
    const std::optional<std::string>& pauseOn() const { return pauseOn_; }
    void setPauseOn(std::optional<std::string> v) { pauseOn_ = std::move(v); }
    const std::optional<std::string>& highlight() const { return highlight_; }
    void setHighlight(std::optional<std::string> v) { highlight_ = std::move(v); }
    int loops() const { return loops_; }
    void setLoops(int v) { loops_ = v; }

    int numChildren() const { return numChildren_; }
    Ptr parent() const { return parent_.lock(); }

    void addItem(Ptr item);
    // Drops the items; the drawn record stays.
    void removeAll();
    // Draws one item under `filter` (none: every item passes); a leaf answers
    // itself when it passes. Null when nothing passes.
    Ptr getItem(const AudioFilter* filter = nullptr);
    Ptr getItemAt(int index) const;
    // The last item with that id, or null.
    Ptr getItemByID(const std::string& id) const;
    // True when the last draw left no matching item (or there are no items);
    // then the drawn record is cleared too.
    bool playedAll();
    bool hasChildren() const { return numChildren_ > 0; }
    bool singleMode() const { return sequenceMode_ == SEQUENCE_MODE_SINGLE; }
    // Clears the drawn record: the next draw starts a new cycle.
    void resetItems() { usedMatchingItems_.clear(); }

protected:
    bool applyFilter(const AudioCollection& item, const AudioFilter* filter) const;
    std::vector<Ptr> getMatchingItems(const std::vector<Ptr>& items, const std::vector<Ptr>& drawn,
                                      const AudioFilter* filter) const;

    int numChildren_ = 0;
    std::weak_ptr<AudioCollection> parent_;
    std::vector<Ptr> items_;
    std::vector<Ptr> matchingItems_;
    std::vector<Ptr> usedMatchingItems_;

private:
    size_t drawPosition() const;

    std::string id_;
    std::string selectionMode_ = SELECTION_MODE_RANDOM;
    std::string sequenceMode_ = SEQUENCE_MODE_SINGLE;
    std::optional<std::string> character_;
    std::optional<std::string> filter_;
    std::optional<std::string> pauseOn_;
    std::optional<std::string> highlight_;
    int loops_ = 0;
};

}  // namespace cranix
