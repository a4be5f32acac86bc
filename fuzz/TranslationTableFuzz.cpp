// The translation table, as a download or a damaged install may hand it over.
#include "FuzzTarget.h"
#include "platform/core/Log.h"
#include "services/TranslationTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TranslationTable table =
        TranslationTable::Parse(InputText(data, size), "fuzz", {"en", "tr", "de"});
    for (const std::string& textId : table.TextIds()) {
        (void)table.Find("en", textId);
    }
    return 0;
}
