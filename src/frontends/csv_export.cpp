#include "frontends/csv_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace orbits {
namespace {

constexpr std::size_t kMaxQueuedRows = 1 << 16;

void appendFloat(std::string& text, float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

}  // namespace

std::unique_ptr<CsvExport> CsvExport::open(const std::string& path, bool force, std::string& error) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (force ? O_TRUNC : O_EXCL);
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    error = errno == EEXIST ? "the file exists (use --force to overwrite it)" : std::strerror(errno);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "w");
  if (!file) {
    error = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
  std::unique_ptr<CsvExport> csv(new CsvExport(file));
  csv->writer_ = std::thread([p = csv.get()] { p->writeLoop(); });
  return csv;
}

CsvExport::~CsvExport() {
  finish();
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();
  std::fclose(file_);
}

void CsvExport::runStarting(const Simulation& sim) {
  // The header stands in the file even when the run ends in its first step.
  Row header{};
  header.bodyCount = sim.bodyCount;
  queue(header);
}

void CsvExport::afterRunStep(long step, const Simulation& sim) {
  Row row;
  row.step = step;
  row.bodyCount = sim.bodyCount;
  row.seconds = sim.stageTime;
  row.days = sim.elapsedDays;
  const BodyTable& b = sim.bodies;
  for (int i = 1; i <= sim.bodyCount; ++i) {
    float* v = &row.values[(i - 1) * 8];
    v[0] = sim.state[i];
    v[1] = sim.state[kMaxBodies + i];
    v[2] = sim.state[2 * kMaxBodies + i];
    v[3] = sim.state[3 * kMaxBodies + i];
    v[4] = b.shownX[i];
    v[5] = b.shownY[i];
    v[6] = b.shownVx[i];
    v[7] = b.shownVy[i];
  }
  queue(row);
}

void CsvExport::queue(const Row& row) {
  std::unique_lock lock(mutex_);
  // Far behind: let the writer catch up rather than grow without bound.
  changed_.wait(lock, [&] { return rows_.size() < kMaxQueuedRows; });
  rows_.push_back(row);
  if (rows_.size() == 1) changed_.notify_all();
}

void CsvExport::finish() {
  std::unique_lock lock(mutex_);
  changed_.notify_all();
  changed_.wait(lock, [&] { return rows_.empty() && !writing_; });
  std::fflush(file_);
}

void CsvExport::writeLoop() {
  std::string text;
  std::deque<Row> batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !rows_.empty() || closing_; });
    if (rows_.empty() && closing_) return;
    batch.swap(rows_);
    writing_ = true;
    lock.unlock();
    changed_.notify_all();
    text.clear();
    for (const Row& row : batch) writeRow(row, text);
    std::fwrite(text.data(), 1, text.size(), file_);
    batch.clear();
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

void CsvExport::writeRow(const Row& row, std::string& text) {
  if (!headerWritten_) {
    headerWritten_ = true;
    text += "step,seconds,days";
    for (int i = 1; i <= row.bodyCount; ++i) {
      const std::string n = std::to_string(i);
      text += ",x_" + n + ",y_" + n + ",vx_" + n + ",vy_" + n;
      text += ",shownX_" + n + ",shownY_" + n + ",shownVx_" + n + ",shownVy_" + n;
    }
    text += '\n';
  }
  if (row.step == 0) return;
  text += std::to_string(row.step);
  text += ',';
  appendFloat(text, row.seconds);
  text += ',';
  appendFloat(text, row.days);
  for (int k = 0; k < row.bodyCount * 8; ++k) {
    text += ',';
    appendFloat(text, row.values[k]);
  }
  text += '\n';
}

}  // namespace orbits
