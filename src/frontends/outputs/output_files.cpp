#include "frontends/outputs/output_files.h"

#include <cerrno>
#include <cstring>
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
      const bool input = outputs[a].input || outputs[b].input;
      if (!input && outputs[a].path.empty() && outputs[b].path.empty()) continue;
      if (identities[a] && identities[a] == identities[b]) {
        error = outputs[a].label + " and " + outputs[b].label + " name one file";
        return false;
      }
    }
  }
  return true;
}

namespace {

constexpr const char* kExists = "the file exists (use --force to overwrite it)";

}  // namespace

std::string csvCompanionPath(const std::string& csvPath, const std::string& kind) {
  const std::string_view csv = ".csv";
  const std::string stem =
      csvPath.ends_with(csv) ? csvPath.substr(0, csvPath.size() - csv.size()) : csvPath;
  return stem + "." + kind + ".csv";
}

bool checkOutputPath(const std::string& path, OutputWrite write, bool replace, std::string& why) {
  switch (pathKind(path)) {
    case PathKind::kNothing: return true;
    case PathKind::kOther:
      if (write == OutputWrite::kWhole) {
        why = "not a regular file";
        return false;
      }
      [[fallthrough]];
    case PathKind::kRegular:
      if (replace) return true;
      why = kExists;
      return false;
    case PathKind::kFolder: why = std::strerror(EISDIR); return false;
    case PathKind::kDanglingLink: why = "a symbolic link that leads nowhere"; return false;
    case PathKind::kUnreachable: why = std::strerror(errno); return false;
  }
  return false;
}

bool openOutputs(const std::vector<std::string>& paths, bool replace, std::vector<int>& fds,
                 std::size_t& failed, std::string& why) {
  std::vector<PathKind> found;  // what stood at each path before
  const auto refuse = [&](std::size_t index) {
    failed = index;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      closeFile(fds[i]);
      if (found[i] == PathKind::kNothing) removeFile(paths[i]);
    }
    fds.clear();
    return false;
  };
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!checkOutputPath(paths[i], OutputWrite::kInPlace, replace, why)) return refuse(i);
    const PathKind kind = pathKind(paths[i]);
    const int fd = kind == PathKind::kNothing ? openNewFile(paths[i]) : openExistingFile(paths[i]);
    if (fd < 0) {
      why = errno == EEXIST ? kExists : std::strerror(errno);
      return refuse(i);
    }
    fds.push_back(fd);
    found.push_back(kind);
  }
  // Every one is open: now the regular files that stood are emptied (a
  // pipe or a device has nothing to empty).
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (found[i] == PathKind::kRegular && !truncateFile(fds[i], 0)) {
      why = std::strerror(errno);
      return refuse(i);
    }
  }
  return true;
}

}  // namespace orbits
