#include "frontends/outputs/output_files.h"

#include <optional>

#include "frontends/platform/files.h"

namespace orbits {

bool checkDistinctOutputs(const std::vector<NamedOutput>& outputs, std::string& error) {
  std::vector<std::optional<FileIdentity>> identities;
  for (const NamedOutput& output : outputs)
    identities.push_back(output.path.empty() ? identityOfDescriptor(output.fd)
                                             : identityOfPath(output.path));
  for (std::size_t a = 0; a < outputs.size(); ++a) {
    for (std::size_t b = a + 1; b < outputs.size(); ++b) {
      if (outputs[a].path.empty() && outputs[b].path.empty()) continue;
      if (identities[a] && identities[a] == identities[b]) {
        error = outputs[a].label + " and " + outputs[b].label + " name one file";
        return false;
      }
    }
  }
  return true;
}

}  // namespace orbits
