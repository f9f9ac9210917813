// links: orbits_outputs
// The contrast palette against the eye: every body's colour stands out on
// the black background and from every other body's, for normal vision and
// under simulated deuteranopia and protanopia; the faithful palette, which
// the dumps keep, is the one that does not.
#include "frontends/outputs/palettes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/catalogue.h"
#include "core/simulation.h"

namespace orbits {
namespace {

using Vec = std::array<double, 3>;
using Matrix = std::array<Vec, 3>;

double linear(std::uint8_t channel) {  // sRGB to linear light
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
Vec linearRgb(const Rgb& c) { return {linear(c.r), linear(c.g), linear(c.b)}; }

// WCAG 2's relative luminance and contrast ratio.
double luminance(const Vec& v) { return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2]; }
double contrast(const Rgb& a, const Rgb& b) {
  const double la = luminance(linearRgb(a)), lb = luminance(linearRgb(b));
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};

// CIE L*a*b* (D65) of a linear RGB colour, clipped to the gamut.
Vec lab(const Matrix& vision, const Rgb& c) {
  const Vec in = linearRgb(c);
  Vec v{};
  for (int i = 0; i < 3; ++i)
    v[i] = std::clamp(vision[i][0] * in[0] + vision[i][1] * in[1] + vision[i][2] * in[2], 0.0, 1.0);
  const double x = (0.4124 * v[0] + 0.3576 * v[1] + 0.1805 * v[2]) / 0.95047;
  const double y = 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
  const double z = (0.0193 * v[0] + 0.1192 * v[1] + 0.9505 * v[2]) / 1.08883;
  const auto f = [](double t) {
    constexpr double d = 6.0 / 29;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double deltaE(const Vec& a, const Vec& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The bodies' colours on the screen, as the plot draws them.
std::vector<int> bodyColours() {
  std::vector<int> colours;
  for (int body = 1; body <= kMaxBodies; ++body) colours.push_back(plotColour(body) & 15);
  return colours;
}

// The two bodies' colours closest together under `vision`, and how far.
struct Closest {
  double distance = 1e9;
  int a = 0, b = 0;
};
Closest closestPair(PaletteChoice palette, const Matrix& vision) {
  const auto& colours = paletteColours(palette);
  const std::vector<int> bodies = bodyColours();
  Closest closest;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    for (std::size_t j = i + 1; j < bodies.size(); ++j) {
      const double d = deltaE(lab(vision, colours[bodies[i]]), lab(vision, colours[bodies[j]]));
      if (d < closest.distance) closest = {d, bodies[i], bodies[j]};
    }
  return closest;
}

TEST(Palettes, EveryBodyStandsOutOnBlackInTheContrastPalette) {
  const auto& contrastColours = paletteColours(PaletteChoice::kContrast);
  for (const int colour : bodyColours())
    EXPECT_GE(contrast(contrastColours[colour], contrastColours[0]), 3.0) << "colour " << colour;
  // The faithful palette's Neptune (and axes) and Saturn do not.
  const auto& faithful = paletteColours(PaletteChoice::kFaithful);
  EXPECT_NEAR(contrast(faithful[1], faithful[0]), 1.58, 0.01);
  EXPECT_NEAR(contrast(faithful[4], faithful[0]), 2.71, 0.01);
}

// Colours 20 apart in L*a*b* tell apart at a glance (2.3 is the least
// difference seen side by side); each body has a colour of its own.
TEST(Palettes, TheBodiesStayDistinctForTheColourBlind) {
  constexpr double kApart = 20;
  const struct {
    const char* vision;
    const Matrix& matrix;
  } kVisions[] = {
      {"normal", kNormal}, {"deuteranopia", kDeuteranopia}, {"protanopia", kProtanopia}};
  for (const auto& vision : kVisions) {
    const Closest closest = closestPair(PaletteChoice::kContrast, vision.matrix);
    EXPECT_GE(closest.distance, kApart)
        << vision.vision << ": colours " << closest.a << " and " << closest.b;
  }
  // The faithful palette's Mercury (12) and Uranus (2) come closest under
  // deuteranopia.
  const Closest faithful = closestPair(PaletteChoice::kFaithful, kDeuteranopia);
  EXPECT_LT(faithful.distance, kApart);
  EXPECT_EQ(faithful.a, 12);
  EXPECT_EQ(faithful.b, 2);
}

TEST(Palettes, TheFaithfulOneIsTheScreensAndNamesGoBothWays) {
  EXPECT_EQ(&paletteColours(PaletteChoice::kFaithful), &kPalette);
  for (const PaletteChoice choice : {PaletteChoice::kFaithful, PaletteChoice::kContrast})
    EXPECT_EQ(paletteByName(paletteName(choice)), choice);
  EXPECT_FALSE(paletteByName("Contrast").has_value());
}

}  // namespace
}  // namespace orbits
