#include "sampling/TooManyValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string_view>

namespace sampling {
namespace {

// The requested count, and the noun as Russian puts it after that count.
struct RefusalCase {
    std::int32_t requested;
    std::string_view counted;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.requested;
}

class TooManyValuesTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(TooManyValuesTest, NounAgreesWithTheRequestedCount) {
    const RefusalCase& c = GetParam();
    EXPECT_EQ(TooManyValuesMessage(c.requested, 17289),
              "Нельзя вывести " + std::string(c.counted) +
                  ": столько значений подряд в пределах [-1; 1] генератор не даёт. "
                  "Наибольшее количество, которое можно вывести сейчас: 17289.");
}

INSTANTIATE_TEST_SUITE_P(
    Counts, TooManyValuesTest,
    testing::Values(RefusalCase{20001, "20001 значение"}, RefusalCase{20002, "20002 значения"},
                    RefusalCase{20005, "20005 значений"}, RefusalCase{20011, "20011 значений"},
                    RefusalCase{20021, "20021 значение"}, RefusalCase{17290, "17290 значений"}));

} // namespace
} // namespace sampling
