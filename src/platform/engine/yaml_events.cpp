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

// Thrown where libyaml reads a text otherwise than yaml-cpp would; the text then goes to yaml-cpp.
struct ReadsDifferently {};

// The text around an event's marks. libyaml counts characters, not bytes; marks mostly move
// forward, so the byte offset is found by walking on from the last one asked.
class SourceText {
 public:
  explicit SourceText(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);  // libyaml does not count the mark
  }

  // The byte at character `index`, or '\0' past the end.
  char at(size_t index) {
    if (index < chars_) chars_ = bytes_ = 0;
    while (chars_ < index && bytes_ < text_.size()) {
      ++bytes_;
      while (bytes_ < text_.size() && (static_cast<unsigned char>(text_[bytes_]) & 0xC0) == 0x80) ++bytes_;
      ++chars_;
    }
    return bytes_ < text_.size() ? text_[bytes_] : '\0';
  }

 private:
  std::string_view text_;
  size_t chars_ = 0, bytes_ = 0;
};

// Where an anchor or alias name may end for yaml-cpp: libyaml ends names at the first character
// that is not a letter, digit, '_' or '-', so "&an:chor value" would anchor "an" to ":chor value".
bool endsName(char c) {
  return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == '[' || c == ']' ||
         c == '{' || c == '}';
}

// Builds the tree as events arrive: each finished node goes into the collection below it.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string_view text) : memory_(new detail::memory_holder), text_(text) {}

  void add(const yaml_event_t& e) {
    const bool startsNode = e.type == YAML_SCALAR_EVENT || e.type == YAML_SEQUENCE_START_EVENT ||
                            e.type == YAML_MAPPING_START_EVENT || e.type == YAML_ALIAS_EVENT;
    if (startsNode && !open_.empty() && open_.back().flow) checkFlowEntry(e.start_mark);
    switch (e.type) {
      case YAML_SCALAR_EVENT: {
        detail::node& n = make(e.start_mark, e.data.scalar.anchor);
        if (isNullScalar(e)) {
          n.set_null();
        } else {
          n.set_scalar(std::string(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length));
          n.set_tag(tagOf(e.data.scalar.tag, e.data.scalar.style != YAML_PLAIN_SCALAR_STYLE));
        }
        finish(n);
        break;
      }
      case YAML_SEQUENCE_START_EVENT:
        open(make(e.start_mark, e.data.sequence_start.anchor), YAML::NodeType::Sequence, e.data.sequence_start.tag,
             e.data.sequence_start.style == YAML_FLOW_SEQUENCE_STYLE, e.start_mark);
        break;
      case YAML_MAPPING_START_EVENT:
        open(make(e.start_mark, e.data.mapping_start.anchor), YAML::NodeType::Map, e.data.mapping_start.tag,
             e.data.mapping_start.style == YAML_FLOW_MAPPING_STYLE, e.start_mark);
        break;
      case YAML_SEQUENCE_END_EVENT:
      case YAML_MAPPING_END_EVENT: {
        detail::node& n = *open_.back().node;
        open_.pop_back();
        finish(n);
        break;
      }
      case YAML_ALIAS_EVENT: {
        const char* name = reinterpret_cast<const char*>(e.data.alias.anchor);
        checkNameEnds(e.start_mark, std::string_view(name).size());
        const auto it = anchors_.find(name);
        if (it == anchors_.end()) throw std::runtime_error("unknown alias");
        finish(*it->second);
        break;
      }
      default:
        break;
    }
  }

  // The first document, or a null document marked at the first line when the text has none.
  YAML::Node result() {
    if (!root_) {
      root_ = &memory_->create_node();
      root_->set_null();
      root_->set_mark(markOf(yaml_mark_t{0, 0, 0}));
    }
    // The node type offers no public way to wrap a tree built outside its own reader, but its
    // iterators do: the root goes into a one-entry list, read back through an iterator.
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
    bool flow;
  };

  detail::node& make(const yaml_mark_t& mark, const yaml_char_t* anchor) {
    if (anchor) checkAnchor(mark, reinterpret_cast<const char*>(anchor));
    detail::node& n = memory_->create_node();
    n.set_mark(markOf(mark));
    if (anchor) anchors_[reinterpret_cast<const char*>(anchor)] = &n;
    return n;
  }

  void open(detail::node& n, YAML::NodeType::value type, const yaml_char_t* tag, bool flow, const yaml_mark_t& at) {
    if (open_.size() >= kMaxYamlDepth)
      throw YAML::ParserException(markOf(at), "values nest deeper than " + std::to_string(kMaxYamlDepth) + " levels");
    n.set_type(type);
    n.set_tag(tagOf(tag, false));
    n.set_style(flow ? YAML::EmitterStyle::Flow : YAML::EmitterStyle::Block);
    open_.push_back({&n, nullptr, flow || (!open_.empty() && open_.back().flow)});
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

  // Inside brackets libyaml takes any '?' for a key indicator, so "[?x]" would be a map; for
  // yaml-cpp a '?' there must stand apart.
  void checkFlowEntry(const yaml_mark_t& start) {
    if (start.index > 0 && text_.at(start.index - 1) == '?') throw ReadsDifferently{};
  }

  // The anchor of a node starting at `start` ("&name", perhaps after its tag).
  void checkAnchor(const yaml_mark_t& start, std::string_view name) {
    size_t i = start.index;
    for (size_t skipped = 0; text_.at(i) != '&'; ++i, ++skipped)
      if (text_.at(i) == '\0' || skipped > 1024) throw ReadsDifferently{};
    checkNameEnds(yaml_mark_t{i, start.line, start.column}, name.size());
  }

  // The name after the '&' or '*' at `indicator` ends where yaml-cpp would end it too.
  void checkNameEnds(const yaml_mark_t& indicator, size_t length) {
    if (!endsName(text_.at(indicator.index + 1 + length))) throw ReadsDifferently{};
  }

  detail::shared_memory_holder memory_;
  SourceText text_;
  std::vector<Open> open_;
  std::map<std::string, detail::node*, std::less<>> anchors_;
  detail::node* root_ = nullptr;
};

struct Parser {
  yaml_parser_t parser;
  bool ready;
  explicit Parser(std::string_view text) : ready(yaml_parser_initialize(&parser) != 0) {
    if (ready)
      yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }
  ~Parser() {
    if (ready) yaml_parser_delete(&parser);
  }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
};

struct Event {
  yaml_event_t e;
  ~Event() { yaml_event_delete(&e); }
};

}  // namespace

std::optional<YAML::Node> parseYamlEvents(std::string_view text) {
  Parser p(text);
  if (!p.ready) return std::nullopt;
  TreeBuilder tree(text);
  size_t depth = 0;  // of the documents after the first, which are read but not kept
  try {
    for (int documents = 0;;) {
      Event event;
      if (!yaml_parser_parse(&p.parser, &event.e)) return std::nullopt;
      const yaml_event_t& e = event.e;
      if (e.type == YAML_STREAM_END_EVENT) break;
      if (e.type == YAML_DOCUMENT_END_EVENT) ++documents;
      if (documents == 0) {
        tree.add(e);
      } else if (e.type == YAML_SEQUENCE_START_EVENT || e.type == YAML_MAPPING_START_EVENT) {
        if (++depth > kMaxYamlDepth)
          throw YAML::ParserException(markOf(e.start_mark),
                                      "values nest deeper than " + std::to_string(kMaxYamlDepth) + " levels");
      } else if (e.type == YAML_SEQUENCE_END_EVENT || e.type == YAML_MAPPING_END_EVENT) {
        --depth;
      }
    }
  } catch (const ReadsDifferently&) {
    return std::nullopt;
  } catch (const YAML::ParserException&) {
    throw;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return tree.result();
}

}  // namespace sniper::engine
