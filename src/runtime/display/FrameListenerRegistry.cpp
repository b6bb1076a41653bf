/*
 * Keeps one program-wide list of raw pointers to objects that listen for enter-frame events, each
 * listed once in order of registration. snapshot() turns it into owning pointers, so a caller can
 * walk the result while listeners register, leave or release objects.
 */
#include "runtime/display/FrameListenerRegistry.h"

#include <algorithm>

#include "runtime/display/DisplayObject.h"

namespace runtime {

namespace {
std::vector<DisplayObject*>& members() {
    static std::vector<DisplayObject*> list;
    return list;
}
}  // namespace

void FrameListenerRegistry::add(DisplayObject* object) {
    auto& list = members();
    if (std::find(list.begin(), list.end(), object) == list.end()) list.push_back(object);
}

void FrameListenerRegistry::remove(DisplayObject* object) { std::erase(members(), object); }

std::vector<std::shared_ptr<DisplayObject>> FrameListenerRegistry::snapshot() {
    std::vector<std::shared_ptr<DisplayObject>> result;
    for (DisplayObject* object : members())
        if (auto alive = object->weak_from_this().lock()) result.push_back(std::move(alive));
    return result;
}

}  // namespace runtime
