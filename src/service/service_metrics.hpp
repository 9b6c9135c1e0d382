// What the service counts, for /metrics in the Prometheus text format: requests by route
// and status, their latency, the numbers answered, the open connections. Counting is a
// relaxed atomic add; nothing waits.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "service/release_holder.hpp"

namespace voradial {

// The routes a request is counted under.
enum class Route : std::uint8_t {
  kPage,
  kScript,
  kStyle,
  kSearch,
  kNumber,
  kNumbers,
  kCity,
  kArea,
  kCities,
  kAnswers,
  kDirectory,
  kHealth,
  kReady,
  kMetrics,
  kOther,
  kCount,
};

// The route's name in the metrics: its path, "other" for the rest.
std::string_view RouteName(Route route);

class ServiceMetrics {
 public:
  void CountRequest(Route route, unsigned status, std::chrono::nanoseconds took);
  void CountNumbers(std::uint64_t count) { numbers_.fetch_add(count, std::memory_order_relaxed); }
  void ConnectionOpened() { connections_.fetch_add(1, std::memory_order_relaxed); }
  void ConnectionClosed() { connections_.fetch_sub(1, std::memory_order_relaxed); }
  std::int64_t OpenConnections() const { return connections_.load(std::memory_order_relaxed); }
  void CountRefusedConnection() { refused_.fetch_add(1, std::memory_order_relaxed); }

  // The exposition, with the release answering and the loads' counts.
  std::string Text(const ReleaseHolder& holder) const;

 private:
  static constexpr std::array<unsigned, 11> kStatuses = {200, 400, 404, 405, 406, 408,
                                                         413, 414, 431, 500, 503};
  static constexpr std::array<double, 12> kBuckets = {0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005,
                                                      0.01,   0.025,   0.05,   0.1,   0.5,    1.0};
  static constexpr std::size_t kRoutes = static_cast<std::size_t>(Route::kCount);

  std::array<std::array<std::atomic<std::uint64_t>, kStatuses.size() + 1>, kRoutes> requests_{};
  std::array<std::atomic<std::uint64_t>, kBuckets.size() + 1> buckets_{};
  std::atomic<std::uint64_t> latency_ns_{0};
  std::atomic<std::uint64_t> numbers_{0};
  std::atomic<std::int64_t> connections_{0};
  std::atomic<std::uint64_t> refused_{0};
};

}  // namespace voradial
