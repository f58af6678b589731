#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

namespace glyphscope::testing {

// Turns a hang into a failure: unless it is destroyed within the given time, it names what
// hung on stderr and aborts the test program. For code that must not wait on a FIFO or a lock;
// the bound is generous and says nothing about speed.
class Watchdog {
public:
    Watchdog(std::string what, std::chrono::seconds bound)
        : thread_([what = std::move(what), bound, done = done_.get_future()] {
              if (done.wait_for(bound) == std::future_status::timeout) {
                  std::fprintf(stderr, "still waiting after %lld s: %s\n",
                               static_cast<long long>(bound.count()), what.c_str());
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        done_.set_value();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::promise<void> done_;
    std::thread thread_;
};

} // namespace glyphscope::testing
