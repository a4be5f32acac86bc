// The one JSON reader every file and download goes through (settings, level list, remote
// configuration), and writing back what it read.
#include <string>

#include "FuzzTarget.h"
#include "platform/core/JsonFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string whatIsWrong;
    if (const auto document = stage::ParseJson(InputText(data, size), whatIsWrong)) {
        (void)document->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return 0;
}
