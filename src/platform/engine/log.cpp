#include "platform/engine/log.h"

#include <cstdint>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace sniper::engine {

namespace {

// The length of the UTF-8 sequence starting at `at`, or 0 when the bytes there are not one
// (a stray continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF).
size_t utf8Length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  uint32_t point = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) length = 2, point = lead & 0x1fu;
  else if (lead >= 0xe0 && lead <= 0xef) length = 3, point = lead & 0x0fu;
  else if (lead >= 0xf0 && lead <= 0xf4) length = 4, point = lead & 0x07u;
  else return 0;
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0u) != 0x80) return 0;
    point = (point << 6) | (byte(at + i) & 0x3fu);
  }
  const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
  if (overlong || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff) return 0;
  return length;
}

void escapeByte(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: out += "\\x"; out += kHex[c >> 4]; out += kHex[c & 0xf];
  }
}

// The text with the password of every address in it ("scheme://user:password@host") replaced.
std::string redactPasswords(std::string_view text) {
  std::string out;
  size_t from = 0;
  for (size_t scheme = text.find("://"); scheme != std::string_view::npos; scheme = text.find("://", scheme + 3)) {
    const size_t start = scheme + 3;
    size_t end = start;
    while (end < text.size() && std::string_view("/?#\"'<> ").find(text[end]) == std::string_view::npos &&
           static_cast<unsigned char>(text[end]) >= ' ')
      ++end;
    const size_t at = text.rfind('@', end == start ? start : end - 1);
    if (at == std::string_view::npos || at < start) continue;
    const size_t colon = text.find(':', start);
    if (colon == std::string_view::npos || colon > at) continue;
    out.append(text.substr(from, colon + 1 - from)).append("(redacted)");
    from = at;
  }
  return from == 0 ? std::string(text) : out.append(text.substr(from));
}

// The longest start of `text` within `most` bytes that does not cut a UTF-8 sequence.
std::string_view cutAt(std::string_view text, size_t most) {
  if (text.size() <= most) return text;
  size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0u) == 0x80) --cut;
  return text.substr(0, cut);
}

std::string cutWithNote(std::string_view text, size_t most) {
  if (text.size() <= most) return std::string(text);
  return std::string(cutAt(text, most)) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

spdlog::level::level_enum toSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}
}  // namespace

std::string escapeLogText(std::string_view text) {
  const std::string redacted = redactPasswords(text);
  std::string out;
  out.reserve(redacted.size());
  for (size_t i = 0; i < redacted.size();) {
    const auto c = static_cast<unsigned char>(redacted[i]);
    const size_t length = utf8Length(redacted, i);
    if (length == 0 || c < ' ' || c == 0x7f) {
      escapeByte(out, c);
      ++i;
    } else {
      out.append(redacted, i, length);
      i += length;
    }
  }
  return out;
}

std::string printable(std::string_view value) {
  // The password goes before the cut, which could otherwise leave it without its '@'.
  return escapeLogText(cutWithNote(redactPasswords(value), Log::kMaxValueBytes));
}

Log::Log(LogLevel echo)
    : echo_(std::make_shared<spdlog::logger>("sniper", std::make_shared<spdlog::sinks::stderr_sink_st>())) {
  echo_->set_level(toSpd(echo));
  echo_->set_pattern("[%l] %v");
}

Log::~Log() = default;

void Log::write(LogLevel level, std::string text) {
  text = cutWithNote(escapeLogText(text), kMaxLineBytes);
  echo_->log(toSpd(level), text);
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
