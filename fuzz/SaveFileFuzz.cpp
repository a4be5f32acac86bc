// The save file reader, on bytes a player's disk or editor may hold.
#include <string>

#include "FuzzTarget.h"
#include "framework/MorSaveFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string whatIsWrong;
    if (const auto cache = Morva::MorSaveFile::Read(InputText(data, size), whatIsWrong)) {
        // What reads must write back and read again.
        std::string again;
        if (!Morva::MorSaveFile::Read(Morva::MorSaveFile::Write(*cache), again)) {
            __builtin_trap();
        }
    }
    return 0;
}
