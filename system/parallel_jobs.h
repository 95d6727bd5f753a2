// Independent jobs spread over a few threads. Each job writes only its own result slot, so
// the caller reads the slots in order and what it prints never depends on the threads.
#pragma once

#include <cstddef>
#include <functional>

// How many threads `jobs` jobs are worth, each taking about `jobs_per_worker` of them: one for
// a small batch (starting a thread costs more than it saves), never more than the machine has
// cores, and at most a handful.
std::size_t JobWorkers(std::size_t jobs, std::size_t jobs_per_worker);

// Runs job(index, worker) for every index below `jobs` on `workers` threads, the calling
// thread one of them; `worker` (below `workers`) names the thread, for scratch state of its
// own. Jobs are taken in order of index. The first exception a job throws is thrown again here,
// after every thread has stopped; a thread that cannot be started leaves its share to the others.
void RunJobs(std::size_t jobs, std::size_t workers,
             const std::function<void(std::size_t job, std::size_t worker)>& job);

// The same, while the calling thread first does `meanwhile` and then takes jobs too.
// `meanwhile` may wait for jobs (those must not throw): without a thread to spare the jobs run
// first. What `meanwhile` throws is thrown here after every thread has stopped, as a job's is.
void RunJobs(std::size_t jobs, std::size_t workers,
             const std::function<void(std::size_t job, std::size_t worker)>& job,
             const std::function<void()>& meanwhile);
