#include "platform/engine/yaml_events.h"

#include <yaml.h>

#include <map>
#include <unordered_map>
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

// Builds yaml-cpp trees from a document's events: each finished node goes into the collection
// below it. The trees of one builder share their memory.
class TreeBuilder {
 public:
  explicit TreeBuilder(const YamlDocument& doc) : memory_(new detail::memory_holder), doc_(doc) {}

  // The tree of the value whose events start at `first`.
  detail::node& build(uint32_t first) {
    const uint32_t end = doc_.event(first).next;
    const size_t outer = open_.size();  // an alias built on the way opens its own
    detail::node* root = nullptr;
    for (uint32_t i = first; i < end; ++i) {
      closeUntil(i, outer, root);
      const YamlDocument::Event& e = doc_.event(i);
      if (e.kind == YamlDocument::Kind::Sequence || e.kind == YamlDocument::Kind::Map) {
        detail::node& n = make(i, e);
        n.set_type(e.kind == YamlDocument::Kind::Map ? YAML::NodeType::Map : YAML::NodeType::Sequence);
        n.set_tag(e.tag ? doc_.tag(e.tag) : "?");
        n.set_style(e.flow ? YAML::EmitterStyle::Flow : YAML::EmitterStyle::Block);
        open_.push_back({&n, nullptr, e.next});
        continue;
      }
      detail::node* n = nullptr;
      if (e.kind == YamlDocument::Kind::Alias) {
        n = anchored(e.target);
      } else {
        n = &make(i, e);
        if (e.kind == YamlDocument::Kind::Null) {
          n->set_null();
        } else {
          n->set_scalar(e.scalar);
          n->set_tag(e.tag ? doc_.tag(e.tag) : e.quoted ? "!" : "?");
        }
      }
      finish(*n, outer, root);
    }
    closeUntil(end, outer, root);
    return *root;
  }

  // `n` as a YAML::Node. The node type offers no public way to wrap a tree built outside its
  // own reader, but its iterators do: the node goes into a one-entry list, read back through
  // an iterator.
  YAML::Node wrap(detail::node& n) {
    detail::node& list = memory_->create_node();
    list.set_type(YAML::NodeType::Sequence);
    list.push_back(n, memory_);
    const YAML::const_iterator first(list.begin(), memory_);
    return YAML::Node(*first);
  }

 private:
  struct Open {
    detail::node* node;
    detail::node* key;  // a map's key waiting for its value
    uint32_t closesAt;
  };

  detail::node& make(uint32_t index, const YamlDocument::Event& e) {
    detail::node& n = memory_->create_node();
    n.set_mark(e.mark);
    if (doc_.hasAliases()) built_[index] = &n;
    return n;
  }

  // The node of the anchored value at `index`, built now when it lies outside what is built.
  detail::node* anchored(uint32_t index) {
    if (const auto it = built_.find(index); it != built_.end()) return it->second;
    return &build(index);
  }

  // Finishes the lists and maps whose events end before `at`.
  void closeUntil(uint32_t at, size_t outer, detail::node*& root) {
    while (open_.size() > outer && open_.back().closesAt <= at) {
      detail::node& n = *open_.back().node;
      open_.pop_back();
      finish(n, outer, root);
    }
  }

  // `n` is complete: it is the root, an entry of the list below it, or a key or a value.
  void finish(detail::node& n, size_t outer, detail::node*& root) {
    if (open_.size() == outer) {
      root = &n;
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
  const YamlDocument& doc_;
  std::vector<Open> open_;
  std::unordered_map<uint32_t, detail::node*> built_;  // by event, when values stand for others
};

}  // namespace

// Records libyaml's events of the first document into a YamlDocument.
class YamlRecorder {
 public:
  YamlRecorder(std::string_view text, YamlDocument& doc) : text_(text), doc_(doc) {}

  void add(const yaml_event_t& e) {
    const bool startsNode = e.type == YAML_SCALAR_EVENT || e.type == YAML_SEQUENCE_START_EVENT ||
                            e.type == YAML_MAPPING_START_EVENT || e.type == YAML_ALIAS_EVENT;
    if (startsNode && !open_.empty() && open_.back().flow) checkFlowEntry(e.start_mark);
    switch (e.type) {
      case YAML_SCALAR_EVENT: {
        const uint32_t i = make(e.start_mark, e.data.scalar.anchor);
        YamlDocument::Event& ev = events()[i];
        if (!isNullScalar(e)) {
          ev.kind = YamlDocument::Kind::Scalar;
          ev.scalar.assign(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
          ev.quoted = e.data.scalar.style != YAML_PLAIN_SCALAR_STYLE;
          ev.tag = tagOf(e.data.scalar.tag);
        }
        finish();
        break;
      }
      case YAML_SEQUENCE_START_EVENT:
        open(make(e.start_mark, e.data.sequence_start.anchor), YamlDocument::Kind::Sequence,
             e.data.sequence_start.tag, e.data.sequence_start.style == YAML_FLOW_SEQUENCE_STYLE, e.start_mark);
        break;
      case YAML_MAPPING_START_EVENT:
        open(make(e.start_mark, e.data.mapping_start.anchor), YamlDocument::Kind::Map, e.data.mapping_start.tag,
             e.data.mapping_start.style == YAML_FLOW_MAPPING_STYLE, e.start_mark);
        break;
      case YAML_SEQUENCE_END_EVENT:
      case YAML_MAPPING_END_EVENT: {
        const uint32_t i = open_.back().index;
        open_.pop_back();
        events()[i].next = static_cast<uint32_t>(events().size());
        finish();
        break;
      }
      case YAML_ALIAS_EVENT: {
        const char* name = reinterpret_cast<const char*>(e.data.alias.anchor);
        checkNameEnds(e.start_mark, std::string_view(name).size());
        const auto it = anchors_.find(name);
        if (it == anchors_.end()) throw std::runtime_error("unknown alias");
        const uint32_t i = make(e.start_mark, nullptr);
        events()[i].kind = YamlDocument::Kind::Alias;
        events()[i].target = it->second;
        doc_.hasAliases_ = true;
        finish();
        break;
      }
      default:
        break;
    }
  }

  // The document, a null one marked at the first line when the text has none.
  void finishDocument() {
    if (events().empty()) make(yaml_mark_t{0, 0, 0}, nullptr);
  }

 private:
  struct Open {
    uint32_t index;
    bool flow;
    bool key;  // a map's next value is a key
  };

  std::vector<YamlDocument::Event>& events() { return doc_.events_; }

  uint32_t make(const yaml_mark_t& mark, const yaml_char_t* anchor) {
    if (anchor) checkAnchor(mark, reinterpret_cast<const char*>(anchor));
    const auto i = static_cast<uint32_t>(events().size());
    YamlDocument::Event& e = events().emplace_back();
    e.mark = markOf(mark);
    e.next = i + 1;
    if (anchor) anchors_[reinterpret_cast<const char*>(anchor)] = i;
    return i;
  }

  uint32_t tagOf(const yaml_char_t* tag) {
    if (!tag) return 0;
    doc_.tags_.emplace_back(reinterpret_cast<const char*>(tag));
    return static_cast<uint32_t>(doc_.tags_.size() - 1);
  }

  void open(uint32_t i, YamlDocument::Kind kind, const yaml_char_t* tag, bool flow, const yaml_mark_t& at) {
    if (open_.size() >= kMaxYamlDepth)
      throw YAML::ParserException(markOf(at), "values nest deeper than " + std::to_string(kMaxYamlDepth) + " levels");
    YamlDocument::Event& e = events()[i];
    e.kind = kind;
    e.tag = tagOf(tag);
    e.flow = flow;
    open_.push_back({i, flow || (!open_.empty() && open_.back().flow), true});
  }

  // A value is complete: an entry of the list below it, or a key or a value.
  void finish() {
    if (open_.empty()) return;
    Open& parent = open_.back();
    YamlDocument::Event& container = events()[parent.index];
    if (container.kind == YamlDocument::Kind::Sequence) {
      ++container.size;
    } else {
      if (!parent.key) ++container.size;
      parent.key = !parent.key;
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

  SourceText text_;
  YamlDocument& doc_;
  std::vector<Open> open_;
  std::map<std::string, uint32_t, std::less<>> anchors_;
};

namespace {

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

struct ParserEvent {
  yaml_event_t e;
  ~ParserEvent() { yaml_event_delete(&e); }
};

}  // namespace

std::optional<YamlDocument> YamlDocument::parse(std::string_view text) {
  Parser p(text);
  if (!p.ready) return std::nullopt;
  YamlDocument doc;
  YamlRecorder recorder(text, doc);
  size_t depth = 0;  // of the documents after the first, which are read but not kept
  try {
    for (int documents = 0;;) {
      ParserEvent event;
      if (!yaml_parser_parse(&p.parser, &event.e)) return std::nullopt;
      const yaml_event_t& e = event.e;
      if (e.type == YAML_STREAM_END_EVENT) break;
      if (e.type == YAML_DOCUMENT_END_EVENT) ++documents;
      if (documents == 0) {
        recorder.add(e);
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
  recorder.finishDocument();
  return doc;
}

namespace {

// Writes a yaml-cpp tree's values out as events, each alias as a copy of what it stands for.
class NodeWriter {
 public:
  NodeWriter(std::vector<YamlDocument::Event>& events, std::vector<std::string>& tags, size_t maxValues)
      : events_(events), tags_(tags), left_(maxValues) {}

  void write(const YAML::Node& n, size_t depth) {
    if (left_-- == 0) throw YAML::ParserException(n.Mark(), "the document holds too many values");
    if (depth > kMaxYamlDepth)
      throw YAML::ParserException(n.Mark(), "values nest deeper than " + std::to_string(kMaxYamlDepth) + " levels");
    const auto i = static_cast<uint32_t>(events_.size());
    events_.emplace_back().mark = n.Mark();
    switch (n.Type()) {
      case YAML::NodeType::Scalar:
        events_[i].kind = YamlDocument::Kind::Scalar;
        events_[i].scalar = n.Scalar();
        events_[i].quoted = n.Tag() == "!";
        events_[i].tag = tagOf(n.Tag());
        break;
      case YAML::NodeType::Sequence:
        open(i, YamlDocument::Kind::Sequence, n);
        for (const auto& entry : n) write(entry, depth + 1);
        break;
      case YAML::NodeType::Map:
        open(i, YamlDocument::Kind::Map, n);
        for (const auto& kv : n) {
          write(kv.first, depth + 1);
          write(kv.second, depth + 1);
        }
        break;
      default:
        break;  // null, or no value at all
    }
    events_[i].next = static_cast<uint32_t>(events_.size());
  }

 private:
  void open(uint32_t i, YamlDocument::Kind kind, const YAML::Node& n) {
    events_[i].kind = kind;
    events_[i].flow = n.Style() == YAML::EmitterStyle::Flow;
    events_[i].size = static_cast<uint32_t>(n.size());
    events_[i].tag = tagOf(n.Tag());
  }

  // yaml-cpp's "?" and "!" are no explicit tags.
  uint32_t tagOf(const std::string& tag) {
    if (tag.empty() || tag == "?" || tag == "!") return 0;
    tags_.push_back(tag);
    return static_cast<uint32_t>(tags_.size() - 1);
  }

  std::vector<YamlDocument::Event>& events_;
  std::vector<std::string>& tags_;
  size_t left_;
};

}  // namespace

YamlDocument YamlDocument::fromNode(const YAML::Node& root, size_t maxValues) {
  YamlDocument doc;
  NodeWriter(doc.events_, doc.tags_, maxValues).write(root, 0);
  return doc;
}

YamlValue::YamlValue(const YamlDocument* doc, uint32_t index) : doc_(doc), index_(index) {
  if (doc_ && doc_->event(index_).kind == YamlDocument::Kind::Alias) index_ = doc_->event(index_).target;
}

bool YamlValue::IsNull() const { return doc_ && doc_->event(index_).kind == YamlDocument::Kind::Null; }
bool YamlValue::IsScalar() const { return doc_ && doc_->event(index_).kind == YamlDocument::Kind::Scalar; }
bool YamlValue::IsSequence() const { return doc_ && doc_->event(index_).kind == YamlDocument::Kind::Sequence; }
bool YamlValue::IsMap() const { return doc_ && doc_->event(index_).kind == YamlDocument::Kind::Map; }

const std::string& YamlValue::Scalar() const {
  static const std::string none;
  return IsScalar() ? doc_->event(index_).scalar : none;
}

YAML::Mark YamlValue::Mark() const { return doc_ ? doc_->event(index_).mark : YAML::Mark::null_mark(); }

size_t YamlValue::size() const { return doc_ ? doc_->event(index_).size : 0; }

YamlValue YamlValue::operator[](size_t i) const {
  if (!IsSequence()) return {};
  for (const YamlValue entry : children())
    if (i-- == 0) return entry;
  return {};
}

YamlValue YamlValue::find(std::string_view key) const {
  for (const Pair kv : pairs())
    if (kv.first.IsScalar() && kv.first.Scalar() == key) return kv.second;
  return {};
}

YamlValue::Children YamlValue::children() const {
  if (!doc_) return {nullptr, 0, 0};
  return {doc_, index_ + 1, doc_->event(index_).next};
}

YamlValue::Pairs YamlValue::pairs() const {
  if (!IsMap()) return {nullptr, 0, 0};
  return {doc_, index_ + 1, doc_->event(index_).next};
}

YAML::Node YamlValue::toNode() const {
  if (!doc_) return YAML::Node(YAML::NodeType::Undefined);
  TreeBuilder tree(*doc_);
  return tree.wrap(tree.build(index_));
}

std::optional<YAML::Node> parseYamlEvents(std::string_view text) {
  std::optional<YamlDocument> doc = YamlDocument::parse(text);
  if (!doc) return std::nullopt;
  return doc->root().toNode();
}

}  // namespace sniper::engine
