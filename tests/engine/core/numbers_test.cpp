// The number reader every outside text goes through: what it accepts, and which fault it
// names for what it does not.
#include "engine/core/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

namespace wf {
namespace {

using namespace std::string_literals;
using F = NumberFault;

// Picks the reader a case goes through. Count is the int reader with its range narrowed to 0 and
// up.
enum class As { Double, Float, Int, Count };

// The expected value is a double for all readers, since a double holds every int and every float
// exactly.
struct Case {
    As as;
    std::string text;
    F fault;
    double value = 0; // when there is no fault
};

// GoogleTest finds this overload by the argument's type and uses it to name the case in its
// output, in place of a dump of the object's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << "'" << c.text << "'";
}

// Brings the typed readers to one form. The caller's value is put into the typed variable first
// and copied back afterwards, so when a reader writes nothing the caller gets its own number back,
// and the test can tell.
F read(const Case& c, double& value) {
    switch (c.as) {
    case As::Double:
        return readDouble(c.text, value);
    case As::Float: {
        float f = static_cast<float>(value);
        F r = readFloat(c.text, f);
        value = f;
        return r;
    }
    case As::Int:
    case As::Count: {
        int n = static_cast<int>(value);
        // The two kinds differ only in the limits passed, so the Count cases test the range check
        // and not another parser.
        F r = c.as == As::Int ? readInt(c.text, n) : readInt(c.text, n, 0, INT_MAX);
        value = n;
        return r;
    }
    }
    return F::None;
}

class Numbers : public ::testing::TestWithParam<Case> {};

TEST_P(Numbers, ReadTheWholeTextOrNameTheFault) {
    const Case& c = GetParam();
    // A marker that no case expects as its result. It is a whole number that float and int hold
    // exactly, so it comes through read() unchanged.
    double value = -12345;
    // The second read is only for the message and is evaluated only when the check fails.
    EXPECT_EQ(read(c, value), c.fault) << describe(read(c, value));
    if (c.fault == F::None)
        EXPECT_EQ(value, c.value);
    else
        EXPECT_EQ(value, -12345) << "nothing is written for a fault";
}

// The smallest normal double, DBL_MIN, is accepted, while 1e-310 below it is a fault; "0e-9999" is
// a true zero and so no underflow. Text after the number outranks its size: "1e999x" is not a
// number rather than out of range. The s suffix keeps the zero byte inside the string, and "5\0"
// is joined to "1" in two parts because "\01" would be read as one octal escape.
INSTANTIATE_TEST_SUITE_P(
    Double, Numbers,
    ::testing::Values(Case{As::Double, "0.02", F::None, 0.02}, Case{As::Double, "-1.5e3", F::None, -1500},
                      Case{As::Double, "010", F::None, 10}, // a leading zero is not octal
                      Case{As::Double, ".5", F::None, 0.5}, Case{As::Double, "+2", F::None, 2},
                      Case{As::Double, "0x10", F::None, 16}, Case{As::Double, "0e-9999", F::None, 0},
                      Case{As::Double, "-0", F::None, 0}, Case{As::Double, "1e308", F::None, 1e308},
                      Case{As::Double, "2.2250738585072014e-308", F::None, DBL_MIN},
                      // Underflow: a nonzero value that reads as zero or as a subnormal.
                      Case{As::Double, "0.01e-3002", F::OutOfRange},
                      Case{As::Double, "1e-310", F::OutOfRange}, Case{As::Double, "-4.9e-324", F::OutOfRange},
                      Case{As::Double, "0." + std::string(400, '0') + "1", F::OutOfRange},
                      Case{As::Double, "+1e-400", F::OutOfRange},
                      Case{As::Double, "0x1p-1074", F::OutOfRange}, Case{As::Double, "1e999", F::OutOfRange},
                      Case{As::Double, "-1e309", F::OutOfRange}, Case{As::Double, "+1e999", F::OutOfRange},
                      Case{As::Double, "0x1p9999", F::OutOfRange}, Case{As::Double, "inf", F::NotFinite},
                      Case{As::Double, "-infinity", F::NotFinite}, Case{As::Double, "nan", F::NotFinite},
                      Case{As::Double, "+nan", F::NotFinite}, Case{As::Double, "", F::NotANumber},
                      Case{As::Double, "fast", F::NotANumber}, Case{As::Double, "1.5x", F::NotANumber},
                      Case{As::Double, "1e999x", F::NotANumber}, Case{As::Double, "1 2", F::NotANumber},
                      Case{As::Double, "5\0"s + "1", F::NotANumber}, Case{As::Double, "+5\0"s, F::NotANumber},
                      Case{As::Double, "-", F::NotANumber}, Case{As::Double, "1e", F::NotANumber}));

// The expected values carry the f suffix where rounding matters, since the result was a float
// before it was widened. 1e-39 is nonzero but below the smallest normal float, so it counts as
// underflow although a double holds it with ease.
INSTANTIATE_TEST_SUITE_P(
    Float, Numbers,
    ::testing::Values(Case{As::Float, "0.25", F::None, 0.25}, Case{As::Float, "3.4e38", F::None, 3.4e38f},
                      Case{As::Float, "1.2e-38", F::None, 1.2e-38f},
                      // Past the largest float, not past a double's.
                      Case{As::Float, "1e39", F::OutOfRange}, Case{As::Float, "-3.5e38", F::OutOfRange},
                      Case{As::Float, "1e-39", F::OutOfRange}, Case{As::Float, "1e-50", F::OutOfRange},
                      Case{As::Float, "1e999", F::OutOfRange}, Case{As::Float, "inf", F::NotFinite},
                      Case{As::Float, "1,5", F::NotANumber}));

// 0x80000000 is 2147483648, one past INT_MAX, and is a fault instead of wrapping round to a
// negative number; with a minus sign it is just INT_MIN. A tiny value such as 1e-400 is reported
// as out of range, not as a fraction, while 0.5 is not whole.
INSTANTIATE_TEST_SUITE_P(
    Int, Numbers,
    ::testing::Values(
        Case{As::Int, "-2147483648", F::None, INT_MIN}, Case{As::Int, "2147483647", F::None, INT_MAX},
        // Every spelling of a whole number, as content has always taken.
        Case{As::Int, "-2.147483648e9", F::None, INT_MIN}, Case{As::Int, "-0x80000000", F::None, INT_MIN},
        Case{As::Int, "1e3", F::None, 1000}, Case{As::Int, "4.0", F::None, 4},
        Case{As::Int, "+7", F::None, 7}, Case{As::Int, "010", F::None, 10},
        Case{As::Int, "2147483648", F::OutOfRange}, Case{As::Int, "-2147483649", F::OutOfRange},
        Case{As::Int, "99999999999999999999", F::OutOfRange}, Case{As::Int, "0x80000000", F::OutOfRange},
        Case{As::Int, "1e10", F::OutOfRange}, Case{As::Int, "1e999", F::OutOfRange},
        Case{As::Int, "1e30", F::OutOfRange}, Case{As::Int, "0.5", F::NotWhole},
        Case{As::Int, "1e-400", F::OutOfRange}, Case{As::Int, "nan", F::NotFinite},
        Case{As::Int, "ten", F::NotANumber}, Case{As::Int, "3\0"s, F::NotANumber}));

// A negative zero is still zero and passes the lower limit, while -1 fits an int and is refused by
// the range alone.
INSTANTIATE_TEST_SUITE_P(
    Count, Numbers,
    ::testing::Values(Case{As::Count, "0", F::None, 0}, Case{As::Count, "-0", F::None, 0},
                      Case{As::Count, "2147483647", F::None, INT_MAX}, Case{As::Count, "-1", F::OutOfRange},
                      Case{As::Count, "-2147483648", F::OutOfRange},
                      Case{As::Count, "2147483648", F::OutOfRange}, Case{As::Count, "1.5", F::NotWhole}));

// The widest range a caller may ask for is read exactly, beyond a double's 53 bits.
TEST(Numbers, IntegersAreExactAcrossSixtyFourBits) {
    long long n = 0;
    // The nearest double to this value is 2 to the power 63, one too many, so a reader that went
    // through a double could not return it.
    EXPECT_EQ(readInteger("9223372036854775807", LLONG_MIN, LLONG_MAX, n), F::None);
    EXPECT_EQ(n, LLONG_MAX);
    EXPECT_EQ(readInteger("-9223372036854775808", LLONG_MIN, LLONG_MAX, n), F::None);
    EXPECT_EQ(n, LLONG_MIN);
    EXPECT_EQ(readInteger("9223372036854775808", LLONG_MIN, LLONG_MAX, n), F::OutOfRange);
    EXPECT_EQ(readInteger("9.3e18", LLONG_MIN, LLONG_MAX, n), F::OutOfRange);
    // The limits are the caller's: UINT_MAX lies beyond an int but well within the long long that
    // receives the result.
    EXPECT_EQ(readInteger("4294967295", 0, UINT_MAX, n), F::None);
    EXPECT_EQ(n, 4294967295LL);
}

} // namespace
} // namespace wf
