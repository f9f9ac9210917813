#include "frontends/run/options.h"

#include <iterator>

namespace orbits {
namespace {

struct NamedFrontend {
  const char* name;
  FrontendKind kind;
};
constexpr NamedFrontend kFrontendNames[] = {{"window", FrontendKind::kWindow},
                                            {"terminal", FrontendKind::kTerminal},
                                            {"headless", FrontendKind::kHeadless}};

}  // namespace

const char* frontendName(FrontendKind kind) {
  for (const NamedFrontend& named : kFrontendNames)
    if (named.kind == kind) return named.name;
  return "";
}

std::optional<FrontendKind> frontendByName(std::string_view name) {
  for (const NamedFrontend& named : kFrontendNames)
    if (name == named.name) return named.kind;
  return std::nullopt;
}

}  // namespace orbits
