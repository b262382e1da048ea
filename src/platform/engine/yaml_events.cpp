#include "platform/engine/yaml_events.h"

#include <yaml.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sniper::engine {

namespace {

namespace detail = YAML::detail;

// What yaml-cpp's reader reads as null: an untagged plain scalar spelled so, or nothing at all.
bool isNullScalar(const yaml_event_t& e) {
  if (!e.data.scalar.plain_implicit || e.data.scalar.style != YAML_PLAIN_SCALAR_STYLE) return false;
  const std::string_view v(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
  return v.empty() || v == "~" || v == "null" || v == "Null" || v == "NULL";
}

YAML::Mark markOf(const yaml_mark_t& m) {
  YAML::Mark mark;
  mark.pos = static_cast<int>(m.index);
  mark.line = static_cast<int>(m.line);
  mark.column = static_cast<int>(m.column);
  return mark;
}

// An explicit tag as written (resolved), else yaml-cpp's "!" for a quoted scalar and "?" for
// everything else.
std::string tagOf(const yaml_char_t* tag, bool quoted) {
  if (tag) return reinterpret_cast<const char*>(tag);
  return quoted ? "!" : "?";
}

// Builds the tree as events arrive: each finished node goes into the collection below it.
class TreeBuilder {
 public:
  TreeBuilder() : memory_(new detail::memory_holder) {}

  void add(const yaml_event_t& e) {
    // yaml-cpp marks a value left empty where the next thing in the text starts.
    if (emptyValue_) std::exchange(emptyValue_, nullptr)->set_mark(markOf(e.start_mark));
    switch (e.type) {
      case YAML_SCALAR_EVENT: {
        detail::node& n = make(e.start_mark, e.data.scalar.anchor);
        if (isNullScalar(e)) {
          n.set_null();
          if (e.data.scalar.length == 0) emptyValue_ = &n;
        } else {
          n.set_scalar(std::string(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length));
          n.set_tag(tagOf(e.data.scalar.tag, e.data.scalar.style != YAML_PLAIN_SCALAR_STYLE));
        }
        finish(n);
        break;
      }
      case YAML_SEQUENCE_START_EVENT:
        open(make(e.start_mark, e.data.sequence_start.anchor), YAML::NodeType::Sequence,
             e.data.sequence_start.tag, e.data.sequence_start.style == YAML_FLOW_SEQUENCE_STYLE);
        break;
      case YAML_MAPPING_START_EVENT:
        open(make(e.start_mark, e.data.mapping_start.anchor), YAML::NodeType::Map, e.data.mapping_start.tag,
             e.data.mapping_start.style == YAML_FLOW_MAPPING_STYLE);
        break;
      case YAML_SEQUENCE_END_EVENT:
      case YAML_MAPPING_END_EVENT: {
        detail::node& n = *open_.back().node;
        open_.pop_back();
        finish(n);
        break;
      }
      case YAML_ALIAS_EVENT: {
        const auto it = anchors_.find(reinterpret_cast<const char*>(e.data.alias.anchor));
        if (it == anchors_.end()) throw std::runtime_error("unknown alias");
        finish(*it->second);
        break;
      }
      default:
        break;
    }
  }

  bool done() const { return root_ != nullptr; }

  // The finished tree as a yaml-cpp node. The node type offers no public way to wrap a tree
  // built outside its own reader, but its iterators do: the root goes into a one-entry list,
  // read back through an iterator.
  YAML::Node result() {
    detail::node& list = memory_->create_node();
    list.set_type(YAML::NodeType::Sequence);
    list.push_back(*root_, memory_);
    const YAML::const_iterator first(list.begin(), memory_);
    return YAML::Node(*first);
  }

 private:
  struct Open {
    detail::node* node;
    detail::node* key;  // a map's key waiting for its value
  };

  detail::node& make(const yaml_mark_t& mark, const yaml_char_t* anchor) {
    detail::node& n = memory_->create_node();
    n.set_mark(markOf(mark));
    if (anchor) anchors_[reinterpret_cast<const char*>(anchor)] = &n;
    return n;
  }

  void open(detail::node& n, YAML::NodeType::value type, const yaml_char_t* tag, bool flow) {
    n.set_type(type);
    n.set_tag(tagOf(tag, false));
    n.set_style(flow ? YAML::EmitterStyle::Flow : YAML::EmitterStyle::Block);
    open_.push_back({&n, nullptr});
  }

  // `n` is complete: it is the root, an entry of the list below it, or a key or a value.
  void finish(detail::node& n) {
    if (open_.empty()) {
      root_ = &n;
      return;
    }
    Open& parent = open_.back();
    if (parent.node->type() == YAML::NodeType::Sequence) {
      parent.node->push_back(n, memory_);
    } else if (!parent.key) {
      parent.key = &n;
    } else {
      parent.node->insert(*parent.key, n, memory_);
      parent.key = nullptr;
    }
  }

  detail::shared_memory_holder memory_;
  std::vector<Open> open_;
  std::map<std::string, detail::node*, std::less<>> anchors_;
  detail::node* root_ = nullptr;
  detail::node* emptyValue_ = nullptr;
};

}  // namespace

std::optional<YAML::Node> parseYamlEvents(std::string_view text) {
  yaml_parser_t parser;
  if (!yaml_parser_initialize(&parser)) return std::nullopt;
  yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  TreeBuilder tree;
  bool ok = true;
  try {
    // The first document only, as yaml-cpp's reader takes it.
    for (bool end = false; !end;) {
      yaml_event_t e;
      if (!yaml_parser_parse(&parser, &e)) {
        ok = false;
        break;
      }
      const struct Release {  // the event is freed even when the tree refuses it
        yaml_event_t& event;
        ~Release() { yaml_event_delete(&event); }
      } release{e};
      end = e.type == YAML_STREAM_END_EVENT || e.type == YAML_DOCUMENT_END_EVENT;
      tree.add(e);
    }
  } catch (const std::exception&) {
    ok = false;
  }
  yaml_parser_delete(&parser);
  if (!ok) return std::nullopt;
  return tree.done() ? tree.result() : YAML::Node();
}

}  // namespace sniper::engine
