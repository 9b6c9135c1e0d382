// The service's refusals: each an HTTP status and a stable code (never renamed; new ones
// are added), answered as one JSON object.
#pragma once

#include <string>
#include <string_view>

namespace voradial {

enum class ServiceError {
  kBadRequest,          // 400: not HTTP as the parser takes it
  kMissingParameter,    // 400: a query parameter the route needs is not there
  kInvalidCode,         // 400: an area code or exchange --search would not take
  kInvalidNumber,       // 400: no phone number, with the reason --numbers gives
  kInvalidAreaCode,     // 400: not three digits
  kNotFound,            // 404
  kMethodNotAllowed,    // 405
  kNotAcceptable,       // 406: a form of answer the service does not give
  kRequestTimeout,      // 408: the body stopped coming
  kBodyTooLarge,        // 413
  kUriTooLong,          // 414
  kHeadersTooLarge,     // 431
  kNoDirectory,         // 503: no release loaded yet
  kTooManyConnections,  // 503: past the connection limit
  kStopping,            // 503: the service is stopping
};

struct ServiceErrorRow {
  unsigned status;
  std::string_view code;
  std::string_view message;  // unless the refusal gives its own
};

const ServiceErrorRow& ErrorRow(ServiceError error);

// {"type":"error","status":N,"code":"…","message":"…"} and a line end; detail, when not
// empty, stands for the row's message.
std::string ErrorObject(ServiceError error, std::string_view detail = {});

}  // namespace voradial
