// The error a data table raises when a file, a row or a keyed lookup is malformed.
// Thrown by row parsers and lookups; a table load turns it into a load failure.
#pragma once

#include <stdexcept>
#include <string>

namespace Framework {

class DataTableException : public std::runtime_error {
public:
    explicit DataTableException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Framework
