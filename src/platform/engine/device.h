#pragma once
// The phone around the game: screen orientation, the back key, pointer input, the master
// volume, quitting and opening addresses. Headless, input is set by scripts and tests and
// quitting and opened addresses are recorded.
//
// Only web and store addresses are opened (`https://`, `http://`, `market://`); anything else
// (`javascript:`, `file:`, `intent:`, an empty address) is refused and logged, since an address
// may come from a setting or a downloaded document.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/named_enum.h"

namespace sniper::engine {

SNIPER_ENUM(ScreenOrientation, Portrait, LandscapeLeft, LandscapeRight, AutoRotation)

class Device {
 public:
  static constexpr size_t kMaxUrlBytes = 2048;

  explicit Device(Log& log) : log_(log) {}

  ScreenOrientation orientation() const { return orientation_; }
  void setOrientation(ScreenOrientation o) { orientation_ = o; }

  // The back key: down for exactly the frame after it was pressed.
  bool backKeyDown() const { return backDown_; }
  void pressBackKey() { backPressed_ = true; }

  // Pointer movement this frame on a named axis ("Mouse X", "Mouse Y"); 0 when not set.
  float axis(std::string_view name) const;
  void setAxis(std::string name, float value) { axes_[std::move(name)] = value; }
  // Whether a pointer button is held (0 primary, 1 secondary).
  bool pointerHeld(int button) const { return button >= 0 && button < 3 && held_[button]; }
  void setPointerHeld(int button, bool held) {
    if (button >= 0 && button < 3) held_[button] = held;
  }

  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float v) { masterVolume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Opens a web or store address; returns false (logged) for any other.
  bool openUrl(std::string url);
  // The addresses opened, in order.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // Whether `url` is an address the device opens.
  static bool openable(std::string_view url);

  // Called by the runtime at the start of each frame.
  void beginFrame() {
    backDown_ = backPressed_;
    backPressed_ = false;
  }

 private:
  Log& log_;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  std::map<std::string, float, std::less<>> axes_;
  bool held_[3] = {false, false, false};
  bool backPressed_ = false;
  bool backDown_ = false;
  float masterVolume_ = 1;
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
};

inline float Device::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace sniper::engine
