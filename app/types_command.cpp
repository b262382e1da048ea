/*
 * Prints what the engine's registry holds as aligned text, for everything or for one name.
 * printTypes looks a name up as a component type, then as a record, then as an enum, and the first
 * kind that matches is printed; a failed search leaves a list of the names it passed, from which
 * the closest are offered. Records and enums are found by walking the fields of registered types
 * with collect, whose pointers are borrowed and own nothing.
 */
#include "types_command.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/engine/registry.h"

namespace sniper::app {

namespace {

using engine::EnumInfo;
using engine::FieldInfo;
using engine::FieldUsage;
using engine::RecordInfo;
using engine::Registry;
using engine::TypeInfo;

// Floats written back from single precision read 0.30000001192092896; seven digits say 0.3.
YAML::Node tidy(const YAML::Node& n) {
  if (n.IsScalar()) {
    double d = 0;
    // yaml-cpp tags a quoted scalar "!", so quoted text that looks like a number stays as it is.
    // Integers have no point or exponent and are skipped too, since seven digits would turn
    // 123456789 into 1.234568e+08.
    if (n.Tag() != "!" && YAML::convert<double>::decode(n, d) && n.Scalar().find_first_of(".eE") != std::string::npos) {
      std::ostringstream s;
      s << std::setprecision(7) << d;
      return YAML::Node(s.str());
    }
    return n;
  }
  if (n.IsSequence()) {
    YAML::Node out(YAML::NodeType::Sequence);
    for (const auto& e : n) out.push_back(tidy(e));
    return out;
  }
  if (n.IsMap()) {
    YAML::Node out(YAML::NodeType::Map);
    for (const auto& kv : n) out[kv.first.Scalar()] = tidy(kv.second);
    return out;
  }
  return n;
}

std::string flow(const YAML::Node& n) {
  // IsDefined comes first because a key missing from a const node gives an invalid node, and
  // IsNull would throw on it.
  if (!n.IsDefined() || n.IsNull()) return "~";
  if (n.IsScalar()) return n.Scalar().empty() ? "\"\"" : n.Scalar();
  YAML::Emitter e;
  e << YAML::Flow << tidy(n);
  return e.c_str();
}

struct Nested {
  std::vector<const RecordInfo*> records;
  std::map<std::string, const EnumInfo*> enums;
};

void collect(const RecordInfo& info, Nested& nested) {
  for (const FieldInfo& f : info.fields) {
    for (const EnumInfo& e : f.enums) nested.enums.emplace(e.name, &e);
    if (f.record && std::find(nested.records.begin(), nested.records.end(), f.record) == nested.records.end()) {
      // Recorded before descending, so a record that contains itself, directly or through others,
      // ends the recursion.
      nested.records.push_back(f.record);
      collect(*f.record, nested);
    }
  }
}

void printFields(const RecordInfo& info, const std::string& indent, std::ostream& out) {
  if (info.fields.empty()) {
    out << indent << "no fields\n";
    return;
  }
  // const makes the lookups below read-only: a field without a default yields an undefined node,
  // printed as ~, and adds no key.
  const YAML::Node defaults = info.defaults ? info.defaults() : YAML::Node();
  size_t nameWidth = 0, typeWidth = 0;
  for (const FieldInfo& f : info.fields) {
    nameWidth = std::max(nameWidth, f.name.size());
    typeWidth = std::max(typeWidth, f.typeName.size());
  }
  for (const FieldInfo& f : info.fields) {
    // The two extra columns separate the widest entry from the next: with a longest name of 6, the
    // types start 8 columns after the indent.
    out << indent << std::left << std::setw(static_cast<int>(nameWidth + 2)) << f.name
        << std::setw(static_cast<int>(typeWidth + 2)) << f.typeName
        << (f.usage == FieldUsage::State ? "state   " : "designer") << "  default "
        << flow(defaults[f.name]) << "\n";
  }
}

void printType(const TypeInfo& type, std::ostream& out) {
  out << type.name << "\n  fields (name, type, who sets it, default):\n";
  printFields(type, "    ", out);
  if (!type.ops.empty()) {
    out << "  operations:\n";
    for (const auto& op : type.ops) {
      out << "    " << op.name << "(";
      for (size_t i = 0; i < op.argTypes.size(); ++i) out << (i ? ", " : "") << op.argTypes[i];
      out << ")\n";
    }
  }
  Nested nested;
  collect(type, nested);
  for (const RecordInfo* r : nested.records) {
    out << "  record " << r->name << ":\n";
    printFields(*r, "    ", out);
  }
  if (!nested.enums.empty()) {
    out << "  enums:\n";
    for (const auto& [name, e] : nested.enums) {
      std::string members;
      for (const auto& [code, label] : e->members) members += (members.empty() ? " " : ", ") + label + " " + std::to_string(code);
      out << "    " << name << ":" << members << "\n";
    }
  }
}

// A record named `name` among the fields of any registered type.
const RecordInfo* findRecord(const std::string& name, std::vector<std::string>& known) {
  const RecordInfo* found = nullptr;
  for (const TypeInfo* t : Registry::global().types()) {
    Nested nested;
    collect(*t, nested);
    for (const RecordInfo* r : nested.records) {
      known.push_back(r->name);
      // The search goes on after a match so that known receives the record names of all types;
      // with duplicates the last one wins.
      if (r->name == name) found = r;
    }
  }
  return found;
}

}  // namespace

int printTypes(const std::optional<std::string>& name, std::ostream& out, std::ostream& err) {
  const Registry& registry = Registry::global();
  if (!name) {
    out << "Every component type a scene or script can name. 'designer' fields may be set by scene\n"
           "files and scripts; 'state' fields are the game's own run-time state: scripts read and\n"
           "set them, scene files may not.\n";
    for (const TypeInfo* t : registry.types()) {
      out << "\n";
      printType(*t, out);
    }
    return 0;
  }
  if (const TypeInfo* t = registry.find(*name)) {
    printType(*t, out);
    return 0;
  }
  std::vector<std::string> known = registry.names();
  if (const RecordInfo* r = findRecord(*name, known)) {
    out << "record " << r->name << "\n  fields (name, type, who sets it, default):\n";
    printFields(*r, "    ", out);
    return 0;
  }
  for (const TypeInfo* t : registry.types()) {
    Nested nested;
    collect(*t, nested);
    for (const auto& [enumName, e] : nested.enums) {
      if (enumName != *name) continue;
      out << "enum " << enumName << ":";
      // label refers to the element itself, so comparing addresses finds the last member: Off 0
      // and On 1 print as "Off 0, On 1".
      for (const auto& [code, label] : e->members) out << " " << label << " " << code << (&label == &e->members.back().second ? "" : ",");
      out << "\n";
      return 0;
    }
    for (const auto& [enumName, e] : nested.enums) known.push_back(enumName);
  }
  err << "sniper types: no component type, record or enum '" << *name << "'" << engine::closestOf(*name, known) << "\n";
  return 2;
}

}  // namespace sniper::app
