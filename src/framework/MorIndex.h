/*
 * Gives an integer pair value equality, wrapping arithmetic and a std::hash specialization, so it
 * can key unordered containers. The arithmetic and the hash convert to unsigned with Bits, compute
 * there, and come back through Wrap.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Morva {

// A pair of integers used as a dictionary or set key. Arithmetic wraps around in 32 bits, as
// the key's hash does.
struct MorIndex {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr MorIndex() = default;
    constexpr MorIndex(std::int32_t xValue, std::int32_t yValue) : x(xValue), y(yValue) {}

    constexpr bool operator==(const MorIndex&) const = default;

    friend constexpr MorIndex operator+(MorIndex a, MorIndex b) {
        return {Wrap(Bits(a.x) + Bits(b.x)), Wrap(Bits(a.y) + Bits(b.y))};
    }
    friend constexpr MorIndex operator-(MorIndex a, MorIndex b) {
        return {Wrap(Bits(a.x) - Bits(b.x)), Wrap(Bits(a.y) - Bits(b.y))};
    }
    friend constexpr MorIndex operator*(MorIndex a, std::int32_t scale) {
        return {Wrap(Bits(a.x) * Bits(scale)), Wrap(Bits(a.y) * Bits(scale))};
    }
    friend constexpr MorIndex operator*(std::int32_t scale, MorIndex a) { return a * scale; }

    // (x * 397) ^ y in 32-bit arithmetic.
    constexpr std::int32_t GetHashCode() const { return Wrap((Bits(x) * 397u) ^ Bits(y)); }

    // "RC: 3,-2"
    std::string ToString() const;

private:
    // Signed overflow is undefined in C++ while unsigned arithmetic wraps: 2147483647 + 1 is
    // computed as 2147483648, which Wrap turns into -2147483648.
    static constexpr std::uint32_t Bits(std::int32_t value) {
        return static_cast<std::uint32_t>(value);
    }
    static constexpr std::int32_t Wrap(std::uint32_t bits) {
        return static_cast<std::int32_t>(bits);
    }
};

}  // namespace Morva

template <>
struct std::hash<Morva::MorIndex> {
    std::size_t operator()(const Morva::MorIndex& index) const noexcept {
        // Going through 32 unsigned bits keeps a negative hash from being sign-extended in a wider
        // size_t: -1 becomes 4294967295.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(index.GetHashCode()));
    }
};
