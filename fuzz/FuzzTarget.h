#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// One fuzz target: the fuzzer (or the regression replay) calls it with each input. Returns 0; a
// crash, a sanitizer report or a hang is the finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Called once before the first input, with the program's arguments.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

inline std::string_view InputText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
