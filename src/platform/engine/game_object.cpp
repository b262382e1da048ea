/*
 * Keeps a tree of scene objects and turns changes in it into component callbacks. A list owns its
 * objects through raw pointers, and an object moves between lists as an ObjectPtr, so reparenting
 * takes it out of one list and hands it to the next. Setting the active flag, reparenting and a
 * parent's own change all end in refreshActive, which works out the effective state, runs
 * component callbacks and then descends to the children. Callbacks may change the tree again, so
 * the code rereads state after them. Path lookup and path building count same-named siblings the
 * same way.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"

namespace sniper::engine {

// ---- ObjectList ----

GameObject& ObjectList::at(size_t index) const {
  if (index >= size()) throw std::out_of_range("no child at index " + std::to_string(index));
  if (holes_ == 0) return *slots_[index];
  // With holes the index no longer matches the slot, so live entries are counted off: in {A, hole,
  // B}, at(1) passes A and returns B.
  for (const auto& o : *this)
    if (index-- == 0) return *o;
  throw std::out_of_range("no child at index");  // not reached: size() counted it
}

void ObjectList::add(ObjectPtr obj) {
  obj->slot_ = static_cast<uint32_t>(slots_.size());
  slots_.push_back(obj.release());
}

ObjectPtr ObjectList::remove(GameObject& obj) {
  // The slot is used as an index without a check, so an object that is not in this list would
  // write to the wrong entry or outside the array.
  slots_[obj.slot_] = nullptr;
  obj.slot_ = GameObject::kNoSlot;
  ++holes_;
  // With 4 slots, two removals leave the holes (2 * 2 is not above 4) and the third closes them,
  // so the cost of compacting is spread over many removals.
  if (holes_ * 2 > slots_.size()) closeHoles();
  return ObjectPtr(&obj);
}

void ObjectList::addUnslotted(GameObject* obj) { slots_.push_back(obj); }

void ObjectList::removeUnslotted(GameObject& obj) {
  // The object's slot does not point here, so the whole list is searched, which also takes out
  // repeated entries.
  for (auto& o : slots_)
    if (o == &obj) {
      o = nullptr;
      ++holes_;
    }
  if (holes_ * 2 > slots_.size()) closeHoles();
}

void ObjectList::clear() {
  // Writes to the objects, so they must still be alive when the list is cleared.
  for (const auto& o : slots_)
    if (o) o->slot_ = GameObject::kNoSlot;
  slots_.clear();
  holes_ = 0;
}

void ObjectList::closeHoles() {
  std::erase(slots_, nullptr);
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i]->slot_ = static_cast<uint32_t>(i);
  holes_ = 0;
}

// ---- GameObject ----

struct GameObject::Extras {
  ObjectList children;
  SharedText tag = untagged();
  Anchor* anchor = nullptr;

  Extras() = default;
  Extras(const Extras&) = delete;
  Extras& operator=(const Extras&) = delete;
  ~Extras() {
    // The anchor is told, not deleted. Copying is disabled above because two blocks would report
    // the same anchor.
    if (anchor) anchor->targetGone();
  }

  static const SharedText& untagged() {
    static const SharedText text("Untagged");
    return text;
  }
};

GameObject::GameObject(Runtime& runtime, std::string_view name) : runtime_(runtime), name_(name) {}

GameObject::~GameObject() {
  // Runs while extras_ still exists, so children are freed before this object's components and
  // before its anchor is told. Children that are freed elsewhere must be dropped with
  // clearChildren first, or they would be deleted twice.
  for (GameObject* child : children()) delete child;
}

GameObject::Extras& GameObject::extras() const {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

Anchor& GameObject::refAnchor() const {
  Extras& e = extras();
  if (!e.anchor) e.anchor = new Anchor;
  return *e.anchor;
}

const std::string& GameObject::tag() const { return (extras_ ? extras_->tag : Extras::untagged()).str(); }

void GameObject::setTag(std::string_view tag) {
  // Giving the default tag to an object without extras allocates nothing; once extras exist the
  // tag is written even if it is the default, to replace an earlier one.
  if (extras_ || tag != Extras::untagged().str()) extras().tag = SharedText(tag);
}

void GameObject::setLayer(int layer) {
  // Checked before the narrowing cast, which would turn 256 into layer 0.
  if (layer < 0 || layer > 31) throw std::out_of_range("layer " + std::to_string(layer) + " is not 0 to 31");
  layer_ = static_cast<uint8_t>(layer);
}

const ObjectList& GameObject::children() const {
  static const ObjectList none;
  return extras_ ? extras_->children : none;
}

ObjectList& GameObject::childList() { return extras().children; }

void GameObject::adoptChild(ObjectPtr child) {
  // Sets only the link and the ownership; the caller brings inScene_ and the active state up to
  // date, as setParent does.
  child->parent_ = this;
  childList().add(std::move(child));
}

void GameObject::clearChildren() {
  if (extras_) extras_->children.clear();
}

void GameObject::copySettings(const GameObject& original) {
  if (original.extras_) extras().tag = original.extras_->tag;
  layer_ = original.layer_;
  // Written directly, without refreshActive, so copying settings runs no activation callbacks.
  activeSelf_ = original.activeSelf_;
  survives_ = original.survives_;
  setLocalPosition(original.localPosition());
  setLocalRotation(original.localRotation());
  setLocalScale(original.localScale());
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

void GameObject::refreshActive() {
  // Reads the parent's stored state instead of walking up the ancestors, so a parent must be
  // updated before its children. Under an inactive parent, setActive changes just the object's own
  // flag and this returns below.
  const bool now = inScene_ && !destroyed_ && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Callbacks may add components or children, or flip this object back (a panel hiding itself
  // when created): walk copies, and stop once a callback has changed the state, since the
  // nested refresh has done the rest.
  const auto components = components_.snapshot();
  for (const auto& c : components) {
    if (activeInHierarchy_ != now) return;
    if (c->state().destroyed || c->state().object != this) continue;
    if (now) {
      // onCreate runs once, at the first activation, even for a disabled component; onEnable waits
      // until it is enabled.
      if (!c->state().created) {
        c->state().created = true;
        runtime_.guard(*c, "onCreate", [&] { c->onCreate(); });
      }
      if (c->state().enabled && activeInHierarchy_) activateComponent(*c);
    } else {
      if (c->state().enabled) deactivateComponent(*c);
      // Routines stop even for disabled components. The state is checked again because onDisable
      // may have reactivated the object, and routines started by that must keep running.
      if (activeInHierarchy_ == now) runtime_.scheduler().stopAll(*c);
    }
  }
  const auto kids = children().snapshot();
  for (const auto& child : kids) {
    if (activeInHierarchy_ != now) return;
    if (child->parent_ == this) child->refreshActive();
  }
}

void GameObject::activateComponent(Component& c) {
  if (c.state().activated) return;
  // Set before the callback so that a nested call does not run onEnable twice; deactivateComponent
  // uses the same flag to pair onDisable with it.
  c.state().activated = true;
  runtime_.guard(c, "onEnable", [&] { c.onEnable(); });
  // onEnable may have destroyed or disabled the component or switched the object off, and then it
  // must not be queued or listed.
  if (c.state().destroyed || !c.state().enabled || !activeInHierarchy_) return;
  if (c.state().started)
    runtime_.listComponent(c);
  else
    runtime_.queueStart(c);
}

void GameObject::deactivateComponent(Component& c) {
  runtime_.unqueueStart(c);
  runtime_.unlistComponent(c);
  if (!c.state().activated) return;
  c.state().activated = false;
  runtime_.guard(c, "onDisable", [&] { c.onDisable(); });
}

Component& GameObject::addComponent(std::unique_ptr<Component> component, const TypeInfo* type,
                                    const FrameCalls& calls) {
  const Component& c = *component;
  const TypeInfo* registered = type ? type : registeredType(typeid(c));
  // The loops call a component as exactly their type: one of another type is called through its
  // vtable instead.
  const FrameCalls& made = *calls.type == typeid(c) ? calls : calls.throughVtable();
  // The registered kind is reused only if it holds this very FrameCalls object (addresses are
  // compared); otherwise a kind is looked up for the pair.
  const bool usual = registered && registered->kind && registered->kind->calls == &made;
  return attach(std::move(component), usual ? *registered->kind : componentKind(registered, made));
}

const TypeInfo* GameObject::registeredType(const std::type_info& type) {
  return Registry::global().find(std::type_index(type));
}

Component& GameObject::attach(std::unique_ptr<Component> component, const ComponentKind& kind) {
  Component& c = *component;
  // The state is filled in before any callback, since onCreate may already use the object and
  // runtime. On an inactive object the callbacks wait for refreshActive.
  c.state().object = this;
  c.runtime_ = &runtime_;
  c.state().kind = &kind;
  c.state().order = runtime_.nextOrder();
  components_.push_back(std::move(component));
  if (activeInHierarchy_) {
    c.state().created = true;
    runtime_.guard(c, "onCreate", [&] { c.onCreate(); });
    if (c.state().enabled && activeInHierarchy_ && !c.state().destroyed) activateComponent(c);
  }
  return c;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  // Moving an object under itself or a descendant would make a cycle, and the walks up parent_
  // would not end.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
  // Read before detaching, while the old parent still determines the world values.
  const Vec3 worldPos = transform().position();
  const Quat worldRot = transform().rotation();
  const Vec3 worldScale = transform().lossyScale();
  ObjectPtr self = runtime_.detach(*this);
  // In no list yet: a scene root moved by an earlier root's callback, which addRoot then
  // leaves in its new place.
  if (!self) self.reset(this);
  parent_ = parent;
  if (parent) {
    parent->adoptChild(std::move(self));
    inScene_ = parent->inScene_;
  } else {
    runtime_.roots_.add(std::move(self));
    inScene_ = true;
  }
  if (keepWorld) {
    transform().setPosition(worldPos);
    transform().setRotation(worldRot);
    const Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3(1);
    // Per axis, world scale 6 under parent scale -2 gives 6 / 2 * -1 = -3, and -3 * -2 is 6 again.
    // A parent scale of 0 gives 0 instead of a division by zero.
    transform().setLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale));
  }
  // Comes last so that callbacks see the new parent and the final transform.
  refreshActive();
}

std::pair<std::string_view, size_t> splitPathSegment(std::string_view segment) {
  // "Crate[2]" gives {"Crate", 2}. "Crate", "Crate[]" and "Crate[x]" come back whole with index 0,
  // so brackets without a plain number stay part of the name.
  if (segment.size() < 3 || segment.back() != ']') return {segment, 0};
  const size_t open = segment.rfind('[');
  if (open == std::string_view::npos) return {segment, 0};
  size_t index = 0;
  const auto digits = segment.substr(open + 1, segment.size() - open - 2);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (ec != std::errc() || end != digits.data() + digits.size()) return {segment, 0};
  return {segment.substr(0, open), index};
}

GameObject* findAmong(const ObjectList& objects, std::string_view segment) {
  auto [name, index] = splitPathSegment(segment);
  for (const auto& o : objects) {
    if (o->destroyed() || o->name() != name) continue;
    if (index == 0) return o;
    --index;
  }
  return nullptr;
}

GameObject* GameObject::find(std::string_view relativePath) const {
  const GameObject* at = this;
  // An empty path returns this object, and a trailing slash is ignored. A leading slash makes an
  // empty first segment, which matches only a child with an empty name.
  while (!relativePath.empty()) {
    const size_t slash = relativePath.find('/');
    const std::string_view segment = relativePath.substr(0, slash);
    GameObject* next = findAmong(at->children(), segment);
    if (!next) return nullptr;
    at = next;
    relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
  std::string segment = name();
  const auto& siblings = parent_ ? parent_->children() : runtime_.roots_;
  size_t index = 0;
  for (const auto& s : siblings) {
    if (s == this) break;
    // Skips destroyed siblings as findAmong does, so the index leads back to this object: the
    // third live "Crate" under "/Room" becomes "/Room/Crate[2]", the first has no suffix.
    if (s->name_ == name_ && !s->destroyed_) ++index;
  }
  if (index > 0) segment += "[" + std::to_string(index) + "]";
  return (parent_ ? parent_->path() : std::string()) + "/" + segment;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
  // Starts at the parent, so an object is not its own child.
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

}  // namespace sniper::engine
