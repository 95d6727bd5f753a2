/*
 * Checks RunJobs and JobWorkers from the caller's side: how jobs are shared among workers, how
 * exceptions come back and how few workers a small batch gets. Jobs record what they did in
 * vectors and atomics owned by the test body. The body reads the results only after RunJobs
 * returns.
 */
#include "system/parallel_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

TEST(ParallelJobs, EveryJobRunsOnceOnAWorkerOfItsOwn) {
  for (const std::size_t workers : {1, 3, 8, 40}) {
    std::vector<int> runs(100, 0);
    std::vector<std::atomic<int>> busy(workers);
    std::atomic<bool> shared{false};
    RunJobs(runs.size(), workers, [&](std::size_t job, std::size_t worker) {
      // A failed ASSERT leaves just this lambda, before busy is indexed out of range.
      ASSERT_LT(worker, workers);
      // Scratch state of one worker is never used by two jobs at once.
      if (busy[worker]++ != 0) shared = true;
      ++runs[job];
      --busy[worker];
    });
    EXPECT_EQ(runs, std::vector<int>(100, 1)) << workers << " workers";
    EXPECT_FALSE(shared);
  }
}

TEST(ParallelJobs, AJobsExceptionReachesTheCaller) {
  std::atomic<int> ran{0};
  EXPECT_THROW(RunJobs(50, 4,
                       [&](std::size_t job, std::size_t) {
                         ++ran;
                         if (job == 7) throw std::runtime_error("job 7");
                       }),
               std::runtime_error);
  // Jobs 0 to 7 make eight: taken in order, they have all been handed out when job 7 throws, and
  // each counts itself first.
  EXPECT_GE(ran, 8);
  EXPECT_NO_THROW(RunJobs(0, 4, [](std::size_t, std::size_t) { FAIL(); }));
}

TEST(ParallelJobs, SmallBatchesStayOnOneThread) {
  EXPECT_EQ(JobWorkers(0, 8), 1u);
  EXPECT_EQ(JobWorkers(7, 8), 1u);
  EXPECT_GE(JobWorkers(1000, 8), 1u);
  EXPECT_LE(JobWorkers(1000, 8), 8u);
}

TEST(ParallelJobs, TheCallerWaitsForJobsMeanwhileOnAnyNumberOfWorkers) {
  // With one worker, a wait run ahead of the jobs on the same thread would never end.
  for (const std::size_t workers : {1, 4}) {
    std::vector<std::atomic<bool>> done(20);
    std::size_t seen = 0;
    RunJobs(
        done.size(), workers,
        [&](std::size_t job, std::size_t) {
          done[job] = true;
          done[job].notify_one();
        },
        [&] {
          for (std::atomic<bool>& d : done) {
            d.wait(false);
            ++seen;
          }
        });
    EXPECT_EQ(seen, done.size()) << workers << " workers";
  }
  EXPECT_THROW(
      RunJobs(
          8, 4, [](std::size_t, std::size_t) {}, [] { throw std::runtime_error("meanwhile"); }),
      std::runtime_error);
}
