#include "src/ServerCalendar.h"

#include <chrono>

#include "src/Config.h"

ServerDate serverDateOf(int64_t serverTime) {
  using namespace std::chrono;
  const sys_seconds local{seconds{serverTime + config().serverDayOffsetSeconds}};
  const year_month_day date{floor<days>(local)};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}
