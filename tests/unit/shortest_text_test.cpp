// links: orbits_outputs
#include "frontends/outputs/shortest_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace orbits {
namespace {

template <typename T>
std::string library(T value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <typename T, typename Bits>
T fromBits(Bits bits) {
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The C++ library's shortest text, where it has one, is the reference: the
// same digits and the same choice between the fixed and the exponent form.
TEST(ShortestText, SinglesAsTheLibraryWritesThem) {
  const float edges[] = {0.0f,
                         -0.0f,
                         1.0f,
                         -1.0f,
                         0.1f,
                         1e-5f,
                         1e-4f,
                         123456.0f,
                         1234567.0f,
                         12345678.0f,
                         1e7f,
                         1e8f,
                         1e9f,
                         1e10f,
                         1e16f,
                         1e17f,
                         1e20f,
                         3.4028235e38f,
                         1.17549435e-38f,
                         1e-45f,
                         16777216.0f,
                         123456792.0f,
                         0.3f,
                         2.5e-3f,
                         299792458.0f,
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  for (const float value : edges) EXPECT_EQ(shortestText(value), library(value)) << library(value);
  std::mt19937 random(42);
  for (int i = 0; i < 300000; ++i) {
    const float value = fromBits<float>(static_cast<std::uint32_t>(random()));
    if (value != value) continue;
    ASSERT_EQ(shortestText(value), library(value)) << library(value);
  }
  // Every power of ten and its neighbours, where the forms change.
  for (float p = 1e-38f; p < 1e38f; p *= 10) {  // the powers as singles round them
    for (const float value :
         {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity())})
      ASSERT_EQ(shortestText(value), library(value)) << library(value);
  }
}

TEST(ShortestText, DoublesAsTheLibraryWritesThem) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    const double value = fromBits<double>(static_cast<std::uint64_t>(random()));
    if (value != value) continue;
    ASSERT_EQ(shortestText(value), library(value)) << library(value);
  }
  for (const double value :
       {0.1, 1e22, 1e23, 5e-324, 1.7976931348623157e308, 86400.0, 123456789012345680.0})
    EXPECT_EQ(shortestText(value), library(value)) << library(value);
}

}  // namespace
}  // namespace orbits
