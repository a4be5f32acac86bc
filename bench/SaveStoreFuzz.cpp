// Feeds arbitrary bytes to the save file reader. Whatever it accepts must write back to a file
// that reads back to the same store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/MorSaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string whatIsWrong;
    const auto store = Morva::MorSaveFile::Read(bytes, whatIsWrong);
    if (!store) {
        if (whatIsWrong.empty()) {
            std::abort();  // a refused file must say why
        }
        return 0;
    }
    const std::string written = Morva::MorSaveFile::Write(*store);
    const auto reread = Morva::MorSaveFile::Read(written, whatIsWrong);
    if (!reread || Morva::MorSaveFile::Write(*reread) != written) {
        std::abort();
    }
    return 0;
}
