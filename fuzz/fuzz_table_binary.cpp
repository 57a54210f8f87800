// Binary tables (length-prefixed records, 7-bit encoded ints) of every row type.
#include "FuzzTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PinfallFuzz::ParseAsRowType("Fuzz.bytes", data, size);
    return 0;
}
