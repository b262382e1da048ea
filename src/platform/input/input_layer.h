#pragma once
// InputLayer: the one way a person's input reaches the game, in the window and in scripts
// alike. Every press is hit-tested against the interface first (ui::Layout): a press on a
// widget goes to that widget only; only a press outside every widget reaches the world, where
// a tap fires the held gun and a drag aims it.
//
//   pointer on a button      pressed while held; released over it, it clicks
//   pointer on a slider      sets the value under the pointer while held (the zoom slider
//                            zooms in first)
//   pointer on a text field  focuses it; typed text and Backspace edit it, Enter confirms
//   pointer on a panel       nothing: it covers what is beneath
//   pointer on the world     a tap fires; a drag aims the held gun's camera, finer when zoomed;
//                            the device sees the pointer held and its movement as "Mouse X" /
//                            "Mouse Y", for the game's own swipes
//   wheel, pinch             zoom in, then narrow the zoom slider; widen it, then zoom out
//   Escape, Back, Backspace  press the cancel button of the top panel (its pop-up's close
//                            button), else the back key (Backspace edits a focused field instead)
//   Enter, Space             confirm a focused field, else press the screen's primary button
//                            where nothing covers it (level selection's Play), else the default
//                            button of the top panel (its first live button)
//   R, N, Z, F               reload, night vision, zoom in or out, speed up a camera move
//   (the wheel, pinches and R, N and Z act on the play only while nothing stands over the
//   middle of the screen: not under a pause panel, a pop-up or an ad; the window hands on
//   looks only while that is so, as it holds the mouse only then)
//   focusShownField()        taps the text field shown, so typing goes into it
//   pause()                  presses the mission's pause button when it is live and uncovered
//                            (the window lost its focus)
//
// Positions are in design units (see ui::Layout), from the screen's top-left corner.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/engine/runtime.h"
#include "platform/ui/layout.h"

namespace sniper::input {

enum class Key { Back, Backspace, Enter, Space, R, N, Z, F };
// "Escape" and "Back" are the back key; "Return" is Enter; letters in either case.
std::optional<Key> keyNamed(std::string_view name);
const char* keyName(Key key);

struct InputConfig {
  std::string nightVisionCall = "ActivateNV";  // the call the night-vision button makes
  std::string speedUpCall = "GoFasterNow";     // the operation that speeds up a camera move
  std::string pauseCall = "Pause";             // the call the mission's pause button makes
};

// Hears every input the layer takes, before it acts on it (a session recorder).
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void pressed(engine::Vec2 at) = 0;
  virtual void moved(engine::Vec2 at) = 0;
  virtual void released(engine::Vec2 at) = 0;
  virtual void looked(engine::Vec2 delta) = 0;
  virtual void wheeled(int steps) = 0;
  virtual void pinched(float factor) = 0;
  virtual void keyed(Key key) = 0;
  virtual void typed(std::string_view utf8) = 0;
  // The press held was called off without a click or a shot (a second finger came down).
  virtual void cancelled() {}
};

class InputLayer {
 public:
  explicit InputLayer(engine::Runtime& rt, InputConfig config = {});

  // The screen in design units (ui::Layout::screenOf of the window); 1280 x 720 headless.
  void setScreen(engine::Vec2 screen) { screen_ = screen; }
  engine::Vec2 screen() const { return screen_; }
  // Hears every input from now on (null: none).
  void setListener(InputListener* listener) { listener_ = listener; }
  // The interface as it stands now.
  ui::Layout layout() const { return ui::Layout(rt_, screen_); }

  void press(engine::Vec2 at);
  void move(engine::Vec2 at);
  void release(engine::Vec2 at);
  // Ends the press held, if any, without its click or shot: two fingers pinch, they do not tap.
  void cancel();
  // Aims by a pointer movement of `delta` design units without a press (the mouse's right
  // button held).
  void look(engine::Vec2 delta);
  void wheel(int steps);
  // Two fingers moved apart by `factor` (above 1 zooms in).
  void pinch(float factor);
  void key(Key key);
  void text(std::string_view utf8);
  // Where nothing is focused, focuses the topmost live text field that nothing covers, by a tap
  // on it (a name typed straight after its panel opens goes into it); true when a field is
  // focused now.
  bool focusShownField();
  // Presses the button whose bindings make the pause call where it is live and nothing covers
  // it, as a tap on it; false when there is none (not in play, already paused, a pop-up up).
  bool pause();
  // Hands the pointer's movement since the last frame to the device; called before each step.
  void beforeStep();

  // The widget held down now, or "" (drawn pressed).
  const std::string& pressedPath() const { return pressed_; }
  // The text field typed into, or "".
  const std::string& focusedPath() const { return focused_; }
  // A press is held (on a widget or the world).
  bool holding() const { return held_ != Held::None; }

 private:
  enum class Held { None, Widget, World };

  // Follows the held pointer to `at`.
  void follow(engine::Vec2 at);
  void aim(engine::Vec2 delta);
  void slide(const ui::Widget& w, engine::Vec2 at);
  void zoomBy(float factor);
  // Whether a press at the middle of the screen would reach the world.
  bool playInReach() const;
  void pressDefaultButton();
  struct Found {
    engine::GameObject* object;
    engine::Vec2 centre;
  };
  // The first live widget, from the top (`topmost`) or the bottom of the drawing order, that
  // `wanted` picks and nothing covers.
  std::optional<Found> firstUncovered(const std::function<bool(const ui::Widget&)>& wanted, bool topmost) const;
  // Taps that widget, as a person would (the listener hears it); false when there is none.
  bool tapFirst(const std::function<bool(const ui::Widget&)>& wanted, bool topmost);
  // Presses the live cancel button of the panel of the topmost live button; false when it has none.
  bool pressCancelButton();
  template <class T>
  T* live(const std::string& path) const;

  engine::Runtime& rt_;
  InputConfig config_;
  InputListener* listener_ = nullptr;
  engine::Vec2 screen_{ui::kDesignWidth, ui::kDesignHeight};
  Held held_ = Held::None;
  std::string pressed_;
  std::string focused_;
  engine::Vec2 last_{0, 0};
  float travelled_ = 0;  // of the world press so far: a tap stays under a few units
  engine::Vec2 moved_{0, 0};
};

// Presses the first active button whose scene bindings make `call`; where none does, calls the
// operation `call`, without arguments, of the first active, enabled component offering it.
// Returns whether anything was pressed or called.
bool triggerCall(engine::Runtime& rt, const std::string& call);

}  // namespace sniper::input
