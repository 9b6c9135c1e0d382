/*
 * Writes HTTP/1.1 answers to a connection's stream, whole when the body is known or in chunks as
 * it is made. Both ways fill the header through the same function, and both leave the status and
 * the count of body bytes in the Exchange, which the request log reads afterwards. A chunked
 * answer needs Start, then its Sends, then End, each awaited before the next. A HEAD request gets
 * the header alone.
 */
#include "service/http_exchange.hpp"

#include "service/web_page.hpp"
#include "version.hpp"

namespace voradial::serving {

namespace {

// How much of an answer is written at a time.
constexpr std::size_t kWritePiece = 256 * 1024;
// Answers up to this size go out with their header in one write.
constexpr std::size_t kSmallAnswer = 64 * 1024;

// The release and keep_alive of the exchange must be settled before this runs, since both become
// header fields here.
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
  // On an HTTP/1.1 answer, false adds "Connection: close"; true needs no field, as staying open is
  // the default.
  response.keep_alive(exchange.keep_alive);
}

}  // namespace

// An answer whose whole body is known: with the header in one write when small, in
// pieces after it when large, each piece within the send time.
asio::awaitable<void> SendWhole(Exchange& exchange, const ReplyHead& head, std::string_view body) {
  beast::tcp_stream& stream = exchange.session.stream;
  const auto send_time = exchange.limits.send_time;
  exchange.status = head.status;
  if (body.size() <= kSmallAnswer) {
    http::response<http::string_body> response{static_cast<http::status>(head.status), 11};
    SetCommonFields(response, exchange, head);
    if (exchange.head) {
      // HEAD states the length that the body would have but sends none of it, so exchange.bytes
      // stays 0.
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
  // A body of 600 KiB goes out as 256, 256 and 88 KiB; substr shortens the last piece by itself.
  for (std::size_t at = 0; at < body.size(); at += kWritePiece) {
    const std::string_view piece = body.substr(at, kWritePiece);
    // The deadline is renewed for each piece, so a slow reader has send_time for every 256 KiB
    // rather than for the whole body.
    stream.expires_after(send_time);
    co_await asio::async_write(stream, asio::buffer(piece.data(), piece.size()),
                               asio::use_awaitable);
    exchange.bytes += piece.size();
  }
}

// The head only views allow, so the caller's text must stay alive until this has been awaited.
asio::awaitable<void> SendError(Exchange& exchange, ServiceError error, std::string_view detail,
                                std::string_view allow) {
  ReplyHead head;
  head.status = ErrorRow(error).status;
  head.allow = allow;
  // Every argument of a co_await is a named object: GCC 12 mishandles temporaries there.
  const std::string body = ErrorObject(error, detail);
  co_await SendWhole(exchange, head, body);
}

asio::awaitable<void> ChunkedAnswer::Start(const ReplyHead& head) {
  http::response<http::empty_body> response{static_cast<http::status>(head.status), 11};
  SetCommonFields(response, exchange_, head);
  response.chunked(true);
  http::response_serializer<http::empty_body> serializer{response};
  Stream().expires_after(exchange_.limits.send_time);
  co_await http::async_write_header(Stream(), serializer, asio::use_awaitable);
  // Set only once the header is out; if that write throws, the exchange keeps its earlier status.
  exchange_.status = head.status;
}
asio::awaitable<void> ChunkedAnswer::Send(std::string_view bytes) {
  // A chunk of size zero marks the end of a chunked body, so an empty piece must not be written.
  if (bytes.empty() || exchange_.head) co_return;
  Stream().expires_after(exchange_.limits.send_time);
  co_await asio::async_write(Stream(), http::make_chunk(asio::buffer(bytes.data(), bytes.size())),
                             asio::use_awaitable);
  exchange_.bytes += bytes.size();
}
asio::awaitable<void> ChunkedAnswer::End() {
  if (exchange_.head) co_return;
  Stream().expires_after(exchange_.limits.send_time);
  // Without this last chunk the peer could not tell that the body is complete, nor where the next
  // answer on the connection begins.
  co_await asio::async_write(Stream(), http::make_chunk_last(), asio::use_awaitable);
}

}  // namespace voradial::serving
