/*
 * Finds a refusal's row by using the enumerator's value as an index into a constant table, and
 * builds the JSON object from that row.
 */
#include "service/service_errors.hpp"

#include <array>

#include "service/json_member_text.hpp"

namespace voradial {

namespace {

// The rows must stand in the order of ServiceError's enumerators: kNotFound has the value 5 and so
// takes the sixth row, 404. A new enumerator needs its row at the same place and a larger array
// size; a size without its row would still compile and give status 0 and an empty code.
constexpr std::array<ServiceErrorRow, 15> kRows = {{
    {400, "bad-request", "the request is not HTTP/1.1 as the service takes it"},
    {400, "missing-parameter", "a query parameter is missing"},
    {400, "invalid-code", "an area code or exchange is invalid"},
    {400, "invalid-number", "not a phone number"},
    {400, "invalid-area-code", "an area code is three digits"},
    {404, "not-found", "no such resource"},
    {405, "method-not-allowed", "the method is not allowed here"},
    {406, "not-acceptable",
     "no form of this answer that Accept takes: application/json or application/x-ndjson, "
     "and for tables text/tab-separated-values or text/csv"},
    {408, "request-timeout", "the request's body stopped coming"},
    {413, "body-too-large", "the request's body is too large"},
    {414, "uri-too-long", "the request line is too long"},
    {431, "headers-too-large", "the request's header fields are too large"},
    {503, "no-directory", "no directory file is loaded yet"},
    {503, "too-many-connections", "too many connections; try again"},
    {503, "stopping", "the service is stopping"},
}};

}  // namespace

const ServiceErrorRow& ErrorRow(ServiceError error) {
  return kRows[static_cast<std::size_t>(error)];
}

std::string ErrorObject(ServiceError error, std::string_view detail) {
  const ServiceErrorRow& row = ErrorRow(error);
  std::string out = "{\"type\":\"error\",\"status\":" + std::to_string(row.status) +
                    ",\"code\":\"" + std::string(row.code) + "\",\"message\":";
  // The message can be free text, such as a load's failure reason, so it goes through the escaper;
  // status and code come from the table and go in as they are.
  AppendJsonText(out, detail.empty() ? row.message : detail);
  out += "}\n";
  return out;
}

}  // namespace voradial
