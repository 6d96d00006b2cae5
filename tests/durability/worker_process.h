#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// One durability_worker, started as a separate program (its own Database, its own locks), and
// the events it reports on its standard output (see worker.cpp).
namespace durability {

class WorkerProcess {
 public:
  // Starts the worker with these arguments and waits until its table is open.
  explicit WorkerProcess(const std::vector<std::string>& args);
  ~WorkerProcess();  // kills it if it still runs
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  // Lets it work.
  void start();
  // Reads events until `event` comes; false when the output ended first.
  bool waitFor(char event);
  // Reads events for this long (the worker goes on working meanwhile).
  void watch(std::chrono::microseconds duration);
  // SIGKILL, then reads what it reported before dying.
  void kill();
  // Waits for it to end by itself; its exit status, or -1 when a signal ended it.
  int wait();

  // Write blocks it reported as returned.
  std::int64_t commits() const { return commits_; }

 private:
  // One event; 0 once the output ended, -1 when nothing came in time.
  int next(std::chrono::milliseconds timeout);
  void readToEnd();
  void reap(bool killFirst);

  pid_t pid_ = -1;
  int status_ = 0;
  int events_ = -1;   // its standard output
  int control_ = -1;  // its standard input
  std::int64_t commits_ = 0;
};

// The seed of a randomised test: ORBILAN_DURABILITY_SEED when set (to replay a run), else a
// fresh one. Tests show it with SCOPED_TRACE so that a failure names it.
std::uint64_t runSeed();

}  // namespace durability
