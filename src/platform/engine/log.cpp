/*
 * Each line goes to a stderr logger, then into a bounded queue, then to the listener if one is
 * set. The echo threshold limits stderr alone, so the queue and the listener also get the lines
 * below it.
 */
#include "platform/engine/log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace sniper::engine {

namespace {
spdlog::level::level_enum toSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}
}  // namespace

Log::Log(LogLevel echo)
    : echo_(std::make_shared<spdlog::logger>("sniper", std::make_shared<spdlog::sinks::stderr_sink_st>())) {
  echo_->set_level(toSpd(echo));
  echo_->set_pattern("[%l] %v");
}

Log::~Log() = default;

void Log::write(LogLevel level, std::string text) {
  echo_->log(toSpd(level), text);
  // Dropping the front before the push holds the queue at kKeptLines, losing the oldest line
  // first.
  if (lines_.size() == kKeptLines) lines_.pop_front();
  lines_.push_back({level, std::move(text)});
  if (listener_) listener_(lines_.back());
}

bool Log::contains(std::string_view text) const {
  for (const LogLine& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace sniper::engine
