/*
 * Turns input callbacks into the text lines of a replay script. `written_` is the frame those
 * lines reach, so an input first adds the gap since then as a `frames` step. A press writes
 * nothing until its release, which decides between a click and a drag.
 */
#include "session_recorder.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/device_clock.h"
#include "platform/engine/json_text.h"
#include "platform/store/coin_wallet.h"

namespace sniper::app {

namespace {

constexpr float kStill = 2;  // design units a press may wander and still be a click

std::string number(float v) {
  std::ostringstream s;
  s << std::round(v * 10) / 10;
  return s.str();
}

std::string point(engine::Vec2 p) { return "[" + number(p.x) + ", " + number(p.y) + "]"; }

}  // namespace

// Starting `written_` at the current frame keeps frames run before recording out of the first gap.
SessionRecorder::SessionRecorder(engine::Runtime& rt, uint64_t seed) : rt_(rt), written_(rt.time().frameCount()) {
  header_ = "# A session recorded in the window; `sniper run` replays it.\nseed: " + std::to_string(seed) +
            "\ndate: \"" + engine::DeviceClock::format(rt.clock().now()) + "\"\nstart: " + rt.sceneName() + "\nsteps:\n";
}

// With `written_` at 100, frame 130 adds `frames: 30`; an equal or earlier frame adds nothing and
// never moves `written_` back.
void SessionRecorder::catchUp(uint64_t frame) {
  if (frame > written_) steps_.push_back("frames: " + std::to_string(frame - written_));
  written_ = std::max(written_, frame);
}

void SessionRecorder::add(std::string step) {
  catchUp(rt_.time().frameCount());
  steps_.push_back(std::move(step));
}

void SessionRecorder::pressed(engine::Vec2 at) {
  down_ = true;
  from_ = at;
  downFrame_ = rt_.time().frameCount();
  travelled_ = false;
}

void SessionRecorder::moved(engine::Vec2 at) {
  // Stays set until the next press, so a drag that returns to its start is still no click.
  if (down_ && glm::length(at - from_) > kStill) travelled_ = true;
}

void SessionRecorder::released(engine::Vec2 at) {
  if (!down_) return;
  down_ = false;
  const uint64_t now = rt_.time().frameCount();
  if (!travelled_ && glm::length(at - from_) <= kStill && now == downFrame_) {
    add("click: { at: " + point(at) + " }");
    return;
  }
  // Catches up only to the press, because the drag step itself spans the held frames: down at 120
  // and up at 150 gives a drag of 30, which add() would count twice.
  catchUp(downFrame_);
  steps_.push_back("touch_drag: { from: " + point(from_) + ", to: " + point(at) + ", frames: " + std::to_string(now - downFrame_) + " }");
  written_ = now;
}

void SessionRecorder::looked(engine::Vec2 delta) { add("look: " + point(delta)); }
void SessionRecorder::wheeled(int steps) { add("wheel: " + std::to_string(steps)); }
void SessionRecorder::pinched(float factor) { add("pinch: " + number(factor)); }
void SessionRecorder::keyed(input::Key key) { add(std::string("key: ") + input::keyName(key)); }
void SessionRecorder::typed(std::string_view utf8) { add("text: " + engine::jsonQuoted(utf8)); }

std::string SessionRecorder::script() const {
  std::string out = header_;
  for (const std::string& s : steps_) out += "  - " + s + "\n";
  // The tail goes into the local text only, so recording can continue after this call.
  const uint64_t now = rt_.time().frameCount();
  if (now > written_) out += "  - frames: " + std::to_string(now - written_) + "\n";
  out += "  - expect: { scene: " + rt_.sceneName() + ", coins: " + std::to_string(rt_.wallet().balance()) + " }\n";
  return out;
}

void SessionRecorder::save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << script();
  // Flushing brings out a late write error before the check, which also catches a failed open.
  out.flush();
  if (!out) throw std::runtime_error("cannot write the recorded session to " + file.string());
}

}  // namespace sniper::app
