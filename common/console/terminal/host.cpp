// The machine's clocks and character set.
#include "common/console/terminal/host.h"

#include <clocale>
#include <cstring>
#include <ctime>

#include <langinfo.h>

namespace kvizomat {

std::chrono::milliseconds MonotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::milliseconds{now.tv_sec * 1000 + now.tv_nsec / 1000000};
}

int LocalTimeOfDayHundredths() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 100 + static_cast<int>(now.tv_nsec / 10000000);
}

void UseUtf8Characters() {
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

}  // namespace kvizomat
