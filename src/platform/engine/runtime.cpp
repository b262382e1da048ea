/*
 * Drives one game by frames: step() sets the frame's time span, runs its phases in a fixed order
 * and advances the clocks last. Calls made during a frame mostly leave a request in a queue
 * (first-frame calls, destruction, posted calls, a scene name), and a later phase drains it, so
 * objects are not freed under a running callback. Objects go live through addRoot() or under a
 * parent, where refreshActive() comes after the scene flag is set, and leave through destroyNow().
 * The store and wallet share one database, opened by whichever is needed first.
 */
#include "platform/engine/runtime.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/content.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_loader.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/database.h"
#include "platform/store/progress_store.h"

namespace sniper::engine {

// A variable that is set but empty counts as unset, so the choice falls through to HOME and then
// to the temporary folder.
std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "sniper";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "sniper";
  return std::filesystem::temp_directory_path() / "sniper";
}

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config)),
      log_(config_.echo),
      scheduler_([this](const Component& owner, const std::exception_ptr& error) {
        // Rethrowing is the only way to get at what an exception_ptr holds. Anything not derived
        // from std::exception is reported as "unknown error".
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          reportError(&owner, "routine", e);
        } catch (...) {
          reportError(&owner, "routine", std::runtime_error("unknown error"));
        }
      }),
      random_(config_.seed),
      device_(log_),
      updates_([this](const Component& c, const std::exception& e) { reportError(&c, "onUpdate", e); }),
      fixedUpdates_([this](const Component& c, const std::exception& e) { reportError(&c, "onFixedUpdate", e); }) {
  time_.realDelta_ = config_.frameTime;
  templates_ = std::make_unique<GameObject>(*this, "Templates");
  // Must come before buildTemplates() below, so that the holder is already inactive when templates
  // are built.
  templates_->activeSelf_ = false;
  if (!config_.contentDir.empty()) {
    content_ = std::make_unique<Content>(config_.contentDir, config_.mistakes);
    content_->loadAssets(assets_, config_.mistakes);
    content_->checkInside(content_->dir() / "settings.yaml");
  }
  settings_ = Settings(content_ ? content_->dir() / "settings.yaml" : std::filesystem::path(), config_.settings);
  SceneLoader(*this, config_.mistakes).buildTemplates();
}

Runtime::~Runtime() {
  // Objects first (their routines and callbacks may still use services), then services.
  destroyRoots(false);
  // The holder is in no list, so detach() returns nothing here and templates_ itself frees it
  // later.
  destroyNow(*templates_);
  // Roots made by those callbacks go without theirs.
  for (GameObject* root : roots_)
    if (!root->parent_) delete root;
  roots_.clear();
  // Done in the body, while the log, scheduler and other members still exist for the services'
  // destructors to use.
  services_.clear();
}

Content& Runtime::content() {
  if (!content_) throw LoadError("this runtime has no content folder");
  return *content_;
}

void Runtime::reopenContent() {
  if (!content_) throw LoadError("this runtime has no content folder");
  // The new Content is fully built before the assignment drops the old one, so a throw leaves
  // content_ as it was. Only content_ is replaced: the assets, settings and templates read at
  // construction stay.
  content_ = std::make_unique<Content>(content_->dir());
}

const std::filesystem::path& Runtime::dataDir() {
  if (!dataDir_) {
    dataDir_ = config_.dataDir.empty() ? defaultDataDir() : config_.dataDir;
    std::filesystem::create_directories(*dataDir_);
  }
  return *dataDir_;
}

void Runtime::openStore() {
  // Both store() and wallet() come through here, so they work on the same database whichever is
  // asked for first.
  if (database_) return;
  store::Report report = [this](store::Severity severity, const std::string& message) {
    log_.write(severity == store::Severity::Problem ? LogLevel::Error : LogLevel::Info, message);
  };
  if (config_.saveProgress) {
    // The database makes the folder itself, and says plainly when it cannot.
    database_ = std::make_unique<store::Database>(config_.dataDir.empty() ? defaultDataDir() : config_.dataDir,
                                                  std::move(report));
  } else {
    database_ = std::make_unique<store::Database>(store::Database::InMemory{}, std::move(report));
    log_.warning("playing without saving: progress and coins last until the game closes");
  }
}

store::ProgressStore& Runtime::store() {
  if (!store_) {
    openStore();
    store_ = std::make_unique<store::ProgressStore>(*database_);
  }
  return *store_;
}

std::string Runtime::saveStore() {
  // Without a database nothing was ever written, so nothing can be unsaved.
  if (!database_) return {};
  database_->settle();
  return database_->unsaved();
}

store::CoinWallet& Runtime::wallet() {
  if (!wallet_) {
    openStore();
    wallet_ = std::make_unique<store::CoinWallet>(*database_);
  }
  return *wallet_;
}

void Runtime::post(std::function<void()> call) { posted_.push_back(std::move(call)); }

void Runtime::reportError(const Component* c, const char* what, const std::exception& e) {
  std::string where;
  if (c) {
    where = std::string(c->typeName().empty() ? "component" : c->typeName()) + "." + what;
    // The path is given only while the component is not yet marked destroyed. An error in
    // onDestroy still gets it, because destroyNow() sets that mark afterwards.
    if (c->state().object && !c->state().destroyed) where += " on " + c->state().object->path();
  } else {
    where = what;
  }
  log_.error(where + ": " + e.what());
}

// ---- objects ----

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  if (parent) {
    // Taken from the parent before refreshActive() runs, so the object already knows whether it is
    // in the live scene when its state is worked out.
    obj->inScene_ = parent->inScene_;
    parent->adoptChild(std::move(obj));
    ref.refreshActive();
  } else {
    addRoot(std::move(obj));
  }
  return ref;
}

void Runtime::addRoot(ObjectPtr root) {
  GameObject& ref = *root;
  if (root->parent_ || root->slot_ != GameObject::kNoSlot) {
    // A callback of an earlier root of the same scene has already placed this one, and its new
    // place owns it: it is listed among the roots as well, so the scene's paths still find it
    // at the root.
    ref.alsoRoot_ = true;
    roots_.addUnslotted(root.release());
  } else {
    roots_.add(std::move(root));
  }
  // The whole subtree is marked before refreshActive(), so no callback meets a half-marked tree.
  // An explicit stack replaces recursion, and the order of visits does not matter for a flag.
  std::vector<GameObject*> stack{&ref};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->inScene_ = true;
    for (GameObject* c : o->children()) stack.push_back(c);
  }
  ref.refreshActive();
}

// Copies settings, components and children depth first and notes each original with its copy in
// `map`. Fields still point at the originals until copyObject() remaps them.
ObjectPtr Runtime::copyTree(const GameObject& original, RefMap& map) {
  auto copy = std::make_unique<GameObject>(*this, original.name());
  copy->copySettings(original);
  map.objects[&original] = copy.get();
  for (const Component* c : original.components_) {
    const TypeInfo* type = c->typeInfo();
    if (c->state().destroyed || !type) continue;  // only registered components can be copied
    map.components[c] = &copy->addComponent(type->clone(*c), type, *type->calls);
  }
  for (const auto& child : original.children()) {
    if (child->destroyed_) continue;
    copy->adoptChild(copyTree(*child, map));
  }
  return copy;
}

ObjectPtr Runtime::copyObject(const GameObject& original) {
  RefMap map;
  ObjectPtr root = copyTree(original, map);
  // A second pass is needed because a field may refer to an object that is copied later in the
  // walk. Only now does the map hold every pair.
  for (const auto& [from, to] : map.components)
    for (const FieldInfo& f : to->typeInfo()->fields) f.remap(to, map);
  return root;
}

GameObject& Runtime::instantiate(const GameObject& original, GameObject* parent) {
  ObjectPtr root = copyObject(original);
  GameObject& ref = *root;
  if (parent) {
    parent->adoptChild(std::move(root));
    std::vector<GameObject*> stack{&ref};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // A copy under a parent follows the parent: below one outside the scene, such as the
      // template holder, it stays outside too.
      o->inScene_ = parent->inScene_;
      for (GameObject* c : o->children()) stack.push_back(c);
    }
    ref.refreshActive();
  } else {
    addRoot(std::move(root));
  }
  return ref;
}

GameObject& Runtime::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                 GameObject* parent) {
  // The copy is already in place when this returns, so callbacks run on the way come before the
  // position and rotation are set.
  GameObject& copy = instantiate(original, parent);
  copy.transform().setPosition(position);
  copy.transform().setRotation(rotation);
  return copy;
}

void Runtime::destroy(GameObject& obj, double delay) {
  if (obj.destroyed_) return;
  // Both queues hold references, not pointers, so a target that is gone by its turn is skipped.
  // With scaled time at 10, a delay of 2 is due at 12; nextOrder() settles ties in order of
  // request.
  if (delay <= 0)
    destroyQueue_.push_back(refTo(obj));
  else
    delayedDestroys_.push({scheduler_.scaledNow() + delay, nextOrder(), refTo(obj)});
}

void Runtime::destroy(Component& component) {
  if (!component.state().destroyed) componentDestroyQueue_.push_back(refTo(component));
}

// The returned pointer is the ownership: dropping it frees the object. An object in no list gives
// nullptr and stays with its holder.
ObjectPtr Runtime::detach(GameObject& obj) {
  ObjectPtr taken;
  if (obj.slot_ != GameObject::kNoSlot) taken = (obj.parent_ ? obj.parent_->childList() : roots_).remove(obj);
  if (obj.alsoRoot_ && !obj.parent_) dropExtraRoot(obj);
  obj.parent_ = nullptr;
  return taken;
}

void Runtime::dropExtraRoot(GameObject& obj) {
  roots_.removeUnslotted(obj);
  obj.alsoRoot_ = false;
}

void Runtime::destroyNow(Component& c) {
  if (c.state().destroyed) return;
  // Deactivation comes first, while the component still counts as enabled and its object as
  // active. An inactive one skips it.
  if (c.state().enabled && c.state().object && c.state().object->activeInHierarchy()) c.state().object->deactivateComponent(c);
  scheduler_.stopAll(c);
  // A component that was never created gets no onDestroy. An exception from it is logged and the
  // teardown goes on.
  if (c.state().created) guard(c, "onDestroy", [&] { c.onDestroy(); });
  scheduler_.stopAll(c);  // onDestroy may have started one
  // The start queue and the update lists hold plain pointers, so the component must leave them
  // before it can be freed.
  unqueueStart(c);
  unlistComponent(c);
  c.state().destroyed = true;
}

void Runtime::destroyNow(GameObject& obj) {
  if (obj.destroyed_) return;
  obj.activeSelf_ = false;
  obj.refreshActive();  // onDisable below, routines stopped
  // Snapshots are walked because each destroyNow() takes a child out of the list, and callbacks
  // may change either list.
  for (GameObject* child : obj.children().snapshot()) destroyNow(*child);
  for (Component* c : obj.components_.snapshot()) destroyNow(*c);
  // A child its components' onDestroy moved here goes too.
  while (!obj.children().empty()) destroyNow(**obj.children().begin());
  obj.destroyed_ = true;
  // Held to the end of the function because the lines below still use `obj`.
  const ObjectPtr owned = detach(obj);  // freed on return
  // detach() drops the extra root entry only for an object without a parent. One that sat under a
  // parent still has it here, and it would be left dangling in roots_.
  if (obj.alsoRoot_) dropExtraRoot(obj);
  obj.components_.clear();
  obj.clearChildren();
}

void Runtime::destroyRoots(bool keepSurvivors) {
  // Destroying one root may free another listed twice (see addRoot): walk references.
  std::vector<Ref<GameObject>> roots;
  for (GameObject* root : roots_)
    if (!keepSurvivors || !root->survivesSceneChange()) roots.push_back(refTo(*root));
  for (const Ref<GameObject>& root : roots)
    if (GameObject* o = root.get()) destroyNow(*o);
}

GameObject* findAmong(const ObjectList& objects, std::string_view segment);

GameObject* Runtime::findByPath(std::string_view path) const {
  // For "/A/B/C" the leading slash goes, "A" is looked up among the roots and "B/C" is left to
  // that root's find(). For "/A" there is no second slash, so the root is the answer.
  if (path.empty() || path[0] != '/') return nullptr;
  path.remove_prefix(1);
  const size_t slash = path.find('/');
  GameObject* root = findAmong(roots_, path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->find(path.substr(slash + 1));
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.compareTag(tag)) found = &o;
    // Returning true ends the walk at the first match.
    return found != nullptr;
  });
  return found;
}

std::vector<GameObject*> Runtime::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  forEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.compareTag(tag)) out.push_back(&o);
    return false;
  });
  return out;
}

// ---- scenes ----

void Runtime::loadScene(std::string name) { requestedScene_ = std::move(name); }

void Runtime::loadScene(int buildIndex) {
  const auto& scenes = content().buildList();
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= scenes.size()) {
    log_.error("scene index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  loadScene(scenes[static_cast<size_t>(buildIndex)]);
}

int Runtime::sceneIndex() const {
  if (!content_) return -1;
  const auto& scenes = content_->buildList();
  auto it = std::find(scenes.begin(), scenes.end(), sceneName_);
  // A scene loaded by name need not be in the build list; it has index -1, as has any scene
  // without content.
  return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

void Runtime::loadSceneNow(const std::string& name) {
  // Build the new scene completely before touching the old one: a refused file changes nothing.
  std::vector<ObjectPtr> built = SceneLoader(*this).build(name);
  destroyRoots(true);
  if (database_) database_->settle();  // between scenes: off any frame the player sees
  // Set before the roots are added, so their creation callbacks already see the new scene's name.
  sceneName_ = name;
  log_.info("scene '" + name + "' loaded");
  for (auto& root : built) addRoot(std::move(root));
}

void Runtime::loadRequested() {
  if (!requestedScene_) return;
  // The request is cleared before loading, so a scene asked for by a creation callback is kept for
  // the next frame, and a failed load is not tried again.
  const std::string name = std::exchange(requestedScene_, std::nullopt).value();
  try {
    loadSceneNow(name);
  } catch (const std::exception& e) {
    log_.error("scene '" + name + "' could not be loaded: " + e.what());
  }
}

// ---- frames ----

void Runtime::queueStart(Component& c) {
  // startSlot is the component's index in startQueue_, with UINT32_MAX for "not queued". It
  // prevents double entries and lets unqueueStart() work without a search.
  if (c.state().startSlot != UINT32_MAX) return;
  c.state().startSlot = static_cast<uint32_t>(startQueue_.size());
  startQueue_.push_back(&c);
}

void Runtime::unqueueStart(Component& c) {
  // The queue is put in order when it runs, so the last entry may fill the gap.
  if (c.state().startSlot == UINT32_MAX) return;
  Component* last = startQueue_.back();
  // With A, B, C queued, removing A moves C to slot 0. When `c` is itself the last entry, this
  // assigns it to itself, which is why its slot is reset only at the end.
  startQueue_[c.state().startSlot] = last;
  last->state().startSlot = c.state().startSlot;
  startQueue_.pop_back();
  c.state().startSlot = UINT32_MAX;
}

void Runtime::listComponent(Component& c) {
  const bool resting = !c.state().updating;
  const FrameCalls& calls = *c.state().kind->calls;
  // The `listed` bit keeps a component from being added twice when it is listed again. A type
  // without the call is never listed.
  if (calls.update && !(c.state().listed & Component::kUpdate)) {
    c.state().listed |= Component::kUpdate;
    updates_.add(&c, calls.update, resting);
  }
  if (calls.fixedUpdate && !(c.state().listed & Component::kFixedUpdate)) {
    c.state().listed |= Component::kFixedUpdate;
    fixedUpdates_.add(&c, calls.fixedUpdate, resting);
  }
}

void Runtime::restComponent(Component& c, bool resting) {
  if (c.state().listed & Component::kUpdate) updates_.setResting(&c, resting);
  if (c.state().listed & Component::kFixedUpdate) fixedUpdates_.setResting(&c, resting);
}

void Runtime::unlistComponent(Component& c) {
  if (c.state().listed & Component::kUpdate) updates_.remove(&c);
  if (c.state().listed & Component::kFixedUpdate) fixedUpdates_.remove(&c);
  c.state().listed = 0;
}

namespace {
// Walks what `queue` holds while calls made during the walk queue more, then gives its buffer
// back when they queued nothing, so that a steady run of frames allocates no queues. A buffer
// grown by a burst (a scene's thousands of first frames) is let go instead of being kept for
// the rest of the scene.
template <class T, class F>
void drain(std::vector<T>& queue, F&& walk) {
  constexpr size_t kKeptCapacity = 1024;
  std::vector<T> taken;
  taken.swap(queue);
  walk(taken);
  taken.clear();
  // clear() keeps the capacity, so the swap hands the old buffer back for reuse. If the walk
  // queued more, `queue` has a buffer with entries in it and must be left alone.
  if (queue.empty() && taken.capacity() <= kKeptCapacity) queue.swap(taken);
}
}  // namespace

void Runtime::startDue() {
  // Repeats until nothing is queued, so components queued by an onStart get their own first call
  // in the same frame.
  while (!startQueue_.empty()) {
    drain(startQueue_, [this](std::vector<Component*>& due) {
      std::sort(due.begin(), due.end(), [](Component* a, Component* b) { return a->state().order < b->state().order; });
      // Every slot is reset before the first call: the entries now live in `due`, and an
      // unqueueStart() from a callback would otherwise use an old index into the new startQueue_.
      for (Component* c : due) c->state().startSlot = UINT32_MAX;
      for (Component* c : due) {
        // A component disabled or destroyed by an earlier first-frame call waits for its turn.
        if (c->state().started || c->state().destroyed || !c->isActiveAndEnabled()) continue;
        c->state().started = true;
        guard(*c, "onStart", [&] { c->onStart(); });
        // onStart may have disabled or destroyed its own component, so this is checked again
        // before per-frame calls begin.
        if (!c->state().destroyed && c->isActiveAndEnabled()) listComponent(*c);
      }
    });
  }
}

void Runtime::fixedSteps() {
  // Time left over carries to the next frame. If the step were 0.02, a frame of 0.05 would run two
  // steps and keep 0.01. The 1e-9 keeps rounding from putting off a step that is due.
  time_.fixedAccumulator_ += time_.delta_;
  while (time_.fixedAccumulator_ + 1e-9 >= Time::kFixedStep) {
    time_.fixedAccumulator_ -= Time::kFixedStep;
    // During a step components are told the fixed step as their delta; the frame's own delta is
    // put back after each one.
    time_.reported_ = Time::kFixedStep;
    fixedUpdates_.callAll();
    if (physicsStep_) physicsStep_(Time::kFixedStep);
    time_.reported_ = time_.delta_;
  }
}

void Runtime::destroyDue() {
  // time_ still holds the frame's start, so the delta is added to compare with its end: from 1.0
  // with a delta of 0.5, a target due at 1.4 goes now.
  while (!delayedDestroys_.empty() && delayedDestroys_.top().due <= time_.time_ + time_.delta_ + 1e-9) {
    if (GameObject* o = delayedDestroys_.top().target.get()) destroyQueue_.push_back(refTo(o));
    delayedDestroys_.pop();
  }
  // Callbacks may ask for more destruction while a queue is drained, so both are emptied until
  // neither refills.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    drain(destroyQueue_, [this](const std::vector<Ref<GameObject>>& objects) {
      for (const auto& o : objects)
        if (GameObject* obj = o.get()) destroyNow(*obj);
    });
    drain(componentDestroyQueue_, [this](const std::vector<Ref<Component>>& components) {
      for (const auto& c : components)
        if (Component* comp = c.get()) {
          destroyNow(*comp);
          // destroyNow() marks the component and unlists it but leaves it in its object, so it is
          // taken out here. When a whole object goes, clearing components_ does this instead.
          if (GameObject* owner = comp->state().object) owner->components_.erase(comp);
        }
    });
  }
}

void Runtime::runPosted() {
  // Calls posted by these wait for the next frame.
  drain(posted_, [this](std::vector<std::function<void()>>& calls) {
    for (auto& call : calls) {
      // Caught call by call, so one failure does not lose the rest of the batch.
      try {
        call();
      } catch (const std::exception& e) {
        reportError(nullptr, "posted call", e);
      }
    }
  });
}

void Runtime::step() {
  time_.inFrame_ = true;
  // Scale 0.5 turns a real 0.02 into 0.01. At 0 scaled time stands still while real time goes on.
  time_.delta_ = time_.realDelta_ * time_.scale_;
  time_.reported_ = time_.delta_;
  // The scheduler gets the start and end of the frame on both clocks, before any phase can start
  // or resume a routine.
  scheduler_.beginFrame(time_.time_, time_.time_ + time_.delta_, time_.realtime_,
                        time_.realtime_ + time_.realDelta_);
  device_.beginFrame();

  fixedSteps();
  startDue();
  updates_.callAll();
  scheduler_.runDue();
  runPosted();
  destroyDue();
  loadRequested();
  // A scene that writes without end settles between two frames, never inside a write.
  if (database_ && database_->logIsLong()) database_->settle();

  // Advanced only after all phases, so time_ means the frame's start throughout, as destroyDue()
  // relies on.
  time_.time_ += time_.delta_;
  time_.realtime_ += time_.realDelta_;
  clock_.advance(time_.realDelta_);
  ++time_.frames_;
  scheduler_.endFrame();
  time_.inFrame_ = false;
  // Thrown last, when the clocks and the scheduler have finished the frame, so the runtime is left
  // between two frames.
  if (const int signal = stopSignal()) throw StopRequested{signal};
}

void Runtime::runFrames(int frames) {
  for (int i = 0; i < frames; ++i) step();
}

}  // namespace sniper::engine
