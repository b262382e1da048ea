#pragma once
// AppLovinNetwork: the stand-in for the AppLovin SDK, one per runtime
// (`rt.service<sdk::AppLovinNetwork>()`). After an SDK key and initialisation it preloads one
// interstitial at a time (resolved in the next frame) and shows it once.
//
// Control surface: whether preloads succeed and whether an interstitial is preloaded now. By
// default preloads fail. Every request is recorded in the runtime's AdJournal under "AppLovin".
// The SDK sends its own events to a scene object named as the event listener; the game handles
// none of them, so the stand-in only keeps the name.
#include <cstdint>
#include <string>

namespace sniper::engine {
class Runtime;
}

namespace sniper::sdk {

class AdJournal;

class AppLovinNetwork {
 public:
  explicit AppLovinNetwork(engine::Runtime& rt);

  // ---- what the game uses ----
  // Recorded as "setSdkKey(<key>)".
  void setSdkKey(std::string key);
  // Starts the SDK with the key set before. Recorded as "initialize". Without a key (empty)
  // the SDK stays uninitialised and nothing is ever preloaded.
  void initialize();
  // Names the scene object that receives the SDK's events. Recorded as "setEventListener(<name>)".
  void setEventListener(std::string objectName);
  // Starts preloading an interstitial; it is there in the next frame if preloads succeed.
  void preloadInterstitial();
  bool hasPreloadedInterstitial();
  // Shows the preloaded interstitial, which is then used up; nothing when none is preloaded.
  void showInterstitial();

  // ---- control surface ----
  // Ready: preloads succeed, and an initialised SDK holds an interstitial at once. Not ready:
  // preloads fail and a preloaded interstitial is withdrawn.
  void setReady(bool ready);
  void setLoadsSucceed(bool succeed) { fill_ = succeed; }

  bool initialized() const { return initialized_; }
  const std::string& sdkKey() const { return sdkKey_; }
  const std::string& eventListener() const { return eventListener_; }
  int shownCount() const { return shown_; }

 private:
  engine::Runtime& rt_;
  AdJournal& journal_;
  std::string sdkKey_;
  std::string eventListener_;
  bool initialized_ = false;
  bool fill_ = false;
  bool preloaded_ = false;
  uint64_t generation_ = 0;  // a preload resolves only if no later preload or control replaced it
  int shown_ = 0;
};

}  // namespace sniper::sdk
