#include "platform/file_errors.hpp"

#include <cerrno>
#include <cstddef>

#include "runtime/run_time_failure.hpp"

namespace voradial {

namespace {

struct Row {
  int host_error;
  int number;
};

// Failures of the device or of shared access, the same during every operation; the
// first row that names the error counts.
constexpr Row kDeviceRows[] = {
    {EAGAIN, error::kPermissionDenied},  // a lock held by another program
    {EWOULDBLOCK, error::kPermissionDenied},
    {ETXTBSY, error::kPermissionDenied},  // a sharing violation
    {EROFS, error::kPermissionDenied},    // a write-protected medium
    {ENXIO, error::kDeviceUnavailable},
    {ENODEV, error::kDeviceUnavailable},
    {ENOSPC, error::kDeviceFault},
    {ETIMEDOUT, error::kDeviceTimeout},
    {ENOMEDIUM, error::kDiskNotReady},
    {EMEDIUMTYPE, error::kDiskMediaError},
    {EIO, error::kDeviceIoError},
};

// Refusals at an open.
constexpr Row kOpenRows[] = {
    {ENOENT, error::kFileNotFound},        {ENOTDIR, error::kPathNotFound},
    {EMFILE, error::kTooManyFiles},        {ENFILE, error::kTooManyFiles},
    {EACCES, error::kPathFileAccessError}, {EPERM, error::kPathFileAccessError},
    {EISDIR, error::kPathFileAccessError},
};

template <std::size_t kSize>
const Row* RowOf(const Row (&rows)[kSize], int host_error) {
  for (const Row& row : rows) {
    if (row.host_error == host_error) return &row;
  }
  return nullptr;
}

}  // namespace

int ErrorNumberOf(int host_error, FileOperation operation) {
  if (const Row* row = RowOf(kDeviceRows, host_error)) return row->number;
  if (operation == FileOperation::kOpen) {
    if (const Row* row = RowOf(kOpenRows, host_error)) return row->number;
    return error::kFileNotFound;
  }
  return error::kPathFileAccessError;
}

void FailOnHostError(int host_error, FileOperation operation, CallSite site) {
  FailWithCause(ErrorNumberOf(host_error, operation), host_error, site);
}

}  // namespace voradial
