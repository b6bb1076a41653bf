#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cranix/audio/FilterValue.h"

namespace cranix {

// Key-value tests with a match mode. As a scene filter it holds the state
// that controllers set with setTest and that travels with sound requests;
// test() decides whether that state satisfies an item's filter text, written
// in the filter language: an optional mode word and a list of tests such as
// "type:rock", "any(type:rock,up:true)" or "result:gte:3".
class AudioFilter {
public:
    static inline const std::string MATCH_ALL = "all";
    static inline const std::string MATCH_ANY = "any";
    static inline const std::string MATCH_NONE = "none";
    static inline const std::string MATCH_NOT = "not";
    static inline const std::string VALUE_IS = ":";
    static inline const std::string VALUE_EQUALS = "=";
    static inline const std::string VALUE_GREATER_THAN_EQUALS = ":gte:";
    static inline const std::string VALUE_LESS_THAN_EQUALS = ":lte:";
    static inline const std::string VALUE_GREATER_THAN = ":gt:";
    static inline const std::string VALUE_LESS_THAN = ":lt:";

    struct Test {
        FilterValue value;
        std::optional<std::string> comparator;
        bool operator==(const Test&) const = default;
    };
    // One test per key, in the order the keys were first set.
    using Tests = std::vector<std::pair<std::string, Test>>;

    // Of several tests with the same key the last counts.
    explicit AudioFilter(const Tests& tests = {}, std::string mode = MATCH_ALL);

    static AudioFilter deserialise(std::string_view text);

    // Sets or replaces the key's test.
    void setTest(const std::string& key, FilterValue value, std::optional<std::string> comparator = {});
    // The value of the key's test; none when the key has no test.
    FilterValue getTest(const std::string& key) const;
    bool hasTest(const std::string& key) const { return find(key) != nullptr; }

    // Whether this filter's tests satisfy an item's filter text; an empty
    // text fails.
    bool test(std::string_view itemFilter) const;

    // "<mode>( key : value, ... )"; a test without value is written as its key.
    std::string serialise() const;
    std::string toString() const { return serialise(); }

    const std::string& mode() const { return mode_; }
    void setMode(std::string mode) { mode_ = std::move(mode); }
    const Tests& tests() const { return tests_; }

protected:
    static bool isBool(std::string_view value);
    // A value of a parsed test: "true"/"false" become booleans, the rest stays text.
    static FilterValue getBool(std::string_view value);
    // The comparator of a parsed test: the first of ":gte:", ":lte:", ":gt:",
    // ":lt:", "=", ":" found in it; ":" when none is.
    static const std::string& getChar(std::string_view test);

    bool checkAll(const AudioFilter& item) const;
    bool checkAny(const AudioFilter& item) const;
    bool checkNone(const AudioFilter& item) const;
    // The item test's comparator applied to the scene's value against the item's.
    bool comparisonTrue(const Test& item, const Test& scene) const;

private:
    const Test* find(const std::string& key) const;
    static std::pair<std::string, Test> parseTest(std::string_view text);

    std::string mode_;
    Tests tests_;
};

}  // namespace cranix
