// The reader of recorded input sessions (--replay FILE).
#include <string>

#include "FuzzTarget.h"
#include "platform/input/InputRecording.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    (void)stage::InputRecordingFormat::Parse(InputText(data, size), "fuzz", error);
    return 0;
}
