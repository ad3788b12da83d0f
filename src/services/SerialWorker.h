#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vellumo {

// One background thread that runs jobs strictly one after another, in the
// order they were posted. (A QThreadPool limited to one thread does not keep
// that order: a job posted while the thread goes idle can overtake one
// posted just before it.) Destruction runs the jobs still queued, then joins.
class SerialWorker final {
public:
    SerialWorker();
    ~SerialWorker();

    SerialWorker(const SerialWorker &) = delete;
    SerialWorker &operator=(const SerialWorker &) = delete;

    // Callable from any thread. A job must not throw.
    void post(std::function<void()> job);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once the queue exists
};

} // namespace vellumo
