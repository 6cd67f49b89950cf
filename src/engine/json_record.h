// Saved records as JSON. A record lists its stored members once, in declaration order, in a
// member template that serves both directions:
//
//   template <class V> void visit(V& v) { v("item", item); v("value", value); }
//
// Writing gives one object with the members in that order. Reading overwrites only the members
// present in the text, so reading into a freshly constructed record leaves the missing ones at
// their defaults; a member whose stored value has the wrong type keeps its value too (an array
// with one wrong element is kept whole), because a damaged save must not stop the game.
//
// Member types: std::int32_t, float, bool, std::string, tb::Vec2i (as {"x":..,"y":..}), records,
// std::shared_ptr to a record (shared elements; written as the record), and std::vector of any
// of these. A record with subclasses declares `virtual void writeJson(OrderedJson&) const` and
// `virtual void readJson(const OrderedJson&)`, each override calling writeMembers / readMembers
// on *this, so the most derived visit runs (which visits its base first).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace tb {

using OrderedJson = nlohmann::ordered_json;

namespace json_detail {

// Only used to ask whether a type has a visit member; never called.
struct AnyVisitor {
  template <class T>
  void operator()(const char* name, T& value) const;
};

}  // namespace json_detail

template <class T>
concept JsonRecord = requires(T& record, json_detail::AnyVisitor& v) {
  record.visit(v);
};

template <class T>
concept PolymorphicJsonRecord = requires(const T& c, T& m, OrderedJson& out, const OrderedJson& in) {
  c.writeJson(out);
  m.readJson(in);
};

namespace json_detail {

// Declared before the visitors use them. A member of an unsupported type fails to compile on
// the deleted catch-all instead of converting silently (a double to bool, say).
template <class T>
void writeValue(OrderedJson& out, const T& value) = delete;
inline void writeValue(OrderedJson& out, std::int32_t value) { out = value; }
inline void writeValue(OrderedJson& out, float value) { out = value; }
inline void writeValue(OrderedJson& out, bool value) { out = value; }
inline void writeValue(OrderedJson& out, const std::string& value) { out = value; }
inline void writeValue(OrderedJson& out, Vec2i value) { out = OrderedJson{{"x", value.x}, {"y", value.y}}; }
template <JsonRecord T>
void writeValue(OrderedJson& out, const T& record);
template <JsonRecord T>
void writeValue(OrderedJson& out, const std::shared_ptr<T>& record);
template <class T>
void writeValue(OrderedJson& out, const std::vector<T>& values);

// Each returns false, leaving `value` as it was, when `in` holds another type.
template <class T>
bool readValue(const OrderedJson& in, T& value) = delete;
inline bool readValue(const OrderedJson& in, std::int32_t& value) {
  if (in.is_number_unsigned()) {
    const auto u = in.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    value = static_cast<std::int32_t>(u);
    return true;
  }
  if (!in.is_number_integer()) return false;
  const auto i = in.get<std::int64_t>();
  if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
    return false;
  value = static_cast<std::int32_t>(i);
  return true;
}
inline bool readValue(const OrderedJson& in, float& value) {
  if (!in.is_number()) return false;
  value = static_cast<float>(in.get<double>());
  return true;
}
inline bool readValue(const OrderedJson& in, bool& value) {
  if (!in.is_boolean()) return false;
  value = in.get<bool>();
  return true;
}
inline bool readValue(const OrderedJson& in, std::string& value) {
  if (!in.is_string()) return false;
  value = in.get<std::string>();
  return true;
}
inline bool readValue(const OrderedJson& in, Vec2i& value);
template <JsonRecord T>
bool readValue(const OrderedJson& in, T& record);
template <JsonRecord T>
bool readValue(const OrderedJson& in, std::shared_ptr<T>& record);
template <class T>
bool readValue(const OrderedJson& in, std::vector<T>& values);

struct Writer {
  OrderedJson& out;
  // Members are taken as const: writing never changes the record.
  template <class T>
  void operator()(const char* name, const T& value) {
    writeValue(out[name], value);
  }
};

struct Reader {
  const OrderedJson& in;
  template <class T>
  void operator()(const char* name, T& value) {
    auto it = in.find(name);
    if (it != in.end()) readValue(*it, value);
  }
};

}  // namespace json_detail

// The visit-based halves, for records and for the overrides of polymorphic records.
template <JsonRecord T>
void writeMembers(const T& record, OrderedJson& out) {
  json_detail::Writer writer{out};
  // One visit serves both directions, so it is not const; the writer only reads the members.
  const_cast<T&>(record).visit(writer);
}

template <JsonRecord T>
void readMembers(T& record, const OrderedJson& in) {
  json_detail::Reader reader{in};
  record.visit(reader);
}

// The record as one JSON object, members in declaration order (the most derived type's for a
// polymorphic record).
template <JsonRecord T>
OrderedJson toJson(const T& record) {
  OrderedJson out = OrderedJson::object();
  if constexpr (PolymorphicJsonRecord<T>) {
    record.writeJson(out);
  } else {
    writeMembers(record, out);
  }
  return out;
}

// Compact text. Strings that are not valid UTF-8 are written with replacement characters
// rather than failing the save.
template <JsonRecord T>
std::string toJsonText(const T& record) {
  return toJson(record).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Overwrites the members present in `json`. False, with the record untouched, when `json` is
// not an object.
template <JsonRecord T>
bool readJson(T& record, const OrderedJson& json) {
  if (!json.is_object()) return false;
  if constexpr (PolymorphicJsonRecord<T>) {
    record.readJson(json);
  } else {
    readMembers(record, json);
  }
  return true;
}

// Deeper than any record or asset of ours nests (a rings save has four levels). Copying, writing
// or comparing a JSON value recurses once per level, so a text nested deeper is refused before it
// is parsed rather than allowed to exhaust the stack later.
inline constexpr int kMaxJsonDepth = 64;

// How deeply arrays and objects nest in `text`, counted without parsing (0 for a plain value);
// brackets inside strings do not count. Stops counting once past kMaxJsonDepth.
inline int JsonNestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > kMaxJsonDepth) break;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// The parsed text, or a discarded value (is_discarded()) when it is not JSON or nests deeper
// than kMaxJsonDepth.
inline OrderedJson parseJsonText(std::string_view text) {
  if (JsonNestingDepth(text) > kMaxJsonDepth) return OrderedJson(OrderedJson::value_t::discarded);
  return OrderedJson::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

// As readJson, from text. False, with the record untouched, when the text is not a JSON object.
template <JsonRecord T>
bool readJsonText(T& record, std::string_view text) {
  const OrderedJson json = parseJsonText(text);
  return !json.is_discarded() && readJson(record, json);
}

namespace json_detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using element = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using element = T;
};

template <class T>
void findWrong(const OrderedJson& in, const std::string& path, std::vector<std::string>& wrong);

// Visits a fresh record and names each member present in `in` that reading would not take.
struct Checker {
  const OrderedJson& in;
  const std::string& prefix;
  std::vector<std::string>& wrong;
  template <class T>
  void operator()(const char* name, T&) {
    auto it = in.find(name);
    if (it != in.end()) findWrong<T>(*it, prefix + name, wrong);
  }
};

template <class T>
void findWrong(const OrderedJson& in, const std::string& path, std::vector<std::string>& wrong) {
  if constexpr (JsonRecord<T>) {
    if (!in.is_object()) {
      wrong.push_back(path);
      return;
    }
    T probe{};
    Checker checker{in, path + ".", wrong};
    probe.visit(checker);
  } else if constexpr (IsSharedPtr<T>::value) {
    findWrong<typename IsSharedPtr<T>::element>(in, path, wrong);
  } else if constexpr (IsVector<T>::value) {
    if (!in.is_array()) {
      wrong.push_back(path);
      return;
    }
    for (std::size_t i = 0; i < in.size(); ++i)
      findWrong<typename IsVector<T>::element>(in[i], path + "[" + std::to_string(i) + "]", wrong);
  } else {
    T probe{};
    if (!readValue(in, probe)) wrong.push_back(path);
  }
}

}  // namespace json_detail

// The members present in `json` (an object) that a T would not read as stored, because their
// value has the wrong type or does not fit: "field", "field[3]", "rings[0].State". Empty when
// a T reads `json` exactly as it stands. Only T's own visit is used, so pass the most derived
// type.
// `record` only tells the members' names and types; it is not changed.
template <JsonRecord T>
std::vector<std::string> WrongMembers(T& record, const OrderedJson& json) {
  std::vector<std::string> wrong;
  if (!json.is_object()) return wrong;
  const std::string prefix;
  json_detail::Checker checker{json, prefix, wrong};
  record.visit(checker);
  return wrong;
}
template <JsonRecord T>
std::vector<std::string> WrongMembers(const OrderedJson& json) {
  T probe{};
  return WrongMembers(probe, json);
}

namespace json_detail {

template <JsonRecord T>
void writeValue(OrderedJson& out, const T& record) {
  out = toJson(record);
}

template <JsonRecord T>
void writeValue(OrderedJson& out, const std::shared_ptr<T>& record) {
  // A missing element is written as a default one, so it reads back as a usable record.
  out = record ? toJson(*record) : toJson(T{});
}

template <class T>
void writeValue(OrderedJson& out, const std::vector<T>& values) {
  out = OrderedJson::array();
  for (const auto& v : values) writeValue(out.emplace_back(), v);
}

inline bool readValue(const OrderedJson& in, Vec2i& value) {
  if (!in.is_object()) return false;
  Vec2i fresh;
  if (auto it = in.find("x"); it != in.end()) readValue(*it, fresh.x);
  if (auto it = in.find("y"); it != in.end()) readValue(*it, fresh.y);
  value = fresh;
  return true;
}

template <JsonRecord T>
bool readValue(const OrderedJson& in, T& record) {
  if (!in.is_object()) return false;
  T fresh{};
  readJson(fresh, in);
  record = std::move(fresh);
  return true;
}

template <JsonRecord T>
bool readValue(const OrderedJson& in, std::shared_ptr<T>& record) {
  if (!in.is_object()) return false;
  auto fresh = std::make_shared<T>();
  readJson(*fresh, in);
  record = std::move(fresh);
  return true;
}

template <class T>
bool readValue(const OrderedJson& in, std::vector<T>& values) {
  if (!in.is_array()) return false;
  std::vector<T> fresh;
  fresh.reserve(in.size());
  for (const auto& element : in) {
    T v{};
    if (!readValue(element, v)) return false;
    fresh.push_back(std::move(v));
  }
  values = std::move(fresh);
  return true;
}

}  // namespace json_detail
}  // namespace tb
