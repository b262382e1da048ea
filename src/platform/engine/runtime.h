#pragma once
// Runtime: one headless game. It owns the scene objects, the frame loop, time, routines and
// every service a component reaches (store, wallet, clock, random numbers, log, device,
// content). Tests make as many independent runtimes as they like.
//
// One frame, in order: physics steps (with per-step calls and contact events); first-frame
// calls due; per-frame calls; routines and posted calls due; deferred destruction; a requested
// scene load. Within a phase components run in scene order.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/component_list.h"
#include "platform/engine/device.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/settings.h"
#include "platform/engine/stop_request.h"
#include "platform/engine/time.h"

namespace sniper::store {
class Database;
class ProgressStore;
class CoinWallet;
}  // namespace sniper::store

namespace sniper::engine {

class Content;
struct RefMap;

// Every member has a default, so designated initializers may name any subset of them.
struct RuntimeConfig {
  std::filesystem::path contentDir{};  // empty: no content (tests build their scenes in code)
  std::filesystem::path dataDir{};     // empty: the per-user data folder
  bool saveProgress = true;            // false: progress and coins live in memory only
  uint64_t seed = 0;
  double frameTime = 1.0 / 60;  // real seconds per frame
  LogLevel echo = LogLevel::Warning;
  Settings::Overrides settings{};  // the strongest layer of the settings (`--set KEY=VALUE`)
  // Set by `sniper check`: the content's mistakes (templates, assets) are listed here and
  // opening goes on past them, instead of the first being thrown.
  std::vector<std::string>* mistakes = nullptr;
};

// The per-user data folder: $XDG_DATA_HOME/sniper, else ~/.local/share/sniper.
std::filesystem::path defaultDataDir();

class Runtime {
 public:
  explicit Runtime(RuntimeConfig config = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ---- services ----
  const RuntimeConfig& config() const { return config_; }
  Time& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  DeviceClock& clock() { return clock_; }
  Device& device() { return device_; }
  AssetLibrary& assets() { return assets_; }
  // The content folder (build list, asset manifest, scenes, templates). Throws LoadError when
  // the runtime was made without one.
  Content& content();
  // Reads the content folder again (a designer's reload). Throws LoadError naming the file and
  // line of a mistake, and then keeps the content as it was.
  void reopenContent();
  bool hasContent() const { return content_ != nullptr; }
  // The settings: the content's settings.yaml, the environment, then the config's overrides.
  const Settings& settings() const { return settings_; }
  Settings& settings() { return settings_; }
  // The data folder, created on first use.
  const std::filesystem::path& dataDir();
  // Opens the progress database now (the game does at start, before any scene); later calls
  // do nothing. Throws store::StoreError when the data folder cannot be opened. Without
  // saveProgress the database is in memory, which the log says once.
  void openStore();
  store::ProgressStore& store();
  store::CoinWallet& wallet();
  // Writes what the store could not write before (a full disk) and returns what is still not
  // saved and why, as store::Database::unsaved() tells it: empty when every write is on disk.
  std::string saveStore();
  // A per-runtime service of any type constructible from Runtime&, made on first use.
  template <class T>
  T& service();
  // Runs `call` in the next frame's routine phase (how outside notifications reach the game).
  void post(std::function<void()> call);

  // ---- objects ----
  // A new active object at the scene root (or under `parent`).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Copies `original` with its whole subtree; references inside the subtree point into the copy.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          GameObject* parent = nullptr);
  // Destroys the object and its children at the end of the frame, or after `delay` scaled seconds.
  void destroy(GameObject& obj, double delay = 0);
  void destroy(Component& component);
  const ObjectList& roots() const { return roots_; }
  // The object at "/A/B[1]/C" among the live roots, or nullptr.
  GameObject* findByPath(std::string_view path) const;
  // The first active object with the tag, in scene order, or nullptr.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

  // ---- scenes ----
  // Loads a scene by name or build index at the end of this frame.
  void loadScene(std::string name);
  void loadScene(int buildIndex);
  // Loads a scene at once, outside a frame (start-up, tests). Throws LoadError on a bad scene.
  void loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  int sceneIndex() const;
  // Adds a finished root object to the live scene and runs its creation callbacks.
  void addRoot(ObjectPtr root);
  // A detached copy of `original` and its subtree (not live: no callbacks until added), with
  // references inside the subtree pointing into the copy.
  ObjectPtr copyObject(const GameObject& original);
  // The object that holds template originals: never active, never ticking.
  GameObject& templateHolder() { return *templates_; }

  // ---- frames ----
  // One frame. Throws StopRequested at its end when a stop signal came (stop_request.h).
  void step();
  void runFrames(int frames);
  // The physics world's step, called once per fixed step after the components' own steps.
  void setPhysicsStep(std::function<void(double)> step) { physicsStep_ = std::move(step); }
  // Calls `f`, turning an escaping exception into a logged error naming `what`.
  template <class F>
  void guard(const Component& c, const char* what, F&& f);
  void reportError(const Component* c, const char* what, const std::exception& e);

 private:
  friend class GameObject;
  friend class Component;

  void startDue();
  void runPosted();
  void fixedSteps();
  void destroyDue();
  ObjectPtr copyTree(const GameObject& original, RefMap& map);
  // Destroys `obj` and its subtree, and frees it unless it is in no list (its holder frees it).
  void destroyNow(GameObject& obj);
  void destroyNow(Component& c);
  // Destroys every root (but those that survive scene changes, when asked).
  void destroyRoots(bool keepSurvivors);
  // Takes `obj` out of its place and hands it back; nullptr when it was in no list.
  ObjectPtr detach(GameObject& obj);
  void dropExtraRoot(GameObject& obj);
  void loadRequested();
  void replaceScene(const std::string& name);
  void queueStart(Component& c);
  void unqueueStart(Component& c);
  void listComponent(Component& c);
  void unlistComponent(Component& c);
  void restComponent(Component& c, bool resting);
  uint64_t nextOrder() { return ++order_; }
  template <class F>
  void forEachObject(F&& f) const;

  RuntimeConfig config_;
  Log log_;
  Time time_;
  Scheduler scheduler_;
  Random random_;
  DeviceClock clock_;
  Device device_;
  AssetLibrary assets_;
  std::unique_ptr<Content> content_;
  Settings settings_;
  std::optional<std::filesystem::path> dataDir_;
  std::unique_ptr<store::Database> database_;  // retried and checkpointed at scene changes
  std::unique_ptr<store::ProgressStore> store_;
  std::unique_ptr<store::CoinWallet> wallet_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;

  ObjectList roots_;
  ObjectPtr templates_;
  ComponentList updates_;
  ComponentList fixedUpdates_;
  std::vector<Component*> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    double due;
    uint64_t order;
    Ref<GameObject> target;
    bool operator>(const DelayedDestroy& o) const { return due != o.due ? due > o.due : order > o.order; }
  };
  std::priority_queue<DelayedDestroy, std::vector<DelayedDestroy>, std::greater<DelayedDestroy>>
      delayedDestroys_;
  std::vector<std::function<void()>> posted_;
  std::function<void(double)> physicsStep_;
  std::optional<std::string> requestedScene_;
  std::string sceneName_;
  uint64_t order_ = 0;
};

// A shared instance (the game's `ins` fields): one per runtime, never cleared.
template <class T>
struct SharedInstance {
  explicit SharedInstance(Runtime&) {}
  std::shared_ptr<T> instance;
};
template <class T>
std::shared_ptr<T>& sharedInstance(Runtime& rt) {
  return rt.service<SharedInstance<T>>().instance;
}

// ---- template definitions ----

template <class T>
T& Runtime::service() {
  const std::type_index key(typeid(T));
  for (auto& [type, ptr] : services_)
    if (type == key) return *static_cast<T*>(ptr.get());
  auto made = std::make_shared<T>(*this);
  T& ref = *made;
  services_.emplace_back(key, std::move(made));
  return ref;
}

template <class F>
void Runtime::guard(const Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    reportError(&c, what, e);
  }
}

template <class F>
void Runtime::forEachObject(F&& f) const {
  // Depth first in scene order: each list is pushed reversed so its first object pops first.
  std::vector<GameObject*> stack;
  auto push = [&stack](const ObjectList& objects) {
    const size_t from = stack.size();
    for (GameObject* o : objects) stack.push_back(o);
    std::reverse(stack.begin() + static_cast<ptrdiff_t>(from), stack.end());
  };
  push(roots_);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed()) continue;
    if (f(*o)) return;
    push(o->children());
  }
}

template <class T>
T* Runtime::findObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  forEachObject([&](GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return false;
    found = o.getComponent<T>();
    return found != nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> Runtime::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  forEachObject([&](GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return false;
    for (T* t : o.getComponents<T>()) out.push_back(t);
    return false;
  });
  return out;
}

template <class T>
void Component::invoke(void (T::*method)(), double delay) {
  startInvoke(callLater(static_cast<T*>(this), method, runtime().scheduler().scaledNow() + delay));
}

template <class T>
void Component::invokeRepeating(void (T::*method)(), double delay, double interval) {
  startInvoke(callRepeating(static_cast<T*>(this), method,
                            runtime().scheduler().scaledNow() + delay, interval));
}

}  // namespace sniper::engine
