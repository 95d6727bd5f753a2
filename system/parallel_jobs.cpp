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
  RunJobs(jobs, workers, job, nullptr);
}

void RunJobs(std::size_t jobs, std::size_t workers,
             const std::function<void(std::size_t job, std::size_t worker)>& job,
             const std::function<void()>& meanwhile) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr first_error;
  std::mutex error_lock;
  const auto keep_error = [&] {
    const std::lock_guard<std::mutex> hold(error_lock);
    if (!first_error) first_error = std::current_exception();
  };
  const auto work = [&](std::size_t worker) {
    for (std::size_t i = next++; i < jobs && !failed; i = next++) {
      try {
        job(i, worker);
      } catch (...) {
        keep_error();
        failed = true;
      }
    }
  };
  // The first helper starts the others, so that this thread is at its own part at once.
  const std::size_t helpers = std::min(workers, jobs) - (jobs == 0 || workers == 0 ? 0 : 1);
  std::thread first;
  if (helpers > 0) {
    try {
      first = std::thread([&] {
        std::vector<std::thread> threads;
        for (std::size_t w = 2; w <= helpers; ++w) {
          try {
            threads.emplace_back(work, w);
          } catch (const std::system_error&) {
            break;  // no thread to spare: the ones running share the rest
          }
        }
        work(1);
        for (std::thread& thread : threads) thread.join();
      });
    } catch (const std::system_error&) {
    }
  }
  if (meanwhile) {
    if (!first.joinable()) work(0);  // `meanwhile` may wait for the jobs
    try {
      meanwhile();
    } catch (...) {
      keep_error();
    }
  }
  work(0);
  if (first.joinable()) first.join();
  if (first_error) std::rethrow_exception(first_error);
}
