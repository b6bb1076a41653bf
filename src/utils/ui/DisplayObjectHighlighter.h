#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Filters.h"

namespace utils {

// Lights display objects up with a glow and gives them their own filters
// back afterwards. Every table holds its objects weakly: an object that goes
// while lit simply drops out.
class DisplayObjectHighlighter {
public:
    using ObjectPtr = std::shared_ptr<runtime::DisplayObject>;
    using WeakObject = std::weak_ptr<runtime::DisplayObject>;

    DisplayObjectHighlighter() = delete;

    // One outer glow: 0x00FFFF, opacity 1, blur 9 by 9, strength 3, quality 1.
    static runtime::FilterList defaultGlow();
    static inline runtime::FilterList defaultHighlightFilters = defaultGlow();

    // Gives the object the caller's filters, or the default ones, saving its
    // own first; an object lit already is left as it is.
    static void highlightOn(const ObjectPtr& object, const std::optional<runtime::FilterList>& filters = {});
    // Puts the saved filters back; an object that is not lit is left alone.
    static void highlightOff(const ObjectPtr& object);
    static void highlightOnAll(const std::vector<ObjectPtr>& objects);
    static void highlightOffAll(const std::vector<ObjectPtr>& objects);
    static bool isHighlightingTarget(const ObjectPtr& object);
    // Forgets every lit object and saved list and empties the default
    // filters (the glow is not put back; defaultGlow() gives it).
    static void reset();

private:
    static void dropExpired();
    static std::vector<WeakObject>::iterator findLit(const ObjectPtr& object);

    static inline std::map<WeakObject, runtime::FilterList, std::owner_less<>> originalFiltersBySubject_;
    static inline std::vector<WeakObject> highlitObjects_;
};

}  // namespace utils
