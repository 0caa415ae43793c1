// A full disk for one process: the largest file it may write is lowered for
// the scope's length (RLIMIT_FSIZE; it holds for root too, unlike file
// permissions, and needs no file system of its own). A write beyond the
// limit is cut short and the next one fails with EFBIG once the signal it
// raises is ignored.
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace kvizomat::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t maxBytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = maxBytes;
        applied_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool applied() const { return applied_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool applied_ = false;
};

}  // namespace kvizomat::testing
