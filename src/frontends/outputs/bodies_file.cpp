#include "frontends/outputs/bodies_file.h"

#include <cerrno>
#include <cstring>

#include "core/catalogue.h"
#include "frontends/outputs/output_files.h"
#include "frontends/outputs/shortest_text.h"
#include "frontends/platform/files.h"
#include "machine/cp866.h"

namespace orbits {

std::string bodiesFilePath(const std::string& csvPath) {
  return csvCompanionPath(csvPath, "bodies");
}

BodiesFile::~BodiesFile() {
  if (!closeFile(fd_) && !broken_ && failed_) failed_(std::strerror(errno));
}

void BodiesFile::runStarting(const Simulation& sim) {
  if (writeAll(fd_, text(sim))) return;
  broken_ = true;
  if (failed_) failed_(std::strerror(errno));
}

std::string BodiesFile::text(const Simulation& sim) {
  std::string text = "number,name,englishName,massKg,colour\n";
  const BodyTable& b = sim.bodies;
  for (int i = 1; i <= sim.bodyCount; ++i) {
    // The name as the screen shows it, without the blanks that fill it out.
    std::string name = cp866ToUtf8(b.bodyName[i]);
    name.erase(name.find_last_not_of(' ') + 1);
    text += std::to_string(i) + ',' + name + ',' + englishBodyName(i) + ',';
    appendShortest(text, b.massKg[i]);
    text += ',' + std::to_string(plotColour(i)) + '\n';
  }
  return text;
}

}  // namespace orbits
