#pragma once
// Reads YAML text with libyaml's event parser, several times faster than yaml-cpp's own reader.
// The events of the first document are kept in one array (YamlDocument), each value's events
// in a row, so the scene loader reads objects straight from them; what needs yaml-cpp's node
// tree (component fields, scripts, settings) gets that value's tree, with the tags and nulls
// yaml-cpp's reader gives and the marks (for messages) of the text itself: an empty value is
// marked where its key or anchor is written.
#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sniper::engine {

// The deepest nesting of lists and maps a text may open. Nesting is refused as soon as it goes
// deeper, so a text of nothing but brackets is refused in its first few hundred bytes.
constexpr size_t kMaxYamlDepth = 200;

class YamlDocument;
template <class Item>
class YamlValues;

// One value of a YamlDocument (a scalar, a list or a map), or no value (undefined). Asked as a
// YAML::Node is asked, so the readers of plain values serve both. Cheap to copy; valid while its
// document lives.
class YamlValue {
 public:
  YamlValue() = default;
  YamlValue(const YamlDocument* doc, uint32_t index);

  bool IsDefined() const { return doc_ != nullptr; }
  bool IsNull() const;
  bool IsScalar() const;
  bool IsSequence() const;
  bool IsMap() const;
  // The scalar's text; empty for anything else.
  const std::string& Scalar() const;
  YAML::Mark Mark() const;
  // Entries of a list, or key-value pairs of a map.
  size_t size() const;
  // A list's entry `i` (counted from the first): for short lists such as [x, y, z].
  YamlValue operator[](size_t i) const;
  // A map's value under `key` (the first, when the key is given twice), or no value.
  YamlValue find(std::string_view key) const;

  // The values right under this one in order: a list's entries, or a map's keys and values
  // alternating.
  using Children = YamlValues<YamlValue>;
  Children children() const;
  struct Pair;
  using Pairs = YamlValues<Pair>;
  // A map's keys with their values.
  Pairs pairs() const;

  // The value as a yaml-cpp tree, for readers that take one.
  YAML::Node toNode() const;

 private:
  const YamlDocument* doc_ = nullptr;
  uint32_t index_ = 0;
};

// The first document of a text as its events: scalars, and the starts of lists and maps, each
// knowing where its value's events end.
class YamlDocument {
 public:
  enum class Kind : uint8_t { Null, Scalar, Sequence, Map, Alias };
  struct Event {
    Kind kind = Kind::Null;
    bool quoted = false;  // a quoted scalar: yaml-cpp tags it "!" rather than "?"
    bool flow = false;    // a list or map written in brackets
    uint32_t tag = 0;     // an explicit tag, as an index into tags (0: none)
    uint32_t next = 0;    // the event after this value's last one
    uint32_t size = 0;    // entries of a list, pairs of a map
    uint32_t target = 0;  // the anchored value an alias stands for
    YAML::Mark mark;
    std::string scalar;
  };

  // The first document of `text`, after reading the whole stream (a broken text after the
  // first document is refused too). An empty or comment-only text is a null document marked at
  // its first line. Nullopt when libyaml refuses the text or would read it differently from
  // yaml-cpp (the caller then asks yaml-cpp, whose messages designers see). Throws
  // YAML::ParserException, marked where it happens, when the text nests deeper than
  // kMaxYamlDepth.
  static std::optional<YamlDocument> parse(std::string_view text);
  // The document of a yaml-cpp tree, aliases written out. Throws YAML::ParserException when it
  // nests deeper than kMaxYamlDepth or holds more than `maxValues` values (aliases may make a
  // tree endless).
  static YamlDocument fromNode(const YAML::Node& root, size_t maxValues = size_t{1} << 21);

  YamlValue root() const { return YamlValue(this, 0); }
  // Whether some value stands for another (an alias): such a document may expand far beyond its
  // text, and is checked before it is used.
  bool hasAliases() const { return hasAliases_; }

  const Event& event(uint32_t index) const { return events_[index]; }
  const std::string& tag(uint32_t index) const { return tags_[index]; }

 private:
  friend class YamlRecorder;
  std::vector<Event> events_;
  std::vector<std::string> tags_{""};
  bool hasAliases_ = false;
};

struct YamlValue::Pair {
  YamlValue first, second;
};

// Values in the order of their events, from `first` up to `end`: a list's entries one by one
// (Item YamlValue), or a map's keys each with its value (Item Pair).
template <class Item>
class YamlValues {
 public:
  class iterator {
   public:
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    iterator(const YamlDocument* doc, uint32_t at) : doc_(doc), at_(at) {}
    Item operator*() const {
      if constexpr (kPairs) return {YamlValue(doc_, at_), YamlValue(doc_, after(at_))};
      else return YamlValue(doc_, at_);
    }
    iterator& operator++() {
      at_ = kPairs ? after(after(at_)) : after(at_);
      return *this;
    }
    bool operator==(const iterator& o) const { return at_ == o.at_; }
    bool operator!=(const iterator& o) const { return at_ != o.at_; }

   private:
    static constexpr bool kPairs = std::is_same_v<Item, YamlValue::Pair>;
    uint32_t after(uint32_t at) const { return doc_->event(at).next; }  // past a value's events

    const YamlDocument* doc_;
    uint32_t at_;
  };
  YamlValues(const YamlDocument* doc, uint32_t first, uint32_t end) : doc_(doc), first_(first), end_(end) {}
  iterator begin() const { return {doc_, first_}; }
  iterator end() const { return {doc_, end_}; }

 private:
  const YamlDocument* doc_;
  uint32_t first_, end_;
};

// The first document of `text` as a yaml-cpp tree, read by YamlDocument::parse.
std::optional<YAML::Node> parseYamlEvents(std::string_view text);

}  // namespace sniper::engine
