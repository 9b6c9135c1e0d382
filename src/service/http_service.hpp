// The HTTP/1.1 server of --serve, on Boost.Beast over Boost.Asio: an io_context per
// thread, a coroutine per connection with its own deadlines, every answer taken
// from the release the request began with. Besides the connections it waits on the
// program's other events (signals, word of file changes, a periodic look).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "service/listen_address.hpp"
#include "service/release_holder.hpp"
#include "service/service_metrics.hpp"
#include "service/service_options.hpp"

namespace voradial {

class HttpService {
 public:
  // Listens at the options' address, to serve on that many threads; throws
  // std::system_error when it cannot. log: one line for standard error.
  HttpService(const ServiceOptions& options, unsigned threads, ReleaseHolder& holder,
              ServiceMetrics& metrics, std::function<void(std::string_view line)> log);
  ~HttpService();
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;

  // The address listened at (the port chosen when 0 was asked for).
  ListenAddress Bound() const;

  // Calls on_ready whenever the descriptor is readable (it must read what waits).
  void WatchDescriptor(int descriptor, std::function<void()> on_ready);
  // Calls tick every interval.
  void Every(std::chrono::milliseconds interval, std::function<void()> tick);

  // Stops accepting, ends idle connections, lets the requests in flight finish within the
  // grace time, then makes Run return. Callable from any thread (also from a callback).
  void Stop();

  // Serves on the threads, the caller's among them, until stopped.
  void Run();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace voradial
