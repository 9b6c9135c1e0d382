// One request of a connection of the service, as the server's parts share it: the
// connection, the request's header, what its answer is to be, and the writing of the
// answer (whole, or chunk by chunk) within the limits. Boost.Beast's types: for the
// service's own files only.
#pragma once

// Before Asio: its awaitable uses std::exchange without including <utility>.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include "service/answer_form.hpp"
#include "service/directory_release.hpp"
#include "service/service_errors.hpp"
#include "service/service_metrics.hpp"
#include "service/service_options.hpp"

namespace voradial::serving {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Beast's own string view from the standard one.
inline beast::string_view View(std::string_view text) { return {text.data(), text.size()}; }

// How much of a request is read at a time.
inline constexpr std::size_t kReadPiece = 64 * 1024;

inline constexpr std::string_view kJson = "application/json";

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

// One request on a connection, from its header to its answer's last byte.
struct Exchange {
  const ServiceLimits& limits;
  ServiceMetrics& metrics;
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

// The answer whose whole body is known: with the header in one write when small, in
// pieces after it when large, each piece within the send time.
asio::awaitable<void> SendWhole(Exchange& exchange, const ReplyHead& head, std::string_view body);

// A refusal: its JSON object; detail, when not empty, stands for the row's message.
asio::awaitable<void> SendError(Exchange& exchange, ServiceError error,
                                std::string_view detail = {}, std::string_view allow = {});

// An answer made piece by piece: the header says chunked, each piece is a chunk.
class ChunkedAnswer {
 public:
  explicit ChunkedAnswer(Exchange& exchange) : exchange_(exchange) {}
  asio::awaitable<void> Start(const ReplyHead& head);
  asio::awaitable<void> Send(std::string_view bytes);
  asio::awaitable<void> End();

 private:
  beast::tcp_stream& Stream() { return exchange_.session.stream; }
  Exchange& exchange_;
};

}  // namespace voradial::serving
