// The one table that sorts the host's file failures into the program's error numbers.
#pragma once

namespace voradial {

// The file operation during which the host reported a failure.
enum class FileOperation { kOpen, kRead, kClose };

// The error number for the host's error code (an errno value) met during operation.
// Failures of the device itself count the same during every operation; other refusals
// are sorted by operation, and what no row names is "File not found" (53) at an open and
// "Path/File access error" (75) at a read or a close.
int ErrorNumberOf(int host_error, FileOperation operation);

}  // namespace voradial
