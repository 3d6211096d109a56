// Numbers in content values: every 32-bit int and every float loads; a value past the type's
// range, or not finite, is a fault of its line that says so.
#include "engine/core/values.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace wf {
namespace {

struct ValueCase {
    const char* what;
    // Returns double for all three readers: a double holds every 32-bit int and every float
    // exactly, so results can be compared with plain equality.
    std::function<double(const Value&)> read;
    std::string text;
    bool quoted;
    const char* fault; // a part of the message; null: it loads
    // Compared only when fault is null; fault rows leave it at 0.
    double value = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValueCase; without it a failing row would not print its text readably.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.what << " '" << c.text << "'";
}

const auto asInt = [](const Value& v) { return static_cast<double>(valueToInt(v)); };
const auto asFloat = [](const Value& v) { return static_cast<double>(valueToFloat(v)); };
const auto asDouble = [](const Value& v) { return valueToDouble(v); };

class ValueNumbers : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueNumbers, LoadOrFaultWithTheLine) {
    const ValueCase& c = GetParam();
    // The 7 is arbitrary, but must match the line expected from the error below.
    Value v = Value::scalar(c.text, 7);
    v.quoted = c.quoted;
    if (!c.fault) {
        EXPECT_EQ(c.read(v), c.value);
        return;
    }
    // ADD_FAILURE does not throw, so a value that wrongly loads is reported once and skips the
    // handler. An exception of another type escapes and fails the test too.
    try {
        c.read(v);
        ADD_FAILURE() << "loaded";
    } catch (const ValueError& e) {
        EXPECT_EQ(e.line, 7);
        EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
}

// The index keeps names unique where rows share a type: the first float row, at index 7, becomes
// "float7". 1e-40 is refused as a float because it lies below the smallest normal one, about
// 1.18e-38.
INSTANTIATE_TEST_SUITE_P(
    Each, ValueNumbers,
    ::testing::Values(
        ValueCase{"int", asInt, "-2147483648", false, nullptr, INT_MIN},
        ValueCase{"int", asInt, "2147483647", false, nullptr, INT_MAX},
        ValueCase{"int", asInt, "1e3", false, nullptr, 1000},
        ValueCase{"int", asInt, "2147483648", false,
                  "number out of range: expected an integer -2147483648..2147483647, got '2147483648'"},
        ValueCase{"int", asInt, "-2147483649", false, "number out of range"},
        ValueCase{"int", asInt, "2.5", false, "expected an integer, got '2.5'"},
        ValueCase{"int", asInt, "5", true, "expected an integer, got '5'"}, // quoted: a string
        ValueCase{"float", asFloat, "-3.5", false, nullptr, -3.5},
        ValueCase{"float", asFloat, "1e39", false,
                  "number out of range: expected a number that fits a float"},
        ValueCase{"float", asFloat, "1e999", false, "number out of range"},
        ValueCase{"float", asFloat, "1e-40", false, "number out of range"},
        ValueCase{"float", asFloat, "-inf", false, "number not finite: expected a number, got '-inf'"},
        ValueCase{"float", asFloat, "wide", false, "expected a number, got 'wide'"},
        ValueCase{"double", asDouble, "1e-300", false, nullptr, 1e-300},
        ValueCase{"double", asDouble, "0.01e-3002", false, "number out of range"},
        ValueCase{"double", asDouble, "nan", false, "number not finite"}),
    [](const auto& info) { return std::string(info.param.what) + std::to_string(info.index); });

} // namespace
} // namespace wf
