// The routes of the service: each path, its method, whether it answers from a release,
// and the question whose forms its answers may take.
#pragma once

#include <string_view>

#include "app/command_line.hpp"
#include "service/service_metrics.hpp"

namespace voradial {

struct RouteRow {
  std::string_view path;
  Route route;
  bool post = false;    // POST, not GET and HEAD
  bool prefix = false;  // the path continues after it
  bool needs_release = true;
  // The question whose forms the answers may take (Accept); kScreen: JSON alone.
  Action question = Action::kScreen;
};

inline constexpr RouteRow kRoutes[] = {
    {"/", Route::kPage, false, false, false},
    {"/app.js", Route::kScript, false, false, false},
    {"/app.css", Route::kStyle, false, false, false},
    {"/v1/search", Route::kSearch, false, false, true, Action::kSearch},
    {"/v1/number", Route::kNumber, false, false, true, Action::kNumbers},
    {"/v1/numbers", Route::kNumbers, true, false, true, Action::kNumbers},
    {"/v1/city", Route::kCity, false, false, true, Action::kCity},
    {"/v1/area/", Route::kArea, false, true, true, Action::kArea},
    {"/v1/cities", Route::kCities, false, false, true, Action::kList},
    {"/v1/answers", Route::kAnswers, false, false, true, Action::kAnswers},
    {"/v1/directory", Route::kDirectory},
    {"/healthz", Route::kHealth, false, false, false},
    {"/readyz", Route::kReady, false, false, false},
    {"/metrics", Route::kMetrics, false, false, false},
};

// The row of a request's path (percent-decoded), or nullptr: 404.
inline const RouteRow* RouteOf(std::string_view path) {
  for (const RouteRow& row : kRoutes) {
    if (row.prefix ? path.starts_with(row.path) : path == row.path) return &row;
  }
  return nullptr;
}

}  // namespace voradial
