#include "frontends/outputs/csv_export.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <charconv>
#include <cstring>

#include "core/catalogue.h"
#include "frontends/outputs/shortest_text.h"
#include "frontends/platform/files.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

constexpr std::size_t kBatchRows = 512;
#ifndef ORBITS_SINGLE_THREAD
constexpr std::size_t kMaxQueuedRows = 1 << 16;
constexpr auto kWriterPause = std::chrono::milliseconds(20);
#endif

}  // namespace

std::unique_ptr<CsvExport> CsvExport::start(int fd, FailureHandler failed, std::int64_t every,
                                            int physicsFd, FailureHandler physicsFailed) {
  std::unique_ptr<CsvExport> csv(
      new CsvExport(fd, std::move(failed), every, physicsFd, std::move(physicsFailed)));
#ifndef ORBITS_SINGLE_THREAD
  csv->writer_ = std::thread([p = csv.get()] { p->writeLoop(); });
#endif
  return csv;
}

CsvExport::~CsvExport() {
  finish();
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wakeWriter_.notify_one();
  if (writer_.joinable()) writer_.join();
  close(csv_);
  close(physics_);
}

void CsvExport::close(Sink& sink) {
  if (sink.fd < 0) return;
  if (!closeFile(sink.fd) && !sink.broken && sink.failed) sink.failed(std::strerror(errno));
}

void CsvExport::runStarting(const Simulation& sim) {
  // The header and the starting state stand in the file even when the run
  // ends in its first step.
  Row header{};
  header.header = true;
  header.bodyCount = sim.bodyCount;
  physicsRows_.start(physicsBodies(sim), bodyMotion(sim).data());
  queue(header);
  queue(rowOf(0, sim));
}

void CsvExport::afterRunStep(std::int64_t step, const Simulation& sim) {
  if (step % every_ == 0) queue(rowOf(step, sim));
}

CsvExport::Row CsvExport::rowOf(std::int64_t step, const Simulation& sim) {
  Row row;
  row.header = false;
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
  return row;
}

#ifdef ORBITS_SINGLE_THREAD
// No writer thread: the program writes each batch itself.
void CsvExport::queue(const Row& row) {
  if (broken_) return;
  rows_.push_back(row);
  if (rows_.size() >= kBatchRows) finish();
}

void CsvExport::finish() {
  if (rows_.empty()) return;
  std::string text;
  if (!broken_ && !writeBatch(rows_, text)) broken_ = true;
  rows_.clear();
}

void CsvExport::writeLoop() {}
#else
void CsvExport::queue(const Row& row) {
  std::unique_lock lock(mutex_);
  if (broken_) return;
  if (rows_.size() >= kMaxQueuedRows) {
    // Far behind: let the writer catch up rather than grow without bound.
    producerWaiting_ = true;
    wakeWriter_.notify_one();
    roomMade_.wait(lock, [&] { return rows_.size() < kMaxQueuedRows; });
    producerWaiting_ = false;
  }
  rows_.push_back(row);
  // The writer takes rows in batches; waking it for every row would cost
  // the run a system call a step.
  if (rows_.size() == kBatchRows) wakeWriter_.notify_one();
}

void CsvExport::finish() {
  std::unique_lock lock(mutex_);
  flushing_ = true;
  wakeWriter_.notify_one();
  roomMade_.wait(lock, [&] { return rows_.empty() && !writing_; });
  flushing_ = false;
}

void CsvExport::writeLoop() {
  std::string text;
  std::vector<Row> batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Rows are written in batches, or after a short pause, or at once when
    // someone waits for them.
    wakeWriter_.wait_for(lock, kWriterPause, [&] {
      return closing_ ||
             (!rows_.empty() && (rows_.size() >= kBatchRows || flushing_ || producerWaiting_));
    });
    if (rows_.empty()) {
      if (closing_) return;
      continue;
    }
    batch.swap(rows_);
    const bool broken = broken_;
    writing_ = true;
    lock.unlock();
    const bool written = broken || writeBatch(batch, text);
    batch.clear();
    lock.lock();
    if (!written) broken_ = true;
    writing_ = false;
    roomMade_.notify_all();
  }
}
#endif

bool CsvExport::writeBatch(const std::vector<Row>& batch, std::string& text) {
  // The CSV file first: on a disk both fill, its rows are the run's own.
  if (!csv_.broken) {
    text.clear();
    for (const Row& row : batch) writeRow(row, text);
    csv_.broken = !writeText(csv_, text);
  }
  if (!physics_.broken) {
    text.clear();
    for (const Row& row : batch) writePhysicsRow(row, text);
    physics_.broken = !writeText(physics_, text);
  }
  return !csv_.broken || !physics_.broken;
}

bool CsvExport::writeText(Sink& sink, const std::string& text) {
  std::size_t done = 0;
  if (writeAll(sink.fd, text, &done)) {
    sink.written += static_cast<long long>(done);
    return true;
  }
  const int error = errno;
  // The torn row is cut off: the file ends with its last whole row.
  const std::size_t lastEnd = done == 0 ? std::string::npos : text.rfind('\n', done - 1);
  const std::size_t whole = lastEnd == std::string::npos ? 0 : lastEnd + 1;
  if (whole < done) {
    // A pipe cannot be cut; the reason given stays the write's.
    (void)truncateFile(sink.fd, static_cast<std::uint64_t>(sink.written) + whole);
  }
  if (sink.failed) sink.failed(std::strerror(error));
  return false;
}

void CsvExport::writePhysicsRow(const Row& row, std::string& text) {
  if (row.header) {
    text += PhysicsRows::header();
    return;
  }
  std::array<BodyMotion, kMaxBodies> motion{};
  for (int i = 0; i < row.bodyCount; ++i) {
    const float* v = &row.values[i * 8];
    motion[i] = {v[0], v[1], v[2], v[3]};
  }
  physicsRows_.append(text, row.step, row.seconds, row.days, motion.data());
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
  if (row.header) return;
  // One row is at most 2 + 83 numbers of at most 16 characters and commas.
  char line[kMaxBodies * 8 * 17 + 64];
  char* out = std::to_chars(line, line + sizeof line, row.step).ptr;
  *out++ = ',';
  out = putShortest(out, line + sizeof line, row.seconds);
  *out++ = ',';
  out = putShortest(out, line + sizeof line, row.days);
  for (int k = 0; k < row.bodyCount * 8; ++k) {
    *out++ = ',';
    out = putShortest(out, line + sizeof line, row.values[k]);
  }
  *out++ = '\n';
  text.append(line, out);
}

}  // namespace orbits
