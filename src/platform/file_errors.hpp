// The one table that sorts the host's file failures into the program's error numbers.
#pragma once

#include "runtime/call_site.hpp"

namespace voradial {

// The file operation during which the host reported a failure.
enum class FileOperation { kOpen, kRead, kClose };

// The error number for the host's error code (an errno value) met during operation.
// Failures of the device itself count the same during every operation; other refusals
// are sorted by operation, and what no row names is "File not found" (53) at an open and
// "Path/File access error" (75) at a read or a close.
int ErrorNumberOf(int host_error, FileOperation operation);

// The cause kept with a failure for a name that is neither a regular file nor a
// directory (a FIFO, a device, a socket): no errno value says that.
inline constexpr int kNotARegularFile = -1;

// Fails with the error number of the host's error code, keeping the code as the cause.
[[noreturn]] void FailOnHostError(int host_error, FileOperation operation, CallSite site);

}  // namespace voradial
