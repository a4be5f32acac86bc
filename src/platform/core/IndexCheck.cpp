/*
 * Throws the exception for a failed CheckIndex; index 3 in a list of 3 reads "index 3 outside
 * 0..2".
 */
#include "platform/core/IndexCheck.h"

#include <stdexcept>
#include <string>

namespace stage::detail {

void IndexOutOfRange(const char* what, long long index, long long size) {
    throw std::out_of_range(std::string(what) + ": index " + std::to_string(index) +
                            " outside 0.." + std::to_string(size - 1));
}

}  // namespace stage::detail
