/*
 * Turns a wall-clock time into UTC text by integer arithmetic. Both formatters go through one
 * conversion to date and time-of-day fields and differ only in layout: one keeps the milliseconds,
 * the other drops them and names the month.
 */
#include "service/utc_time.hpp"

#include <cstdint>
#include <cstdio>

namespace voradial {

namespace {

struct CivilTime {
  std::int64_t year;
  unsigned month, day, hour, minute, second, millisecond;
};

// Howard Hinnant's days-to-civil algorithm.
CivilTime CivilOf(WallTime time) {
  const std::int64_t ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  // Rounds down, where plain division would round towards zero: -1 ms gives day -1 and 86'399'999
  // ms into it, which is 1969-12-31 23:59:59.999.
  std::int64_t days = ms >= 0 ? ms / 86'400'000 : (ms - 86'399'999) / 86'400'000;
  const std::int64_t in_day = ms - days * 86'400'000;
  // Counts from 0000-03-01 instead of 1970-01-01, so that a leap day ends its year and March is
  // month 0. Day 0 becomes 719468: era 4, year 369 of it, day 306, month 10, hence 1970-01-01.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  CivilTime civil{};
  civil.day = doy - (153 * mp + 2) / 5 + 1;
  civil.month = mp < 10 ? mp + 3 : mp - 9;
  civil.year = static_cast<std::int64_t>(yoe) + era * 400 + (civil.month <= 2 ? 1 : 0);
  civil.hour = static_cast<unsigned>(in_day / 3'600'000);
  civil.minute = static_cast<unsigned>(in_day / 60'000 % 60);
  civil.second = static_cast<unsigned>(in_day / 1000 % 60);
  civil.millisecond = static_cast<unsigned>(in_day % 1000);
  return civil;
}

}  // namespace

std::string Rfc3339(WallTime time) {
  const CivilTime c = CivilOf(time);
  char text[40];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02u:%02u:%02u.%03uZ",
                static_cast<long long>(c.year), c.month, c.day, c.hour, c.minute, c.second,
                c.millisecond);
  return text;
}

std::string CommonLogTime(WallTime time) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const CivilTime c = CivilOf(time);
  char text[40];
  std::snprintf(text, sizeof text, "%02u/%s/%04lld:%02u:%02u:%02u +0000", c.day,
                kMonths[c.month - 1], static_cast<long long>(c.year), c.hour, c.minute, c.second);
  return text;
}

}  // namespace voradial
