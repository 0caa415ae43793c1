// The default generator.
#include "common/console/random.h"

namespace kvizomat {

int SeededRandom::Below(int bound) {
    if (bound < 1) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

}  // namespace kvizomat
