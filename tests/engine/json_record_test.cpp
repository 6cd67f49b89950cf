// JSON records: member order on writing, reading over defaults, and damaged values that keep
// their defaults instead of stopping the load.
#include "engine/json_record.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tb {
namespace {

// Checks that a record survives the trip to JSON text and back, and what a reader keeps when the
// text is damaged. Each record lists its members once in a visit template, and that one list
// serves both writing and reading. Inner is the nested record, Sample holds the kinds of member
// under test, and expectSame compares two samples. Reading tests start from a Sample with known
// defaults, read a text over it and compare it with an expected one. Base and Derived reach the
// same visit lists through virtual hooks.
struct Inner {
  std::int32_t a = 1;
  std::string s = "d";
  template <class V>
  void visit(V& v) {
    v("a", a);
    v("s", s);
  }
  friend bool operator==(const Inner&, const Inner&) = default;
};

// Several defaults are neither zero nor empty, so a member that kept its default can be told from
// one that was cleared by a failed read.
struct Sample {
  std::int32_t i = 7;
  float f = 0.5f;
  bool b = true;
  std::string s = "def";
  std::vector<std::int32_t> ints{1, 2};
  std::vector<float> floats;
  std::vector<std::string> strings{"x"};
  Inner inner;
  std::vector<Inner> inners;
  Vec2i cell{3, 4};
  std::vector<std::shared_ptr<Inner>> shared;

  template <class V>
  void visit(V& v) {
    // The order of these calls is the order of the keys in the text, which the first test compares
    // literally.
    v("i", i);
    v("f", f);
    v("b", b);
    v("s", s);
    v("ints", ints);
    v("floats", floats);
    v("strings", strings);
    v("inner", inner);
    v("inners", inners);
    v("cell", cell);
    v("shared", shared);
  }
};

// Everything but the shared elements, which compare by what they point at.
void expectSame(const Sample& x, const Sample& y) {
  EXPECT_EQ(x.i, y.i);
  EXPECT_EQ(x.f, y.f);
  EXPECT_EQ(x.b, y.b);
  EXPECT_EQ(x.s, y.s);
  EXPECT_EQ(x.ints, y.ints);
  EXPECT_EQ(x.floats, y.floats);
  EXPECT_EQ(x.strings, y.strings);
  EXPECT_EQ(x.inner, y.inner);
  EXPECT_EQ(x.inners, y.inners);
  EXPECT_EQ(x.cell, y.cell);
  // A size mismatch must stop here, or the loop below would index past the shorter list. It only
  // leaves this helper; the calling test goes on.
  ASSERT_EQ(x.shared.size(), y.shared.size());
  for (std::size_t k = 0; k < x.shared.size(); ++k) EXPECT_EQ(*x.shared[k], *y.shared[k]);
}

TEST(JsonRecord, WritesOneObjectWithTheMembersInDeclarationOrder) {
  const Sample sample;  // writing works on a const record
  EXPECT_EQ(toJsonText(sample),
            R"({"i":7,"f":0.5,"b":true,"s":"def","ints":[1,2],"floats":[],"strings":["x"],)"
            R"("inner":{"a":1,"s":"d"},"inners":[],"cell":{"x":3,"y":4},"shared":[]})");
}

TEST(JsonRecord, ReadsBackWhatItWrote) {
  Sample out;
  // Written as a subtraction because 2147483648 does not fit in an int; the result is the lowest
  // 32-bit value.
  out.i = -2147483647 - 1;
  out.f = 0.1f;
  out.b = false;
  out.s = "κλειδί \"quoted\" \n";
  out.ints = {2147483647, 0, -5};
  // Includes a tiny value and the largest finite float, so both ends of the exponent range pass
  // through the text.
  out.floats = {90.0f, 1e-7f, -270.0f, 3.4028235e38f};
  out.strings = {"", "b"};
  out.inner = {9, "nine"};
  out.inners = {{2, "two"}, {3, "three"}};
  out.cell = {-1, 12};
  out.shared = {std::make_shared<Inner>(Inner{5, "five"})};

  Sample in;
  ASSERT_TRUE(readJsonText(in, toJsonText(out)));
  expectSame(in, out);
  // Floats come back bit for bit.
  EXPECT_EQ(std::memcmp(in.floats.data(), out.floats.data(), out.floats.size() * sizeof(float)), 0);
}

TEST(JsonRecord, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
  Sample fromEmpty;
  ASSERT_TRUE(readJsonText(fromEmpty, "{}"));
  expectSame(fromEmpty, Sample{});

  Sample partial;
  // Sample's own cell is {3, 4}, yet the expected result is {0, 9}, not {3, 9}: the nested value
  // is not merged into the one already there.
  ASSERT_TRUE(readJsonText(partial, R"({"s":"new","unknown":[1,2,3],"cell":{"y":9}})"));
  Sample expected;
  expected.s = "new";
  expected.cell = {0, 9};  // a nested value starts from its own defaults too
  expectSame(partial, expected);
}

// Each text holds one damaged member next to a good one: the damaged member keeps its default,
// the good one is read.
class JsonRecordWrongType : public ::testing::TestWithParam<const char*> {};

// The first case builds {"i":"7","s":"read"}. The read still reports success, since only the
// damaged member is skipped.
TEST_P(JsonRecordWrongType, KeepsTheDefaultAndReadsTheRest) {
  Sample record;
  ASSERT_TRUE(readJsonText(record, std::string("{") + GetParam() + R"(,"s":"read"})"));
  Sample expected;
  expected.s = "read";
  expectSame(record, expected);
}

// The large integers lie one past either end of the 32-bit range. One bad element rejects its
// whole list: "ints":[1,"2",3] leaves {1, 2}, not {1, 3}.
INSTANTIATE_TEST_SUITE_P(Cases, JsonRecordWrongType,
                         ::testing::Values(R"("i":"7")", R"("i":1.5)", R"("i":2147483648)",
                                           R"("i":-2147483649)", R"("i":null)", R"("f":"0.5")", R"("f":true)",
                                           R"("b":1)", R"("b":"true")", R"("ints":5)", R"("ints":[1,"2",3])",
                                           R"("ints":[1,2.5])", R"("floats":[1,null])",
                                           R"("strings":["a",1])", R"("inner":[1])",
                                           R"("inners":[{"a":2},3])", R"("cell":[1,2])", R"("shared":[null])",
                                           R"("shared":{"a":1})"));

TEST(JsonRecord, DamageInsideANestedRecordStaysInside) {
  Sample record;
  // Unlike a list element of the wrong type, a bad member inside an element costs only that
  // member: the element stays, with a at 1 and s as read.
  ASSERT_TRUE(readJsonText(record, R"({"inner":{"a":"x","s":"y"},"inners":[{"a":"bad","s":"ok"}]})"));
  EXPECT_EQ(record.inner, (Inner{1, "y"}));
  EXPECT_EQ(record.inners, (std::vector<Inner>{{1, "ok"}}));
}

TEST(JsonRecord, TextThatIsNotAnObjectLeavesTheRecordUntouched) {
  // The last text is valid JSON, but a string that merely contains braces, so parsing alone is not
  // enough to accept it.
  for (const char* text : {"", "not json", "{\"i\":", "[1]", "5", "null", "\"{}\""}) {
    Sample record;
    // 99 differs from the default 7, so a reset to defaults would show as well as a partial read.
    record.i = 99;
    EXPECT_FALSE(readJsonText(record, text)) << text;
    EXPECT_EQ(record.i, 99) << text;
  }
}

// A text nested deeper than any record is refused before parsing: copying or writing such a
// value would recurse once per level and run out of stack.
TEST(JsonRecord, TextNestedDeeperThanAnyRecordIsRefused) {
  // nested(2, "1") gives [[1]].
  const auto nested = [](int depth, const std::string& inside = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
  };
  struct Case {
    std::string text;
    int depth;
  };
  const Case cases[] = {
      {"3", 0},
      {R"({"a":[1,{"b":[]}]})", 4},
      {R"({"s":"[[[{{{"})", 1},   // brackets in a string do not count
      {R"({"s":"\"[[[\\"})", 1},  // nor after an escaped quote
      {R"(]]]})", 0},             // closing brackets alone
      {nested(kMaxJsonDepth), kMaxJsonDepth},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonNestingDepth(c.text), c.depth) << c.text;
  // Only asks for more than the limit, so the count need not be exact beyond it.
  EXPECT_GT(JsonNestingDepth(nested(kMaxJsonDepth + 1)), kMaxJsonDepth);

  EXPECT_FALSE(parseJsonText(nested(kMaxJsonDepth)).is_discarded()) << "as deep as allowed";
  // The brackets balance, so depth is the only reason to refuse it.
  const std::string deep = "{\"i\":" + nested(100000, "1") + "}";
  EXPECT_TRUE(parseJsonText(deep).is_discarded());
  Sample record;
  EXPECT_FALSE(readJsonText(record, deep));
  EXPECT_EQ(record.i, 7);
}

TEST(JsonRecord, SharedElementsReadAsSeparateObjectsAndAMissingOneWritesAsDefault) {
  Sample out;
  // The null pointer is written as a default Inner, so reading gives two real objects and the null
  // is not restored.
  out.shared = {std::make_shared<Inner>(Inner{4, "four"}), nullptr};
  const OrderedJson json = toJson(out);
  EXPECT_EQ(json["shared"].dump(), R"([{"a":4,"s":"four"},{"a":1,"s":"d"}])");

  Sample in;
  ASSERT_TRUE(readJson(in, json));
  ASSERT_EQ(in.shared.size(), 2u);
  ASSERT_TRUE(in.shared[0] && in.shared[1]);
  EXPECT_NE(in.shared[0], in.shared[1]);
  EXPECT_EQ(*in.shared[0], (Inner{4, "four"}));
}

TEST(JsonRecord, TextThatIsNotUtf8IsWrittenWithoutThrowing) {
  Sample record;
  record.s = "bad \xff byte";
  std::string text;
  EXPECT_NO_THROW(text = toJsonText(record));
  Sample back;
  ASSERT_TRUE(readJsonText(back, text));
  // These three bytes are the UTF-8 form of U+FFFD, the replacement character, standing in for the
  // one invalid byte.
  EXPECT_EQ(back.s, "bad \xEF\xBF\xBD byte");
}

// A small hierarchy: the virtual hooks make a base reference write and read the whole object.
struct Base {
  virtual ~Base() = default;
  std::int32_t base = 1;
  template <class V>
  void visit(V& v) {
    v("base", base);
  }
  // A template cannot be virtual, so these hooks carry the dispatch. Here *this is a Base, so a
  // derived class must override both hooks or its own members are left out.
  virtual void writeJson(OrderedJson& out) const { writeMembers(*this, out); }
  virtual void readJson(const OrderedJson& in) { readMembers(*this, in); }
};

struct Derived : Base {
  std::string extra = "e";
  template <class V>
  void visit(V& v) {
    // Visiting the base first puts its keys ahead of the derived ones.
    Base::visit(v);
    v("extra", extra);
  }
  void writeJson(OrderedJson& out) const override { writeMembers(*this, out); }
  void readJson(const OrderedJson& in) override { readMembers(*this, in); }
};

TEST(JsonRecord, APolymorphicRecordWritesAndReadsItsMostDerivedMembersBaseFirst) {
  Derived d;
  d.base = 2;
  d.extra = "x";
  const Base& asBase = d;
  EXPECT_EQ(toJsonText(asBase), R"({"base":2,"extra":"x"})");

  Derived fresh;
  Base& freshBase = fresh;
  // The keys come in the opposite order to the visit, showing that members are found by name.
  ASSERT_TRUE(readJsonText(freshBase, R"({"extra":"y","base":3})"));
  EXPECT_EQ(fresh.base, 3);
  EXPECT_EQ(fresh.extra, "y");
}

}  // namespace
}  // namespace tb
