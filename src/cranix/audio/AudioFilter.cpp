/*
 * Decides whether an item's filter text fits the scene's current values. Both sides are
 * AudioFilter objects: test parses the item's text with deserialise, lets the item's mode choose
 * the check, and compares each of its tests with this filter's entry of the same key. The scene
 * side supplies only values; its own mode and comparators play no part in the match. serialise
 * writes the text form.
 */
#include "cranix/audio/AudioFilter.h"

#include <algorithm>
#include <cctype>

#include "utils/collections/SplitText.h"

namespace cranix {

namespace {

// Whitespace inside values is lost as well, so values differing only by it become equal.
std::string withoutSpaces(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

}  // namespace

AudioFilter::AudioFilter(const Tests& tests, std::string mode) : mode_(std::move(mode)) {
    for (const auto& [key, test] : tests) setTest(key, test.value, test.comparator);
}

AudioFilter AudioFilter::deserialise(std::string_view text) {
    // This string must outlive the view below, which points into it.
    const std::string compact = withoutSpaces(text);
    std::string_view rest = compact;
    std::string mode = MATCH_ALL;
    const size_t open = rest.find('(');
    if (open != std::string_view::npos) {
        // Text without a bracket is read whole as the list of tests; that case and a leading "("
        // both keep MATCH_ALL. For "m(a,b)" the mode is "m" and the tests are "a" and "b".
        if (open > 0) mode = std::string(rest.substr(0, open));
        const size_t next = rest.find('(', open + 1);
        // Anything from a second "(" onwards is dropped.
        rest = rest.substr(open + 1, next == std::string_view::npos ? std::string_view::npos : next - open - 1);
    }
    std::string list(rest);
    if (const size_t close = list.find(')'); close != std::string::npos) list.erase(close, 1);

    AudioFilter filter({}, mode);
    for (const std::string& piece : utils::splitText(list, ',')) {
        auto [key, test] = parseTest(piece);
        filter.setTest(key, std::move(test.value), std::move(test.comparator));
    }
    return filter;
}

std::pair<std::string, AudioFilter::Test> AudioFilter::parseTest(std::string_view text) {
    const std::string& comparator = getChar(text);
    const size_t first = text.find(comparator);
    // A piece without a comparator is a bare key with no value.
    if (first == std::string_view::npos) return {std::string(text), Test{{}, comparator}};
    const size_t from = first + comparator.size();
    const size_t second = text.find(comparator, from);
    // A second occurrence of the comparator ends the value: with comparator C, "KCVCW" gives key K
    // and value V, and W is dropped.
    std::string_view value =
        text.substr(from, second == std::string_view::npos ? std::string_view::npos : second - from);
    return {std::string(text.substr(0, first)), Test{getBool(value), comparator}};
}

void AudioFilter::setTest(const std::string& key, FilterValue value, std::optional<std::string> comparator) {
    Test test{std::move(value), std::move(comparator)};
    auto found = std::find_if(tests_.begin(), tests_.end(), [&key](const auto& entry) { return entry.first == key; });
    // A repeated key replaces the earlier test but keeps its place, so keys stay unique and in
    // order of first use.
    if (found != tests_.end())
        found->second = std::move(test);
    else
        tests_.emplace_back(key, std::move(test));
}

FilterValue AudioFilter::getTest(const std::string& key) const {
    const Test* test = find(key);
    // An unknown key and a bare key give the same default value, so callers cannot tell them apart
    // here.
    return test ? test->value : FilterValue();
}

bool AudioFilter::test(std::string_view itemFilter) const {
    if (itemFilter.empty()) return false;
    const AudioFilter item = deserialise(itemFilter);
    if (item.mode() == MATCH_ALL) return checkAll(item);
    if (item.mode() == MATCH_ANY) return checkAny(item);
    if (item.mode() == MATCH_NONE || item.mode() == MATCH_NOT) return checkNone(item);
    // A mode outside the known ones matches nothing.
    return false;
}

std::string AudioFilter::serialise() const {
    std::string text = mode_ + "( ";
    bool first = true;
    for (const auto& [key, test] : tests_) {
        if (!first) text += ", ";
        first = false;
        text += key;
        // A bare key is written alone, which parseTest reads back as a key without a value.
        if (test.value.isNone()) continue;
        text.append(" ").append(test.comparator.value_or(VALUE_IS)).append(" ").append(test.value.toString());
    }
    return text + " )";
}

bool AudioFilter::isBool(std::string_view value) { return value == "true" || value == "false"; }

FilterValue AudioFilter::getBool(std::string_view value) {
    // Only the exact words become booleans; numbers stay text and are left to the loose
    // comparisons.
    if (isBool(value)) return FilterValue(value == "true");
    return FilterValue(std::string(value));
}

const std::string& AudioFilter::getChar(std::string_view test) {
    // The order of this list decides, not the position in the text. Where one comparator contains
    // another, as ">=" contains ">", the longer has to come first or its tail would end up in the
    // value.
    for (const std::string* comparator : {&VALUE_GREATER_THAN_EQUALS, &VALUE_LESS_THAN_EQUALS, &VALUE_GREATER_THAN,
                                          &VALUE_LESS_THAN, &VALUE_EQUALS, &VALUE_IS}) {
        if (test.find(*comparator) != std::string_view::npos) return *comparator;
    }
    return VALUE_IS;
}

bool AudioFilter::checkAll(const AudioFilter& item) const {
    return std::all_of(item.tests_.begin(), item.tests_.end(), [this](const auto& entry) {
        const Test* scene = find(entry.first);
        // A key the scene does not have fails the whole item.
        return scene && comparisonTrue(entry.second, *scene);
    });
}

bool AudioFilter::checkAny(const AudioFilter& item) const {
    return std::any_of(item.tests_.begin(), item.tests_.end(), [this](const auto& entry) {
        const Test* scene = find(entry.first);
        return scene && comparisonTrue(entry.second, *scene);
    });
}

// A key the scene lacks counts as no match, so it does not block the item here, unlike in
// checkAll.
bool AudioFilter::checkNone(const AudioFilter& item) const { return !checkAny(item); }

bool AudioFilter::comparisonTrue(const Test& item, const Test& scene) const {
    const std::string& comparator = item.comparator.value_or(VALUE_IS);
    // Equality is settled before ordering, so values that have no order can still be equal.
    if (comparator == VALUE_IS || comparator == VALUE_EQUALS) return FilterValue::looselyEqual(item.value, scene.value);
    const std::optional<int> order = FilterValue::looselyCompare(item.value, scene.value);
    // Values that cannot be ordered fail every ordering comparator.
    if (!order) return false;
    if (comparator == VALUE_GREATER_THAN) return *order > 0;
    if (comparator == VALUE_LESS_THAN) return *order < 0;
    if (comparator == VALUE_GREATER_THAN_EQUALS) return *order >= 0;
    if (comparator == VALUE_LESS_THAN_EQUALS) return *order <= 0;
    // An unrecognised comparator falls back to equality.
    return FilterValue::looselyEqual(item.value, scene.value);
}

// The pointer leads into tests_, so it must not be kept across a setTest that may add an entry.
const AudioFilter::Test* AudioFilter::find(const std::string& key) const {
    for (const auto& [k, test] : tests_)
        if (k == key) return &test;
    return nullptr;
}

}  // namespace cranix
