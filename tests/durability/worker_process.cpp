/*
 * Runs a worker program as a child process and follows it through two pipes, one carrying its
 * one-byte events, the other the bytes that set it working. The constructor returns only once the
 * worker has reported 'r', so a later start() finds it ready. Every event passes through next(),
 * which keeps the commit count whichever method is reading.
 */
#include "tests/durability/worker_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace durability {

namespace {

using namespace std::chrono;

constexpr milliseconds kPatience{20'000};  // far beyond any step; only a hung worker waits this

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error("durability_worker: " + what + " (" + std::strerror(errno) + ")");
}

}  // namespace

WorkerProcess::WorkerProcess(const std::vector<std::string>& args) {
  int out[2], in[2];
  // Close-on-exec keeps these ends out of other workers, which would otherwise hold a pipe open
  // after its own worker died. The copies made by dup2 below lose the flag and survive.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0) fail("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(DURABILITY_WORKER));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int spawned =
      posix_spawn(&pid_, DURABILITY_WORKER, &actions, nullptr, argv.data(), environ);
  // The child's ends are closed here too: while this process held out[1], the event pipe would
  // never reach its end.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(in[0]);
  events_ = out[0];
  control_ = in[1];
  if (spawned != 0) {
    pid_ = -1;
    // posix_spawn returns its error instead of setting errno, which fail() reads.
    errno = spawned;
    fail("cannot start " + std::string(DURABILITY_WORKER));
  }
  if (!waitFor('r')) throw std::runtime_error("durability_worker ended before opening its table");
}

WorkerProcess::~WorkerProcess() {
  if (pid_ > 0) reap(true);
  if (events_ >= 0) ::close(events_);
  if (control_ >= 0) ::close(control_);
}

// Bytes wait in the pipe, so a checking worker that is still busy runs one more check for each
// later call.
void WorkerProcess::start() {
  const char go = 'g';
  if (::write(control_, &go, 1) != 1) fail("cannot start the work");
}

// Returns the event, 0 once the worker's output has ended, or -1 on timeout.
int WorkerProcess::next(milliseconds timeout) {
  pollfd p{events_, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) fail("poll");
    if (ready == 0) return -1;
    char event = 0;
    const ssize_t n = ::read(events_, &event, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("read");
    if (n == 0) return 0;
    if (event == 'c') ++commits_;
    return event;
  }
}

// Other events met on the way are dropped, though a 'c' among them is still counted.
bool WorkerProcess::waitFor(char event) {
  for (;;) {
    const int e = next(kPatience);
    if (e < 0) throw std::runtime_error("durability_worker reported nothing for 20 s");
    if (e == 0) return false;
    if (e == event) return true;
  }
}

void WorkerProcess::watch(microseconds duration) {
  const auto until = steady_clock::now() + duration;
  for (auto now = steady_clock::now(); now < until; now = steady_clock::now()) {
    // poll counts in milliseconds: the last fraction is slept outright.
    const auto left = duration_cast<milliseconds>(until - now);
    // With 2.7 ms left, poll waits 2 ms and the rest is slept; polling with 0 would spin instead.
    // Events arriving during the sleep stay in the pipe for readToEnd.
    if (left.count() == 0) {
      ::usleep(static_cast<useconds_t>(duration_cast<microseconds>(until - now).count()));
      return;
    }
    if (next(left) == 0) return;
  }
}

void WorkerProcess::readToEnd() {
  for (;;) {
    const int e = next(kPatience);
    if (e < 0) throw std::runtime_error("durability_worker reported nothing for 20 s");
    if (e == 0) return;
  }
}

void WorkerProcess::reap(bool killFirst) {
  if (killFirst) ::kill(pid_, SIGKILL);
  while (::waitpid(pid_, &status_, 0) < 0) {
    if (errno != EINTR) fail("waitpid");
  }
  // Once reaped, the pid may be given to another process; -1 stops the destructor from killing
  // that one.
  pid_ = -1;
}

// Reports written before death are still in the pipe, so they are drained afterwards to make the
// commit count complete.
void WorkerProcess::kill() {
  reap(true);
  readToEnd();
}

// Reading comes first: a worker blocked on a full pipe would never exit. Gives -1 if a signal
// ended it.
int WorkerProcess::wait() {
  readToEnd();
  reap(false);
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::uint64_t runSeed() {
  if (const char* fixed = std::getenv("ORBILAN_DURABILITY_SEED")) {
    return std::strtoull(fixed, nullptr, 10);
  }
  return std::random_device{}();
}

}  // namespace durability
