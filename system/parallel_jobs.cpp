#include "system/parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Beyond this the jobs wait on the disk and the allocator more than on the cores.
constexpr std::size_t kMostWorkers = 8;

}  // namespace

std::size_t JobWorkers(std::size_t jobs, std::size_t jobs_per_worker) {
  const std::size_t wanted = jobs / std::max<std::size_t>(jobs_per_worker, 1);
  // Asking for the cores reads a file of the system: a small batch does not pay for it, and
  // a process asks once.
  if (wanted <= 1) return 1;
  static const std::size_t cores = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
  return std::clamp<std::size_t>(wanted, 1, std::min(cores, kMostWorkers));
}

void RunJobs(std::size_t jobs, std::size_t workers,
             const std::function<void(std::size_t job, std::size_t worker)>& job) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr first_error;
  std::mutex error_lock;
  const auto work = [&](std::size_t worker) {
    for (std::size_t i = next++; i < jobs && !failed; i = next++) {
      try {
        job(i, worker);
      } catch (...) {
        const std::lock_guard<std::mutex> hold(error_lock);
        if (!first_error) first_error = std::current_exception();
        failed = true;
      }
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t w = 1; w < std::min(workers, jobs); ++w) {
    try {
      threads.emplace_back(work, w);
    } catch (const std::system_error&) {
      break;  // no thread to spare: the ones running share the rest
    }
  }
  work(0);
  for (std::thread& thread : threads) thread.join();
  if (first_error) std::rethrow_exception(first_error);
}
