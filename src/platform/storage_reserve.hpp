// A little storage set aside at start, given back the first time storage runs out, so
// that running out can still be reported: the failure itself, the report's row and the
// end need a few hundred bytes of their own.
#pragma once

namespace voradial {

// Sets the reserve aside and arranges for it to be given back when an allocation first
// fails; the next failure after that is reported as usual (std::bad_alloc). False when
// not even the reserve can be had: the program cannot start.
bool SetStorageReserveAside() noexcept;

}  // namespace voradial
