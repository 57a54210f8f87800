// Text tables (tab-separated, quoted cells, comments) of every row type.
#include "FuzzTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PinfallFuzz::ParseAsRowType("Fuzz.txt", data, size);
    return 0;
}
