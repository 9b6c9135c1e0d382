// The one table that sorts the host's file failures into the program's error numbers.
#pragma once

namespace voradial {

// Error numbers of device failures that only the file system layer raises.
namespace device_error {
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
}  // namespace device_error

// The file operation during which the host reported a failure.
enum class FileOperation { kOpen, kRead, kClose };

// The error number for the host's error code (an errno value) met during operation.
// Failures of the device itself count the same during every operation; other refusals
// are sorted by operation, and what no row names is "File not found" (53) at an open and
// "Path/File access error" (75) at a read or a close.
int ErrorNumberOf(int host_error, FileOperation operation);

}  // namespace voradial
