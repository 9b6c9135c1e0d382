/*
 * Counts the processors in the affinity mask, or failing that asks the standard library.
 */
#include "platform/processor_count.hpp"

#include <sched.h>

#include <thread>

namespace voradial {

unsigned UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // Pid 0 is the calling thread; fails if the kernel's mask outgrows cpu_set_t.
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned known = std::thread::hardware_concurrency();
  // The library gives 0 when it cannot tell.
  return known > 0 ? known : 1;
}

}  // namespace voradial
