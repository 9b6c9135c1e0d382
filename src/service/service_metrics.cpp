/*
 * Counts requests in atomic counters and writes them out as Prometheus text on demand.
 * CountRequest adds a request to one cell of the route and status table, to one duration bucket
 * and to the sum of durations; Text turns these into series and makes the buckets cumulative only
 * then. Relaxed order is enough because no counter guards other data, so a text made while
 * requests are counted may show one counter ahead of another. The figures on loads and the current
 * release come from the ReleaseHolder.
 */
#include "service/service_metrics.hpp"

#include <cstdio>

namespace voradial {

namespace {

// A name's position is its Route's value, so the order must follow the enumerators. The size comes
// from kCount: a route added without a name here would still compile and get an empty label.
constexpr std::array<std::string_view, static_cast<std::size_t>(Route::kCount)> kRouteNames = {
    "/",        "/app.js",  "/app.css",   "/v1/search",  "/v1/number",    "/v1/numbers",
    "/v1/city", "/v1/area", "/v1/cities", "/v1/answers", "/v1/directory", "/healthz",
    "/readyz",  "/metrics", "other"};

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// A label value: '\', '"' and line ends escaped.
std::string LabelValue(std::string_view text) {
  // A raw quote would end the label early, and a raw line end would cut the sample in two.
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace

std::string_view RouteName(Route route) { return kRouteNames[static_cast<std::size_t>(route)]; }

void ServiceMetrics::CountRequest(Route route, unsigned status, std::chrono::nanoseconds took) {
  // Starts at the column one past the listed statuses, which Text prints as "other"; a status not
  // found in kStatuses stays there.
  std::size_t column = kStatuses.size();
  for (std::size_t i = 0; i < kStatuses.size(); ++i) {
    if (kStatuses[i] == status) column = i;
  }
  requests_[static_cast<std::size_t>(route)][column].fetch_add(1, std::memory_order_relaxed);
  const double seconds = std::chrono::duration<double>(took).count();
  // Stops at the first bound not below the duration, so a time equal to a bound counts in that
  // bucket, as le means. Past the last bound the index is kBuckets.size(), the +Inf bucket.
  std::size_t bucket = 0;
  while (bucket < kBuckets.size() && seconds > kBuckets[bucket]) ++bucket;
  buckets_[bucket].fetch_add(1, std::memory_order_relaxed);
  latency_ns_.fetch_add(static_cast<std::uint64_t>(took.count()), std::memory_order_relaxed);
}

std::string ServiceMetrics::Text(const ReleaseHolder& holder) const {
  std::string out;
  out += "# HELP voradial_http_requests_total Requests answered, by route and status.\n";
  out += "# TYPE voradial_http_requests_total counter\n";
  for (std::size_t route = 0; route < kRoutes; ++route) {
    for (std::size_t column = 0; column <= kStatuses.size(); ++column) {
      const std::uint64_t count = requests_[route][column].load(std::memory_order_relaxed);
      // A pair of route and status appears only once a request has been counted for it.
      if (count == 0) continue;
      out += "voradial_http_requests_total{route=\"";
      out += kRouteNames[route];
      out += "\",code=\"";
      out += column < kStatuses.size() ? std::to_string(kStatuses[column]) : "other";
      out += "\"} " + std::to_string(count) + "\n";
    }
  }
  out +=
      "# HELP voradial_http_request_duration_seconds Time from a request's header to its "
      "answer's last byte.\n";
  out += "# TYPE voradial_http_request_duration_seconds histogram\n";
  std::uint64_t cumulative = 0;
  for (std::size_t bucket = 0; bucket <= kBuckets.size(); ++bucket) {
    // The format wants each bucket to include the faster ones: stored counts of 3, 2 and 1 come
    // out as 3, 5 and 6.
    cumulative += buckets_[bucket].load(std::memory_order_relaxed);
    out += "voradial_http_request_duration_seconds_bucket{le=\"";
    out += bucket < kBuckets.size() ? Number(kBuckets[bucket]) : "+Inf";
    out += "\"} " + std::to_string(cumulative) + "\n";
  }
  // The sum is kept as whole nanoseconds, which an atomic integer can add to, and becomes seconds
  // only here.
  out += "voradial_http_request_duration_seconds_sum " +
         Number(static_cast<double>(latency_ns_.load(std::memory_order_relaxed)) / 1e9) + "\n";
  // Taken from the running total rather than read again, so it equals the +Inf bucket even while
  // requests are being counted.
  out += "voradial_http_request_duration_seconds_count " + std::to_string(cumulative) + "\n";
  out += "# HELP voradial_numbers_answered_total Numbers answered by /v1/number and /v1/numbers.\n";
  out += "# TYPE voradial_numbers_answered_total counter\n";
  out += "voradial_numbers_answered_total " +
         std::to_string(numbers_.load(std::memory_order_relaxed)) + "\n";
  out += "# HELP voradial_connections_open Connections open now.\n";
  out += "# TYPE voradial_connections_open gauge\n";
  out += "voradial_connections_open " +
         std::to_string(connections_.load(std::memory_order_relaxed)) + "\n";
  out += "# HELP voradial_connections_refused_total Connections refused past the limit.\n";
  out += "# TYPE voradial_connections_refused_total counter\n";
  out += "voradial_connections_refused_total " +
         std::to_string(refused_.load(std::memory_order_relaxed)) + "\n";
  // One copy made under the holder's lock, so loads and failures belong to the same moment.
  const LoadStatus status = holder.Status();
  out += "# HELP voradial_reloads_total Releases of the directory file swapped in.\n";
  out += "# TYPE voradial_reloads_total counter\n";
  out += "voradial_reloads_total " + std::to_string(status.loads) + "\n";
  out += "# HELP voradial_reload_failures_total Loads of the directory file refused or failed.\n";
  out += "# TYPE voradial_reload_failures_total counter\n";
  out += "voradial_reload_failures_total " + std::to_string(status.failures) + "\n";
  out += "# HELP voradial_directory_release_info The release answering now.\n";
  out += "# TYPE voradial_directory_release_info gauge\n";
  // The pointer held here keeps this release alive through the block, even if a reload replaces it
  // meanwhile. Before the first load the info metric has no sample and the timestamp metric is
  // left out.
  if (const auto release = holder.Current()) {
    out += "voradial_directory_release_info{name=\"" + LabelValue(release->name) + "\",sha256=\"" +
           release->sha256 + "\"} 1\n";
    out += "# HELP voradial_directory_loaded_timestamp_seconds When the release was loaded.\n";
    out += "# TYPE voradial_directory_loaded_timestamp_seconds gauge\n";
    out += "voradial_directory_loaded_timestamp_seconds " +
           Number(std::chrono::duration<double>(release->loaded.time_since_epoch()).count()) + "\n";
  }
  return out;
}

}  // namespace voradial
