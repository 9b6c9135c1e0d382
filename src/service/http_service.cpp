/*
 * Runs an HTTP server on a set of io_contexts, each driven by one thread. A coroutine on the first
 * context accepts connections and deals them out in turn; each then stays on its context, where
 * another coroutine reads a header, has the request answered, logs it and loops while the
 * connection is kept. The constructor already listens, but nothing is accepted until Run, which
 * blocks until the contexts are stopped. Stopping closes the listener and idle connections, then
 * waits for the rest up to a grace time. Counters and flags shared between threads are atomic, and
 * the session table has a mutex.
 */
#include "service/http_service.hpp"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "service/http_answers.hpp"
#include "service/http_exchange.hpp"
#include "service/request_log.hpp"

namespace voradial {

namespace {

namespace asio = serving::asio;
namespace beast = serving::beast;
namespace http = serving::http;
using serving::AnswerRequest;
using serving::Exchange;
using serving::kJson;
using serving::kReadPiece;
using serving::SendError;
using serving::Session;
using serving::tcp;
using serving::View;
using Clock = std::chrono::steady_clock;

// How many refused connections may be sent their 503 at the same moment; further ones are closed
// without an answer.
constexpr std::size_t kRefusingAtOnce = 64;

// State shared by the accepting and serving coroutines. It must be owned by a shared_ptr: each
// coroutine takes its own reference through shared_from_this, so the core outlives all of them.
struct Core : std::enable_shared_from_this<Core> {
  // contexts: one per thread, each run by its thread alone; the first also accepts, and
  // runs the timers and the program's other events.
  Core(std::vector<asio::io_context*> contexts, const ServiceOptions& service_options,
       ReleaseHolder& releases, ServiceMetrics& counts, std::function<void(std::string_view)> say)
      : io(*contexts.front()),
        ios(std::move(contexts)),
        options(service_options),
        holder(releases),
        metrics(counts),
        log(std::move(say)),
        acceptor(io),
        grace(io) {}

  asio::io_context& io;
  std::vector<asio::io_context*> ios;
  // Used by the accepting coroutine alone, so it needs no lock.
  std::size_t next_context = 0;  // the context of the next connection, in turn
  // A copy, so references to its limits stay valid for as long as the core does.
  ServiceOptions options;
  ReleaseHolder& holder;
  ServiceMetrics& metrics;
  // Called from the threads of all contexts, so the function must bear concurrent calls.
  std::function<void(std::string_view)> log;
  tcp::acceptor acceptor;
  asio::steady_timer grace;
  std::atomic<bool> stopping{false};
  // Connections being served; refused ones are not counted here.
  std::atomic<std::size_t> open{0};
  std::atomic<std::size_t> refusing{0};
  std::mutex sessions_mutex;
  // Weak, so that the table never keeps a finished connection alive; it serves only to reach the
  // live ones on a stop.
  std::unordered_map<Session*, std::weak_ptr<Session>> sessions;

  void Listen() {
    const ListenAddress& address = options.address;
    // An empty host means every IPv4 address. Text that is no IP address makes make_address throw,
    // as names are not resolved here.
    const asio::ip::address host = address.host.empty()
                                       ? asio::ip::address(asio::ip::address_v4::any())
                                       : asio::ip::make_address(address.host);
    const tcp::endpoint endpoint(host, address.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    // An IPv6 listener takes IPv6 connections only, whatever the system's default is.
    if (endpoint.protocol() == tcp::v6()) acceptor.set_option(asio::ip::v6_only(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
  }

  void Register(const std::shared_ptr<Session>& session) {
    const std::lock_guard lock(sessions_mutex);
    sessions.emplace(session.get(), session);
  }
  void Unregister(Session* session) {
    {
      const std::lock_guard lock(sessions_mutex);
      sessions.erase(session);
    }
    // fetch_sub returns the count before the subtraction, so 1 means that this was the last
    // connection. Stop sets stopping before it reads open, and here open falls before stopping is
    // read, so at least one side sees the end. If both do, finishing twice does no harm.
    if (open.fetch_sub(1) == 1 && stopping.load()) FinishStop();
  }

  void Stop() {
    // Posted to the first context because the acceptor and the grace timer are used on its thread.
    asio::post(io, [self = shared_from_this()] {
      // exchange returns the earlier value, so a second call does nothing.
      if (self->stopping.exchange(true)) return;
      self->log("stopping: no new connections; requests in flight finish");
      beast::error_code ignored;
      self->acceptor.close(ignored);
      // Strong references are taken under the lock, then used outside it, so a connection that
      // ends meanwhile stays valid until its check has run.
      std::vector<std::shared_ptr<Session>> live;
      {
        const std::lock_guard lock(self->sessions_mutex);
        for (auto& [key, weak] : self->sessions) {
          if (auto session = weak.lock()) live.push_back(std::move(session));
        }
      }
      for (auto& session : live) {
        // An idle connection is closed, unless a request's first bytes have come: that
        // one is answered (and the connection closed after it).
        asio::post(session->stream.get_executor(), [session] {
          beast::error_code error;
          const std::size_t waiting = session->stream.socket().available(error);
          // This runs on the connection's own thread, so the stream is not in use elsewhere.
          // Cancelling makes the pending read fail, which ends Serve; bytes already waiting in the
          // socket prevent it.
          if (session->idle.load() && (error || waiting == 0)) session->stream.cancel();
        });
      }
      if (self->open.load() == 0) {
        self->FinishStop();
        return;
      }
      self->grace.expires_after(self->options.limits.grace_time);
      self->grace.async_wait([self](const beast::error_code& error) {
        // The timer was cancelled because the last connection ended in time.
        if (error) return;
        self->log("stopping: the grace time is over; " + std::to_string(self->open.load()) +
                  " connections cut");
        self->StopContexts();
      });
    });
  }
  void FinishStop() {
    // The last connection may end on another thread, while the grace timer belongs to the first
    // context.
    asio::post(io, [self = shared_from_this()] {
      self->grace.cancel();
      self->StopContexts();
    });
  }
  void StopContexts() {
    // Each run() returns soon after this; coroutines still suspended stay in their context until
    // it is destroyed.
    for (asio::io_context* context : ios) context->stop();
  }

  asio::awaitable<void> Accept();
  asio::awaitable<void> Refuse(tcp::socket socket);
  asio::awaitable<void> Serve(std::shared_ptr<Session> session);
};

// The length of the request line waiting in the buffer, when its end has come.
std::optional<std::size_t> RequestLineLength(const beast::flat_buffer& buffer) {
  const auto data = buffer.data();
  const std::string_view bytes(static_cast<const char*>(data.data()), data.size());
  // The offset of the line's end is its length without the CRLF: "GET / HTTP/1.1" gives 14.
  const auto end = bytes.find("\r\n");
  if (end == std::string_view::npos) return std::nullopt;
  return end;
}

// Measures each field by itself, as name plus value plus 2. With a limit of 8000, a name of 4
// bytes may have a value of up to 7994.
bool FieldTooLong(const http::request<http::empty_body>& request, std::size_t limit) {
  for (const auto& field : request) {
    if (field.name_string().size() + field.value().size() + 2 > limit) return true;
  }
  return false;
}

void LogExchange(const Core& core, const Exchange& exchange, std::string_view method,
                 std::string_view target, WallTime time, Clock::time_point started) {
  const auto took = Clock::now() - started;
  // Counted even when quiet; only the log line is left out.
  core.metrics.CountRequest(exchange.route, exchange.status, took);
  if (core.options.quiet) return;
  RequestLogEntry entry;
  entry.remote = exchange.session.remote;
  entry.method = method;
  entry.target = target;
  entry.version = "HTTP/1.1";
  entry.status = exchange.status;
  entry.bytes = exchange.bytes;
  entry.time = time;
  entry.took = took;
  const std::string tag = exchange.release ? exchange.release->Tag() : std::string();
  entry.release = tag;
  core.log(core.options.json_log ? JsonLogLine(entry) : CommonLogLine(entry));
}

asio::awaitable<void> Core::Serve(std::shared_ptr<Session> session) {
  const auto self = shared_from_this();
  // Undoes the accepting coroutine's counting and registering on every way out, including the
  // destruction of a suspended coroutine. It is declared after self, so the core is still alive
  // when it runs.
  struct Leave {
    Core& core;
    Session* session;
    ~Leave() {
      core.metrics.ConnectionClosed();
      core.Unregister(session);
    }
  } leave{*this, session.get()};
  const ServiceLimits& limits = options.limits;
  beast::tcp_stream& stream = session->stream;
  beast::flat_buffer buffer;
  try {
    for (;;) {
      if (stopping.load()) break;
      // Bytes left over from the previous read already begin the next request, so there is nothing
      // to wait for.
      if (buffer.size() == 0) {
        session->idle.store(true);
        // Looked at again once idle is set: a stop whose check of this connection ran before that
        // saw it busy and did not cancel it.
        if (stopping.load()) break;
        stream.expires_after(limits.idle_time);
        // Without redirect_error a timeout or a closed peer throws, and the connection ends
        // silently in the catch below.
        const std::size_t got =
            co_await stream.async_read_some(buffer.prepare(kReadPiece), asio::use_awaitable);
        buffer.commit(got);
        session->idle.store(false);
      }
      http::request_parser<http::empty_body> parser;
      parser.header_limit(static_cast<std::uint32_t>(limits.header_bytes));
      // Otherwise a large Content-Length would already fail the reading of the header.
      parser.body_limit(std::numeric_limits<std::uint64_t>::max());
      // Set once for the request line and the rest of the header together, so sending byte by byte
      // does not extend it.
      stream.expires_after(limits.header_time);
      // The request line first, for its own limit: past it the answer is 414, while a
      // header too large past a request line within it is 431.
      beast::error_code error;
      bool line_too_long = false;
      for (;;) {
        const std::optional<std::size_t> line = RequestLineLength(buffer);
        if (line || buffer.size() > limits.line_bytes) {
          // With a limit of 8000, a line of 8000 bytes passes and one of 8001 does not; nor do
          // 8001 bytes in which no line end has come. A complete line is measured too, since one
          // read can bring up to 64 KiB.
          line_too_long = !line || *line > limits.line_bytes;
          break;
        }
        const std::size_t got = co_await stream.async_read_some(
            buffer.prepare(kReadPiece), asio::redirect_error(asio::use_awaitable, error));
        buffer.commit(got);
        if (error) break;
      }
      if (!error && !line_too_long) {
        // Parses what the buffer already holds before reading more; bytes past the header stay in
        // the buffer.
        co_await http::async_read_header(stream, buffer, parser,
                                         asio::redirect_error(asio::use_awaitable, error));
      }
      const WallTime time = std::chrono::system_clock::now();
      // The steady clock measures the duration and the system clock dates the entry. Both are read
      // after the header, so waiting for the client is not counted.
      const Clock::time_point started = Clock::now();
      const auto& request = parser.get();
      Exchange exchange{options.limits, metrics, *session, request, false, true,
                        Route::kOther,  nullptr, {},       0,       0};
      if (line_too_long) {
        exchange.keep_alive = false;
        co_await SendError(exchange, ServiceError::kUriTooLong);
        // No parsed request exists at this point, so dashes stand for the method and target.
        LogExchange(*this, exchange, "-", "-", time, started);
        break;
      }
      if (error) {
        // A header that never ends within the time, or a peer gone: nothing to answer.
        if (error == beast::error::timeout || error == http::error::end_of_stream ||
            error == asio::error::eof || error == asio::error::operation_aborted ||
            error == asio::error::connection_reset) {
          break;
        }
        exchange.keep_alive = false;
        ServiceError refusal = ServiceError::kBadRequest;
        if (error == http::error::header_limit) refusal = ServiceError::kHeadersTooLarge;
        co_await SendError(exchange, refusal);
        LogExchange(*this, exchange, "-", "-", time, started);
        break;
      }
      exchange.head = request.method() == http::verb::head;
      exchange.keep_alive = request.keep_alive() && !stopping.load();
      // Copied now, since the log needs them after the parser has been handed to AnswerRequest.
      const std::string method(request.method_string());
      const std::string target(request.target());
      if (target.size() > limits.line_bytes) {
        // The body, if any, has not been read; on a kept connection its bytes would be taken for
        // the next request.
        exchange.keep_alive = false;
        co_await SendError(exchange, ServiceError::kUriTooLong);
      } else if (FieldTooLong(request, limits.line_bytes)) {
        exchange.keep_alive = false;
        co_await SendError(exchange, ServiceError::kHeadersTooLarge);
      } else {
        co_await AnswerRequest(exchange, parser, buffer, holder);
      }
      LogExchange(*this, exchange, method, target, time, started);
      // A stop may have come while the answer was being written, so the flag is read again.
      if (!exchange.keep_alive || stopping.load()) break;
    }
  } catch (const std::exception&) {
    // A peer gone, a deadline passed, a write refused: the connection ends.
  }
  beast::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
  stream.socket().close(ignored);
}

// Answers 503 without reading the request. Such a connection has no Session and is not in the
// table, so a stop does not wait for it.
asio::awaitable<void> Core::Refuse(tcp::socket socket) {
  const auto self = shared_from_this();
  try {
    beast::tcp_stream stream(std::move(socket));
    http::response<http::string_body> response{http::status::service_unavailable, 11};
    response.set(http::field::content_type, View(kJson));
    response.set(http::field::retry_after, "1");
    response.keep_alive(false);
    response.body() = ErrorObject(ServiceError::kTooManyConnections);
    response.prepare_payload();
    // A peer that does not read holds one of the refusing places for about a second at most.
    stream.expires_after(std::chrono::seconds(1));
    co_await http::async_write(stream, response, asio::use_awaitable);
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
  } catch (const std::exception&) {
  }
  // Reached after a failed write too, as the catch swallows it; this gives back the place taken in
  // Accept.
  refusing.fetch_sub(1);
}

asio::awaitable<void> Core::Accept() {
  const auto self = shared_from_this();
  for (;;) {
    beast::error_code error;
    // Each connection lives on one context, run by one thread: its coroutine needs no
    // strand, and no lock is shared between the connections of two threads.
    asio::io_context& context = *ios[next_context];
    // With three contexts the turns go 0, 1, 2, 0. The turn advances even if the accept fails or
    // the connection is refused.
    next_context = (next_context + 1) % ios.size();
    tcp::socket socket =
        co_await acceptor.async_accept(context, asio::redirect_error(asio::use_awaitable, error));
    // A connection accepted just as the stop came is closed when its socket goes out of scope.
    if (stopping.load()) co_return;
    if (error) {
      if (error == asio::error::operation_aborted) co_return;
      // Out of descriptors or the like: wait a little, the connections waiting stay queued.
      asio::steady_timer pause(io, std::chrono::milliseconds(50));
      co_await pause.async_wait(asio::use_awaitable);
      continue;
    }
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    // Only this coroutine raises open, so checking first and adding later cannot overshoot the
    // limit.
    if (open.load() >= options.limits.connections) {
      metrics.CountRefusedConnection();
      // fetch_add returns the earlier count: the 64th refusal sees 63 and is answered, the 65th
      // sees 64, gives its place back and is closed.
      if (refusing.fetch_add(1) >= kRefusingAtOnce) {
        refusing.fetch_sub(1);
        socket.close(ignored);
        continue;
      }
      // Taken beforehand, because the socket is moved away within the same call and the order in
      // which arguments are evaluated is not fixed.
      const auto executor = socket.get_executor();
      asio::co_spawn(executor, Refuse(std::move(socket)), asio::detached);
      continue;
    }
    // Counting and registering come before the spawn, because Serve undoes both when it ends.
    open.fetch_add(1);
    metrics.ConnectionOpened();
    auto session = std::make_shared<Session>(std::move(socket));
    const auto peer = session->stream.socket().remote_endpoint(ignored);
    session->remote = ignored ? "-" : peer.address().to_string();
    Register(session);
    const auto executor = session->stream.get_executor();
    asio::co_spawn(executor, Serve(std::move(session)), asio::detached);
  }
}

// Calls on_ready each time the descriptor is readable, until it is closed.
asio::awaitable<void> WaitForReadable(asio::posix::stream_descriptor* stream,
                                      std::function<void()> on_ready) {
  for (;;) {
    beast::error_code error;
    co_await stream->async_wait(asio::posix::stream_descriptor::wait_read,
                                asio::redirect_error(asio::use_awaitable, error));
    if (error) co_return;
    // The wait consumes nothing, so on_ready has to read what has come, or the next wait completes
    // at once.
    on_ready();
  }
}

// Calls tick every interval, until the timer is gone.
asio::awaitable<void> Tick(asio::steady_timer* timer, std::chrono::milliseconds interval,
                           std::function<void()> tick) {
  for (;;) {
    // Set anew after each tick, so the interval runs from the end of one to the start of the next:
    // with 1000 ms and a tick of 200 ms, starts are 1200 ms apart. The first tick comes after one
    // interval.
    timer->expires_after(interval);
    beast::error_code error;
    co_await timer->async_wait(asio::redirect_error(asio::use_awaitable, error));
    if (error) co_return;
    tick();
  }
}

}  // namespace

// Members are destroyed in reverse order, so timers and descriptors go before the contexts they
// are bound to.
struct HttpService::Impl {
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keep_running;
  std::shared_ptr<Core> core;
  std::vector<std::unique_ptr<asio::posix::stream_descriptor>> descriptors;
  std::vector<std::unique_ptr<asio::steady_timer>> timers;
};

HttpService::HttpService(const ServiceOptions& options, unsigned threads, ReleaseHolder& holder,
                         ServiceMetrics& metrics, std::function<void(std::string_view)> log)
    : impl_(std::make_unique<Impl>()) {
  std::vector<asio::io_context*> contexts;
  for (unsigned i = 0; i < std::max(1u, threads); ++i) {
    auto& context = impl_->contexts.emplace_back(std::make_unique<asio::io_context>(1));
    // Keeps run() from returning while a context has no connection to serve.
    impl_->keep_running.push_back(asio::make_work_guard(*context));
    contexts.push_back(context.get());
  }
  impl_->core =
      std::make_shared<Core>(std::move(contexts), options, holder, metrics, std::move(log));
  try {
    impl_->core->Listen();
  } catch (const boost::system::system_error& failure) {
    // Keeps the numeric code but changes the type, so that callers need not catch a Boost
    // exception.
    throw std::system_error(failure.code().value(), std::generic_category());
  }
}

// The contexts go last: the connections' coroutines that they still hold keep the core
// alive until they destroy them.
HttpService::~HttpService() {
  impl_->keep_running.clear();
  impl_->core.reset();
}

// With a configured port of 0 the system picks one, and this reports the port it picked. On an
// error the configured address is returned unchanged.
ListenAddress HttpService::Bound() const {
  beast::error_code error;
  const tcp::endpoint endpoint = impl_->core->acceptor.local_endpoint(error);
  ListenAddress address = impl_->core->options.address;
  if (!error) address.port = endpoint.port();
  return address;
}

// Takes ownership of the descriptor, which is closed with the stream object. The coroutine keeps a
// raw pointer, which stays valid when the vector grows because only the unique_ptr moves.
void HttpService::WatchDescriptor(int descriptor, std::function<void()> on_ready) {
  auto& watched = impl_->descriptors.emplace_back(
      std::make_unique<asio::posix::stream_descriptor>(*impl_->contexts.front(), descriptor));
  asio::co_spawn(*impl_->contexts.front(), WaitForReadable(watched.get(), std::move(on_ready)),
                 asio::detached);
}

// The tick runs on the first context's thread, which also accepts, so a long one delays new
// connections.
void HttpService::Every(std::chrono::milliseconds interval, std::function<void()> tick) {
  auto& timer =
      impl_->timers.emplace_back(std::make_unique<asio::steady_timer>(*impl_->contexts.front()));
  asio::co_spawn(*impl_->contexts.front(), Tick(timer.get(), interval, std::move(tick)),
                 asio::detached);
}

void HttpService::Stop() { impl_->core->Stop(); }

void HttpService::Run() {
  Core& core = *impl_->core;
  asio::co_spawn(*impl_->contexts.front(), core.Accept(), asio::detached);
  std::vector<std::thread> others;
  // Starts at 1 because the calling thread runs the first context itself; with a single context no
  // thread is started.
  for (std::size_t i = 1; i < impl_->contexts.size(); ++i) {
    others.emplace_back([context = impl_->contexts[i].get()] { context->run(); });
  }
  impl_->contexts.front()->run();
  for (std::thread& thread : others) thread.join();
}

}  // namespace voradial
