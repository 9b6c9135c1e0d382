// What each route of the service answers: the parameters read and refused, the form
// chosen by Accept, the question asked of the release the request began with, the answer
// written; a call log's body read piece by piece as it is answered.
#pragma once

#include "service/http_exchange.hpp"
#include "service/release_holder.hpp"

namespace voradial::serving {

// Answers the request whose header the parser holds (its body, if any, still to come
// through parser and buffer).
asio::awaitable<void> AnswerRequest(Exchange& exchange,
                                    http::request_parser<http::empty_body>& parser,
                                    beast::flat_buffer& buffer, ReleaseHolder& holder);

}  // namespace voradial::serving
