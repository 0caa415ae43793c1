// The error line of a failed data file, as the program prints it on its way
// out.
#include "common/console/program_end.h"

#include <cstring>

namespace kvizomat {

std::string FileError::Message() const {
    return path_.string() + ": " + (reason_.empty() ? std::string(std::strerror(errorNumber_)) : reason_) +
           " (error " + std::to_string(errorNumber_) + ")";
}

}  // namespace kvizomat
