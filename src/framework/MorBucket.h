#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Random.h"

namespace Morva {

// A random picker that hands out each element as many times per cycle as it was added with, in
// random order; a new cycle starts with the full counts once the last pick is taken.
template <typename T>
class MorBucket {
public:
    struct Element {
        T element;
        std::int32_t number;  // times per cycle; 0 or less counts as once
    };

    void Add(T element, std::int32_t number) {
        if (number == 0) {
            return;
        }
        list_.push_back({element, number});
        pickList_.push_back({std::move(element), number});
    }

    // Every remaining entry is equally likely, whatever its remaining count.
    T PickRandom() {
        STAGE_ASSERT(!list_.empty(), "PickRandom needs an added element");
        if (!bufferEmpty_) {
            bufferEmpty_ = true;
            return buffer_;
        }
        if (pickList_.empty()) {
            pickList_ = list_;
        }
        const int index = stage::Random::Range(0, static_cast<int>(pickList_.size()));
        Element& picked = pickList_[static_cast<size_t>(index)];
        T element = picked.element;
        if (--picked.number <= 0) {
            pickList_.erase(pickList_.begin() + index);
        }
        return element;
    }

    // The next pick, without taking it: the next PickRandom returns the same element.
    const T& Peek() {
        if (bufferEmpty_) {
            buffer_ = PickRandom();
            bufferEmpty_ = false;
        }
        return buffer_;
    }

    // Starts a new cycle with the full counts.
    void Reset() { pickList_ = list_; }

private:
    std::vector<Element> list_;      // as added
    std::vector<Element> pickList_;  // left in this cycle, with remaining counts
    T buffer_{};                     // the peeked pick
    bool bufferEmpty_ = true;
};

}  // namespace Morva
