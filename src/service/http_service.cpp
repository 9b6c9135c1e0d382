#include "service/http_service.hpp"

// Before Asio: its awaitable uses std::exchange without including <utility>.
#include <atomic>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include "service/answer_form.hpp"
#include "service/api_answers.hpp"
#include "service/json_member_text.hpp"
#include "service/release_objects.hpp"
#include "service/request_log.hpp"
#include "service/request_target.hpp"
#include "service/service_errors.hpp"
#include "service/service_routes.hpp"
#include "service/web_page.hpp"
#include "version.hpp"

namespace voradial {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Beast's own string view from the standard one.
beast::string_view View(std::string_view text) { return {text.data(), text.size()}; }

// How much of a request is read at a time, and how much of an answer is written.
constexpr std::size_t kReadPiece = 64 * 1024;
constexpr std::size_t kWritePiece = 256 * 1024;
// Answers up to this size go out with their header in one write.
constexpr std::size_t kSmallAnswer = 64 * 1024;
constexpr std::size_t kRefusingAtOnce = 64;

constexpr std::string_view kJson = "application/json";
constexpr std::string_view kText = "text/plain; version=0.0.4; charset=utf-8";

// One connection.
struct Session {
  explicit Session(tcp::socket socket) : stream(std::move(socket)) {}
  beast::tcp_stream stream;
  std::atomic<bool> idle{false};  // waiting for a request's first byte
  std::string remote;
};

// The parts of a route's answer that the header says.
struct ReplyHead {
  unsigned status = 200;
  std::string_view content_type = kJson;
  std::string_view allow;  // for 405
  bool page = false;       // the page's own resources: their security policy, cached briefly
};

}  // namespace

namespace {

struct Core;

// One request on a connection, from its header to its answer's last byte.
struct Exchange {
  Core& core;
  Session& session;
  const http::request<http::empty_body>& request;
  bool head = false;
  bool keep_alive = true;
  Route route = Route::kOther;
  std::shared_ptr<const DirectoryRelease> release;
  AnswerForm form;  // of the answers of /v1
  unsigned status = 0;
  std::uint64_t bytes = 0;
};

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
  std::size_t next_context = 0;  // the context of the next connection, in turn
  ServiceOptions options;
  ReleaseHolder& holder;
  ServiceMetrics& metrics;
  std::function<void(std::string_view)> log;
  tcp::acceptor acceptor;
  asio::steady_timer grace;
  std::atomic<bool> stopping{false};
  std::atomic<std::size_t> open{0};
  std::atomic<std::size_t> refusing{0};
  std::mutex sessions_mutex;
  std::unordered_map<Session*, std::weak_ptr<Session>> sessions;

  void Listen() {
    const ListenAddress& address = options.address;
    const asio::ip::address host = address.host.empty()
                                       ? asio::ip::address(asio::ip::address_v4::any())
                                       : asio::ip::make_address(address.host);
    const tcp::endpoint endpoint(host, address.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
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
    if (open.fetch_sub(1) == 1 && stopping.load()) FinishStop();
  }

  void Stop() {
    asio::post(io, [self = shared_from_this()] {
      if (self->stopping.exchange(true)) return;
      self->log("stopping: no new connections; requests in flight finish");
      beast::error_code ignored;
      self->acceptor.close(ignored);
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
          if (session->idle.load() && (error || waiting == 0)) session->stream.cancel();
        });
      }
      if (self->open.load() == 0) {
        self->FinishStop();
        return;
      }
      self->grace.expires_after(self->options.limits.grace_time);
      self->grace.async_wait([self](const beast::error_code& error) {
        if (error) return;
        self->log("stopping: the grace time is over; " + std::to_string(self->open.load()) +
                  " connections cut");
        self->StopContexts();
      });
    });
  }
  void FinishStop() {
    asio::post(io, [self = shared_from_this()] {
      self->grace.cancel();
      self->StopContexts();
    });
  }
  void StopContexts() {
    for (asio::io_context* context : ios) context->stop();
  }

  asio::awaitable<void> Accept();
  asio::awaitable<void> Refuse(tcp::socket socket);
  asio::awaitable<void> Serve(std::shared_ptr<Session> session);
  asio::awaitable<void> Answer(Exchange& exchange, http::request_parser<http::empty_body>& parser,
                               beast::flat_buffer& buffer);
};

// ---- Writing answers ----

template <typename Response>
void SetCommonFields(Response& response, const Exchange& exchange, const ReplyHead& head) {
  response.set(http::field::server, std::string(kProgramName) + "/" + kProgramVersion);
  response.set(http::field::content_type, View(head.content_type));
  response.set("X-Content-Type-Options", "nosniff");
  if (head.page) {
    response.set("Content-Security-Policy", View(kPageSecurityPolicy));
    response.set(http::field::cache_control, "no-cache");
    response.set("Referrer-Policy", "no-referrer");
    response.set("X-Frame-Options", "DENY");
  } else {
    response.set(http::field::cache_control, "no-store");
  }
  if (!head.allow.empty()) response.set(http::field::allow, View(head.allow));
  if (head.status == 503) response.set(http::field::retry_after, "1");
  if (exchange.release) response.set("Directory-Release", exchange.release->Tag());
  response.keep_alive(exchange.keep_alive);
}

// An answer whose whole body is known: with the header in one write when small, in
// pieces after it when large, each piece within the send time.
asio::awaitable<void> SendWhole(Exchange& exchange, const ReplyHead& head, std::string_view body) {
  beast::tcp_stream& stream = exchange.session.stream;
  const auto send_time = exchange.core.options.limits.send_time;
  exchange.status = head.status;
  if (body.size() <= kSmallAnswer) {
    http::response<http::string_body> response{static_cast<http::status>(head.status), 11};
    SetCommonFields(response, exchange, head);
    if (exchange.head) {
      response.content_length(body.size());
      http::response_serializer<http::string_body> serializer{response};
      stream.expires_after(send_time);
      co_await http::async_write_header(stream, serializer, asio::use_awaitable);
      co_return;
    }
    response.body().assign(body.data(), body.size());
    response.prepare_payload();
    stream.expires_after(send_time);
    co_await http::async_write(stream, response, asio::use_awaitable);
    exchange.bytes = body.size();
    co_return;
  }
  http::response<http::empty_body> response{static_cast<http::status>(head.status), 11};
  SetCommonFields(response, exchange, head);
  response.content_length(body.size());
  http::response_serializer<http::empty_body> serializer{response};
  stream.expires_after(send_time);
  co_await http::async_write_header(stream, serializer, asio::use_awaitable);
  if (exchange.head) co_return;
  for (std::size_t at = 0; at < body.size(); at += kWritePiece) {
    const std::string_view piece = body.substr(at, kWritePiece);
    stream.expires_after(send_time);
    co_await asio::async_write(stream, asio::buffer(piece.data(), piece.size()),
                               asio::use_awaitable);
    exchange.bytes += piece.size();
  }
}

asio::awaitable<void> SendError(Exchange& exchange, ServiceError error,
                                std::string_view detail = {}, std::string_view allow = {}) {
  ReplyHead head;
  head.status = ErrorRow(error).status;
  head.allow = allow;
  // Every argument of a co_await is a named object: GCC 12 mishandles temporaries there.
  const std::string body = ErrorObject(error, detail);
  co_await SendWhole(exchange, head, body);
}

// An answer made piece by piece: the header says chunked, each piece is a chunk.
class ChunkedAnswer {
 public:
  explicit ChunkedAnswer(Exchange& exchange) : exchange_(exchange) {}

  asio::awaitable<void> Start(const ReplyHead& head) {
    http::response<http::empty_body> response{static_cast<http::status>(head.status), 11};
    SetCommonFields(response, exchange_, head);
    response.chunked(true);
    http::response_serializer<http::empty_body> serializer{response};
    Stream().expires_after(exchange_.core.options.limits.send_time);
    co_await http::async_write_header(Stream(), serializer, asio::use_awaitable);
    exchange_.status = head.status;
  }
  asio::awaitable<void> Send(std::string_view bytes) {
    if (bytes.empty() || exchange_.head) co_return;
    Stream().expires_after(exchange_.core.options.limits.send_time);
    co_await asio::async_write(Stream(), http::make_chunk(asio::buffer(bytes.data(), bytes.size())),
                               asio::use_awaitable);
    exchange_.bytes += bytes.size();
  }
  asio::awaitable<void> End() {
    if (exchange_.head) co_return;
    Stream().expires_after(exchange_.core.options.limits.send_time);
    co_await asio::async_write(Stream(), http::make_chunk_last(), asio::use_awaitable);
  }

 private:
  beast::tcp_stream& Stream() { return exchange_.session.stream; }
  Exchange& exchange_;
};

// ---- What a request asks for ----

// Reads what is left of a body that no route reads, up to the limit; false when it is
// larger (the answer is then 413 and the connection is closed).
asio::awaitable<bool> DiscardBody(Exchange& exchange,
                                  http::request_parser<http::empty_body>& parser,
                                  beast::flat_buffer& buffer) {
  if (parser.is_done()) co_return true;
  const ServiceLimits& limits = exchange.core.options.limits;
  if (const auto length = parser.content_length(); length && *length > limits.ignored_body_bytes) {
    co_return false;
  }
  http::request_parser<http::buffer_body> body{std::move(parser)};
  body.body_limit(limits.ignored_body_bytes);
  std::vector<char> piece(kReadPiece);
  while (!body.is_done()) {
    body.get().body().data = piece.data();
    body.get().body().size = piece.size();
    exchange.session.stream.expires_after(limits.body_time);
    beast::error_code error;
    co_await http::async_read(exchange.session.stream, buffer, body,
                              asio::redirect_error(asio::use_awaitable, error));
    if (error == http::error::need_buffer) continue;
    if (error == http::error::body_limit) co_return false;
    if (error) throw beast::system_error(error);
  }
  co_return true;
}

// POST /v1/numbers: the body's lines answered as they come, each piece's answers sent
// before the next piece is read.
asio::awaitable<void> AnswerNumbers(Exchange& exchange,
                                    http::request_parser<http::empty_body>& parser,
                                    beast::flat_buffer& buffer) {
  const ServiceLimits& limits = exchange.core.options.limits;
  beast::tcp_stream& stream = exchange.session.stream;
  if (beast::iequals(exchange.request[http::field::expect], "100-continue")) {
    http::response<http::empty_body> go_on{http::status::continue_, 11};
    stream.expires_after(limits.send_time);
    co_await http::async_write(stream, go_on, asio::use_awaitable);
  }
  NumbersStream numbers(exchange.release, exchange.form.form, exchange.form.header);
  ChunkedAnswer answer(exchange);
  ReplyHead head;
  head.content_type = ContentTypeOf(exchange.form, true);
  co_await answer.Start(head);
  http::request_parser<http::buffer_body> body{std::move(parser)};
  body.body_limit(std::numeric_limits<std::uint64_t>::max());
  std::vector<char> piece(kReadPiece);
  std::uint64_t answered = 0;
  while (!body.is_done()) {
    body.get().body().data = piece.data();
    body.get().body().size = piece.size();
    stream.expires_after(limits.body_time);
    beast::error_code error;
    co_await http::async_read(stream, buffer, body,
                              asio::redirect_error(asio::use_awaitable, error));
    if (error && error != http::error::need_buffer) throw beast::system_error(error);
    const std::size_t got = piece.size() - body.get().body().size;
    numbers.Take(std::string_view(piece.data(), got));
    co_await answer.Send(numbers.Output());
    numbers.Output().clear();
    exchange.core.metrics.CountNumbers(numbers.Answered() - answered);
    answered = numbers.Answered();
  }
  numbers.Finish();
  co_await answer.Send(numbers.Output());
  co_await answer.End();
  exchange.core.metrics.CountNumbers(numbers.Answered() - answered);
}

asio::awaitable<void> Core::Answer(Exchange& exchange,
                                   http::request_parser<http::empty_body>& parser,
                                   beast::flat_buffer& buffer) {
  const auto& request = exchange.request;
  const std::string_view raw_target(request.target().data(), request.target().size());
  const std::optional<RequestTarget> target = ParseRequestTarget(raw_target);
  if (!target) {
    co_await SendError(exchange, ServiceError::kBadRequest, "the request's target is not a path");
    co_return;
  }
  const RouteRow* row = RouteOf(target->path);
  if (row == nullptr) {
    if (!co_await DiscardBody(exchange, parser, buffer)) {
      exchange.keep_alive = false;
      co_await SendError(exchange, ServiceError::kBodyTooLarge);
      co_return;
    }
    co_await SendError(exchange, ServiceError::kNotFound);
    co_return;
  }
  exchange.route = row->route;
  const http::verb method = request.method();
  const bool method_fits = row->post ? method == http::verb::post
                                     : method == http::verb::get || method == http::verb::head;
  if (!method_fits) {
    exchange.keep_alive = false;  // whatever body came is not read
    co_await SendError(exchange, ServiceError::kMethodNotAllowed, {},
                       row->post ? "POST" : "GET, HEAD");
    co_return;
  }
  if (row->route != Route::kNumbers && !co_await DiscardBody(exchange, parser, buffer)) {
    exchange.keep_alive = false;
    co_await SendError(exchange, ServiceError::kBodyTooLarge);
    co_return;
  }
  const bool is_api = row->needs_release;
  if (is_api) {
    const std::string_view accept(request[http::field::accept].data(),
                                  request[http::field::accept].size());
    const std::optional<AnswerForm> chosen = ChooseAnswerForm(accept, row->question);
    if (!chosen) {
      if (row->route == Route::kNumbers) exchange.keep_alive = false;
      co_await SendError(exchange, ServiceError::kNotAcceptable);
      co_return;
    }
    exchange.form = *chosen;
    exchange.release = holder.Current();
    if (!exchange.release) {
      if (row->route == Route::kNumbers) exchange.keep_alive = false;
      const LoadStatus status = holder.Status();
      const std::string why = NoDirectoryMessage(status);
      co_await SendError(exchange, ServiceError::kNoDirectory, why);
      co_return;
    }
  }
  ReplyHead head;
  const std::size_t form = ServedFormIndex(exchange.form.form);
  head.content_type = ContentTypeOf(exchange.form, true);
  std::string body;
  // A table's header row, when asked for, before its rows.
  const auto header_of = [&exchange](Action question) {
    return exchange.form.header ? TableHeader(question, exchange.form.form) : std::string();
  };
  switch (row->route) {
    case Route::kPage:
    case Route::kScript:
    case Route::kStyle: {
      const PageResource& page = row->route == Route::kPage     ? PageHtml()
                                 : row->route == Route::kScript ? PageScript()
                                                                : PageStyle();
      head.content_type = page.content_type;
      head.page = true;
      co_await SendWhole(exchange, head, page.body);
      co_return;
    }
    case Route::kSearch: {
      const std::string* area = target->Parameter("area");
      const std::string* code = target->Parameter("exchange");
      if (area == nullptr || code == nullptr) {
        co_await SendError(exchange, ServiceError::kMissingParameter,
                           "/v1/search takes area and exchange: /v1/search?area=201&exchange=200");
        co_return;
      }
      std::string problem = SearchCodeProblem("area code", *area);
      if (problem.empty()) problem = SearchCodeProblem("exchange", *code);
      if (!problem.empty()) {
        co_await SendError(exchange, ServiceError::kInvalidCode, problem);
        co_return;
      }
      AnswerSearch(*exchange.release, *area, *code, body);
      head.content_type = ContentTypeOf(exchange.form, false);
      co_await SendWhole(exchange, head, body);
      co_return;
    }
    case Route::kNumber: {
      const std::string* number = target->Parameter("n");
      if (number == nullptr) {
        co_await SendError(exchange, ServiceError::kMissingParameter,
                           "/v1/number takes n: /v1/number?n=201-200-1234");
        co_return;
      }
      body = header_of(Action::kNumbers);
      const std::size_t header_size = body.size();
      const NumberOutcome outcome =
          AnswerNumber(*exchange.release, *number, body, exchange.form.form);
      head.content_type = ContentTypeOf(exchange.form, false);
      metrics.CountNumbers(1);
      if (body.size() == header_size) {
        co_await SendError(exchange, ServiceError::kInvalidNumber, "no number given");
      } else if (!outcome.valid) {
        co_await SendError(exchange, ServiceError::kInvalidNumber, outcome.reason);
      } else {
        co_await SendWhole(exchange, head, body);
      }
      co_return;
    }
    case Route::kNumbers:
      co_await AnswerNumbers(exchange, parser, buffer);
      co_return;
    case Route::kCity:
    case Route::kArea: {
      const std::optional<std::size_t> limit = ReadLimit(target->Parameter("limit"));
      if (!limit) {
        co_await SendError(exchange, ServiceError::kBadRequest, "limit is a whole number");
        co_return;
      }
      body = header_of(row->question);
      if (row->route == Route::kArea) {
        const std::string_view area = std::string_view(target->path).substr(row->path.size());
        if (!IsAreaCodeText(area)) {
          co_await SendError(exchange, ServiceError::kInvalidAreaCode,
                             "an area code is three digits: /v1/area/201");
          co_return;
        }
        body += PickedCities(*exchange.release, true, area, *limit, form);
        co_await SendWhole(exchange, head, body);
        co_return;
      }
      const std::string* text = target->Parameter("q");
      if (text == nullptr) {
        co_await SendError(exchange, ServiceError::kMissingParameter,
                           "/v1/city takes q, a part of the name: /v1/city?q=fort+lee");
        co_return;
      }
      body += PickedCities(*exchange.release, false, *text, *limit, form);
      co_await SendWhole(exchange, head, body);
      co_return;
    }
    case Route::kCities:
    case Route::kAnswers: {
      const std::string& rows = row->route == Route::kCities ? exchange.release->listing[form]
                                                             : exchange.release->answers[form];
      if (exchange.form.header) {
        body = header_of(row->question) + rows;
        co_await SendWhole(exchange, head, body);
      } else {
        co_await SendWhole(exchange, head, rows);
      }
      co_return;
    }
    case Route::kDirectory:
      head.content_type = kJson;
      body = DirectoryObject(*exchange.release, holder.Status());
      co_await SendWhole(exchange, head, body);
      co_return;
    case Route::kHealth:
      head.content_type = kJson;
      body = "{\"status\":\"ok\"}\n";
      co_await SendWhole(exchange, head, body);
      co_return;
    case Route::kReady: {
      exchange.release = holder.Current();
      const LoadStatus status = holder.Status();
      if (!exchange.release) {
        const std::string why = NoDirectoryMessage(status);
        co_await SendError(exchange, ServiceError::kNoDirectory, why);
        co_return;
      }
      head.content_type = kJson;
      body = "{\"status\":\"ready\",\"release\":\"" + exchange.release->Tag() +
             "\",\"reload\":" + LoadStatusObject(status) + "}\n";
      co_await SendWhole(exchange, head, body);
      co_return;
    }
    case Route::kMetrics:
      head.content_type = kText;
      body = metrics.Text(holder);
      co_await SendWhole(exchange, head, body);
      co_return;
    default:
      co_await SendError(exchange, ServiceError::kNotFound);
      co_return;
  }
}

// The length of the request line waiting in the buffer, when its end has come.
std::optional<std::size_t> RequestLineLength(const beast::flat_buffer& buffer) {
  const auto data = buffer.data();
  const std::string_view bytes(static_cast<const char*>(data.data()), data.size());
  const auto end = bytes.find("\r\n");
  if (end == std::string_view::npos) return std::nullopt;
  return end;
}

bool FieldTooLong(const http::request<http::empty_body>& request, std::size_t limit) {
  for (const auto& field : request) {
    if (field.name_string().size() + field.value().size() + 2 > limit) return true;
  }
  return false;
}

void LogExchange(const Core& core, const Exchange& exchange, std::string_view method,
                 std::string_view target, WallTime time, Clock::time_point started) {
  const auto took = Clock::now() - started;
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
      if (buffer.size() == 0) {
        session->idle.store(true);
        if (stopping.load()) break;
        stream.expires_after(limits.idle_time);
        const std::size_t got =
            co_await stream.async_read_some(buffer.prepare(kReadPiece), asio::use_awaitable);
        buffer.commit(got);
        session->idle.store(false);
      }
      http::request_parser<http::empty_body> parser;
      parser.header_limit(static_cast<std::uint32_t>(limits.header_bytes));
      parser.body_limit(std::numeric_limits<std::uint64_t>::max());
      stream.expires_after(limits.header_time);
      // The request line first, for its own limit: past it the answer is 414, while a
      // header too large past a request line within it is 431.
      beast::error_code error;
      bool line_too_long = false;
      for (;;) {
        const std::optional<std::size_t> line = RequestLineLength(buffer);
        if (line || buffer.size() > limits.line_bytes) {
          line_too_long = !line || *line > limits.line_bytes;
          break;
        }
        const std::size_t got = co_await stream.async_read_some(
            buffer.prepare(kReadPiece), asio::redirect_error(asio::use_awaitable, error));
        buffer.commit(got);
        if (error) break;
      }
      if (!error && !line_too_long) {
        co_await http::async_read_header(stream, buffer, parser,
                                         asio::redirect_error(asio::use_awaitable, error));
      }
      const WallTime time = std::chrono::system_clock::now();
      const Clock::time_point started = Clock::now();
      const auto& request = parser.get();
      Exchange exchange{*this, *session, request, false, true, Route::kOther, nullptr, {}, 0, 0};
      if (line_too_long) {
        exchange.keep_alive = false;
        co_await SendError(exchange, ServiceError::kUriTooLong);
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
      const std::string method(request.method_string());
      const std::string target(request.target());
      if (target.size() > limits.line_bytes) {
        exchange.keep_alive = false;
        co_await SendError(exchange, ServiceError::kUriTooLong);
      } else if (FieldTooLong(request, limits.line_bytes)) {
        exchange.keep_alive = false;
        co_await SendError(exchange, ServiceError::kHeadersTooLarge);
      } else {
        co_await Answer(exchange, parser, buffer);
      }
      LogExchange(*this, exchange, method, target, time, started);
      if (!exchange.keep_alive || stopping.load()) break;
    }
  } catch (const std::exception&) {
    // A peer gone, a deadline passed, a write refused: the connection ends.
  }
  beast::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
  stream.socket().close(ignored);
}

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
    stream.expires_after(std::chrono::seconds(1));
    co_await http::async_write(stream, response, asio::use_awaitable);
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
  } catch (const std::exception&) {
  }
  refusing.fetch_sub(1);
}

asio::awaitable<void> Core::Accept() {
  const auto self = shared_from_this();
  for (;;) {
    beast::error_code error;
    // Each connection lives on one context, run by one thread: its coroutine needs no
    // strand, and no lock is shared between the connections of two threads.
    asio::io_context& context = *ios[next_context];
    next_context = (next_context + 1) % ios.size();
    tcp::socket socket =
        co_await acceptor.async_accept(context, asio::redirect_error(asio::use_awaitable, error));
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
    if (open.load() >= options.limits.connections) {
      metrics.CountRefusedConnection();
      if (refusing.fetch_add(1) >= kRefusingAtOnce) {
        refusing.fetch_sub(1);
        socket.close(ignored);
        continue;
      }
      const auto executor = socket.get_executor();
      asio::co_spawn(executor, Refuse(std::move(socket)), asio::detached);
      continue;
    }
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
    on_ready();
  }
}

// Calls tick every interval, until the timer is gone.
asio::awaitable<void> Tick(asio::steady_timer* timer, std::chrono::milliseconds interval,
                           std::function<void()> tick) {
  for (;;) {
    timer->expires_after(interval);
    beast::error_code error;
    co_await timer->async_wait(asio::redirect_error(asio::use_awaitable, error));
    if (error) co_return;
    tick();
  }
}

}  // namespace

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
    impl_->keep_running.push_back(asio::make_work_guard(*context));
    contexts.push_back(context.get());
  }
  impl_->core =
      std::make_shared<Core>(std::move(contexts), options, holder, metrics, std::move(log));
  try {
    impl_->core->Listen();
  } catch (const boost::system::system_error& failure) {
    throw std::system_error(failure.code().value(), std::generic_category());
  }
}

// The contexts go last: the connections' coroutines that they still hold keep the core
// alive until they destroy them.
HttpService::~HttpService() {
  impl_->keep_running.clear();
  impl_->core.reset();
}

ListenAddress HttpService::Bound() const {
  beast::error_code error;
  const tcp::endpoint endpoint = impl_->core->acceptor.local_endpoint(error);
  ListenAddress address = impl_->core->options.address;
  if (!error) address.port = endpoint.port();
  return address;
}

void HttpService::WatchDescriptor(int descriptor, std::function<void()> on_ready) {
  auto& watched = impl_->descriptors.emplace_back(
      std::make_unique<asio::posix::stream_descriptor>(*impl_->contexts.front(), descriptor));
  asio::co_spawn(*impl_->contexts.front(), WaitForReadable(watched.get(), std::move(on_ready)),
                 asio::detached);
}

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
  for (std::size_t i = 1; i < impl_->contexts.size(); ++i) {
    others.emplace_back([context = impl_->contexts[i].get()] { context->run(); });
  }
  impl_->contexts.front()->run();
  for (std::thread& thread : others) thread.join();
}

}  // namespace voradial
