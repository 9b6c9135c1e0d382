/*
 * Takes one request from its target to its finished reply. The target picks a route, and the
 * method, the body, the Accept header and the presence of a release are checked in that order
 * where the route calls for them, each failure ending in an error reply. Then a switch on the
 * route makes the body and sends it whole. Call logs are the exception: AnswerNumbers reads and
 * answers them in turns over a chunked reply. What is settled on the way, such as form, release
 * and keep_alive, is kept in the Exchange.
 */
#include "service/http_answers.hpp"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "service/answer_form.hpp"
#include "service/api_answers.hpp"
#include "service/release_objects.hpp"
#include "service/request_target.hpp"
#include "service/service_routes.hpp"
#include "service/web_page.hpp"

// GCC 12 takes the coroutine frames of Asio, which come from its own allocator, for
// memory of another allocation function here (a false alarm of its, at -O2).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace voradial::serving {

namespace {

// How much of a call log is answered at a time: its answers are sent before the next
// piece is read.
constexpr std::size_t kNumbersPiece = 256 * 1024;

constexpr std::string_view kMetricsType = "text/plain; version=0.0.4; charset=utf-8";

// Reads what is left of a body that no route reads, up to the limit; false when it is
// larger (the answer is then 413 and the connection is closed).
asio::awaitable<bool> DiscardBody(Exchange& exchange,
                                  http::request_parser<http::empty_body>& parser,
                                  beast::flat_buffer& buffer) {
  // The parser is already done when the request carries no body.
  if (parser.is_done()) co_return true;
  const ServiceLimits& limits = exchange.limits;
  // A declared length over the limit is refused before more is read; a chunked body declares none
  // and is held to the limit by body_limit below.
  if (const auto length = parser.content_length(); length && *length > limits.ignored_body_bytes) {
    co_return false;
  }
  http::request_parser<http::buffer_body> body{std::move(parser)};
  body.body_limit(limits.ignored_body_bytes);
  std::vector<char> piece(kReadPiece);
  while (!body.is_done()) {
    // Set anew each turn, because the parser moves data and size on as it fills the piece.
    body.get().body().data = piece.data();
    body.get().body().size = piece.size();
    exchange.session.stream.expires_after(limits.body_time);
    beast::error_code error;
    co_await http::async_read(exchange.session.stream, buffer, body,
                              asio::redirect_error(asio::use_awaitable, error));
    // The piece is full and the body goes on: not a failure, the next turn offers the same space
    // again.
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
  const ServiceLimits& limits = exchange.limits;
  beast::tcp_stream& stream = exchange.session.stream;
  // Such a client may hold its body back until told to go on, so this must go out before the first
  // read and before the reply's own head.
  if (beast::iequals(exchange.request[http::field::expect], "100-continue")) {
    http::response<http::empty_body> go_on{http::status::continue_, 11};
    stream.expires_after(limits.send_time);
    co_await http::async_write(stream, go_on, asio::use_awaitable);
  }
  // The stream shares ownership of the release, so a reload in the middle of a log does not change
  // what the rest is answered from.
  NumbersStream numbers(exchange.release, exchange.form.form, exchange.form.header);
  ChunkedAnswer answer(exchange);
  ReplyHead head;
  head.content_type = ContentTypeOf(exchange.form, true);
  // Once the head is out the status cannot be changed, so a later read error is thrown instead of
  // answered with an error reply.
  co_await answer.Start(head);
  http::request_parser<http::buffer_body> body{std::move(parser)};
  // No limit on the length: one piece at a time is held, and its answers are sent before more is
  // read.
  body.body_limit(std::numeric_limits<std::uint64_t>::max());
  std::vector<char> piece(kNumbersPiece);
  std::uint64_t answered = 0;
  while (!body.is_done()) {
    body.get().body().data = piece.data();
    body.get().body().size = piece.size();
    stream.expires_after(limits.body_time);
    beast::error_code error;
    co_await http::async_read(stream, buffer, body,
                              asio::redirect_error(asio::use_awaitable, error));
    if (error && error != http::error::need_buffer) throw beast::system_error(error);
    // size now holds the space left over: with 262144 offered and 262044 left, 100 bytes came.
    const std::size_t got = piece.size() - body.get().body().size;
    numbers.Take(std::string_view(piece.data(), got));
    co_await answer.Send(numbers.Output());
    // Output is one string that the answers are appended to; left uncleared, they would be sent
    // again with the next piece.
    numbers.Output().clear();
    // Answered is a running total, so the difference is counted: totals of 900 and then 1500 count
    // as 900 and 600.
    exchange.metrics.CountNumbers(numbers.Answered() - answered);
    answered = numbers.Answered();
  }
  numbers.Finish();
  co_await answer.Send(numbers.Output());
  co_await answer.End();
  // A last line without a line end is answered only in Finish, so it is counted here.
  exchange.metrics.CountNumbers(numbers.Answered() - answered);
}

}  // namespace

asio::awaitable<void> AnswerRequest(Exchange& exchange,
                                    http::request_parser<http::empty_body>& parser,
                                    beast::flat_buffer& buffer, ReleaseHolder& holder) {
  const auto& request = exchange.request;
  const std::string_view raw_target(request.target().data(), request.target().size());
  const std::optional<RequestTarget> target = ParseRequestTarget(raw_target);
  if (!target) {
    co_await SendError(exchange, ServiceError::kBadRequest, "the request's target is not a path");
    co_return;
  }
  const RouteRow* row = RouteOf(target->path);
  if (row == nullptr) {
    // The body is read away so that the connection can carry a next request; when it is too large,
    // unread bytes remain and keep_alive must go.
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
  // The route for call logs skips this, since AnswerNumbers reads the body itself.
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
      // A call log's body is still unread here, so what follows on the connection would not be a
      // new request; for other routes it was read above.
      if (row->route == Route::kNumbers) exchange.keep_alive = false;
      co_await SendError(exchange, ServiceError::kNotAcceptable);
      co_return;
    }
    exchange.form = *chosen;
    // Held by the exchange while the request is answered, so the rows of one reply never mix two
    // releases even if a reload swaps in another.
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
  // The stream type is the starting value; routes that answer a single object or something other
  // than a table or JSON Lines set it again.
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
      // Only growth past the header shows that a number was answered, as with a header row the
      // body is not empty to begin with.
      const std::size_t header_size = body.size();
      const NumberOutcome outcome =
          AnswerNumber(*exchange.release, *number, body, exchange.form.form);
      head.content_type = ContentTypeOf(exchange.form, false);
      // Counted before the outcome is looked at, so refused and blank input counts as well.
      exchange.metrics.CountNumbers(1);
      // Tested before valid, which stays true when there was no record to judge.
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
        // The area code is what follows the route's own path: with a path of /v1/area/, the target
        // /v1/area/201 gives 201.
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
      // A reference into the release, which the exchange keeps alive while it is sent; without a
      // header row the kept text is passed on without a copy made here.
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
      // The status is the holder's of this moment and may tell of a load later than this release.
      body = DirectoryObject(*exchange.release, holder.Status());
      co_await SendWhole(exchange, head, body);
      co_return;
    case Route::kHealth:
      head.content_type = kJson;
      // Asks nothing of the holder: the reply says only that the service answers, not that it has
      // a directory.
      body = "{\"status\":\"ok\"}\n";
      co_await SendWhole(exchange, head, body);
      co_return;
    case Route::kReady: {
      // Unlike health, this needs a release and answers kNoDirectory until one is there.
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
      head.content_type = kMetricsType;
      body = exchange.metrics.Text(holder);
      co_await SendWhole(exchange, head, body);
      co_return;
    default:
      co_await SendError(exchange, ServiceError::kNotFound);
      co_return;
  }
}

}  // namespace voradial::serving
