#pragma once

#include <cstdint>

namespace runtime {

// Stamps for drawable content (vector drawings, bitmap pixels, text). Every
// change takes a new stamp from one counter, so two states of any contents
// never share a stamp: a renderer that remembers the stamps it drew knows
// for certain whether anything changed since.
class ContentRevision {
public:
    static uint64_t next() {
        static uint64_t counter = 0;
        return ++counter;
    }
};

}  // namespace runtime
