#pragma once

#include <cstddef>

namespace stage {

namespace detail {
[[noreturn]] void IndexOutOfRange(const char* what, long long index, long long size);
}  // namespace detail

// An index past either end is a programming error in every build: it throws std::out_of_range
// naming `what`, instead of reading outside the list where the asserts are compiled out. The
// check is one comparison; the message is built only on the throwing path.
inline void CheckIndex(long long index, long long size, const char* what) {
    if (index < 0 || index >= size) [[unlikely]] {
        detail::IndexOutOfRange(what, index, size);
    }
}

}  // namespace stage
