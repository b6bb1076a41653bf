#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/core/Context.h"

namespace utils {

// Random picks and random orders of lists, drawn from the context's random
// source. Elements are copied as values (shared pointers stay shared).
class ArrayUtils {
public:
    ArrayUtils() = delete;

    // The element at floor(r * size); nothing for an empty list.
    template <class T>
    static std::optional<T> getRandomElement(const std::vector<T>& source) {
        if (source.empty()) return std::nullopt;
        return source[randomIndex(source.size())];
    }

    // A new list in random order: repeatedly moves a random element of a copy
    // to the end of the result. The source is not changed.
    template <class T>
    static std::vector<T> randomiseArray(const std::vector<T>& source) {
        std::vector<T> copy = source;
        if (copy.size() < 2) return copy;
        std::vector<T> result;
        result.reserve(copy.size());
        while (!copy.empty()) {
            auto picked = copy.begin() + static_cast<std::ptrdiff_t>(randomIndex(copy.size()));
            result.push_back(std::move(*picked));
            copy.erase(picked);
        }
        return result;
    }

    // In place, forward: element i swaps with one at i..n-1.
    template <class T>
    static void shuffle(std::vector<T>& a) {
        size_t n = a.size();
        for (size_t i = 0; i < n; ++i) {
            size_t j = i + randomIndex(n - i);
            std::swap(a[i], a[j]);
        }
    }

private:
    // floor(r * count), held below count in case the product rounds up.
    static size_t randomIndex(size_t count) {
        double r = runtime::Context::current().random().next();
        auto index = static_cast<size_t>(r * static_cast<double>(count));
        return std::min(index, count - 1);
    }
};

}  // namespace utils
