#pragma once
// What the in-process benchmarks share: the offscreen platform with a fixed screen, waiting
// on the event loop, and running Google Benchmark so that each figure comes out as the
// median of several repetitions, interleaved at random with its baseline.

#include <functional>
#include <map>
#include <string>

// Chooses the offscreen platform with a 1280 × 1024 screen unless QT_QPA_PLATFORM names
// another one. Call before the application object is made.
void UseOffscreenPlatform();

// Drops the offscreen platform's notes about raise() and size hints it cannot carry out.
void QuietPlatformNoise();

// Seconds on a steady clock.
double Now();

// Seconds of CPU time this thread has used.
double ThreadCpuNow();

// Runs the real event loop, which blocks and goes idle between events, until the condition
// holds or the timeout passes; returns the condition's last value.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Processes events without ever blocking until the condition holds; for timed sections,
// where a blocking wait would add the dispatcher's wake-up to the figure. Returns false on
// timeout.
bool SpinUntil(const std::function<bool()>& condition, double timeoutSeconds = 2.0);

// The median over the repetitions of each benchmark, in seconds per iteration, by name
// ("BM_Name" or "BM_Name/arg"): of the wall clock (or of the benchmark's own manual time)
// and of this thread's CPU time.
class Medians {
public:
    void Set(const std::string& name, double seconds, double cpuSeconds)
    {
        m_seconds[name] = {seconds, cpuSeconds};
    }
    // The medians of the named benchmark; throw std::out_of_range when it did not run.
    double Seconds(const std::string& name) const { return m_seconds.at(name).first; }
    double CpuSeconds(const std::string& name) const { return m_seconds.at(name).second; }
    bool Has(const std::string& name) const { return m_seconds.count(name) != 0; }

private:
    std::map<std::string, std::pair<double, double>> m_seconds;
};

// Runs the registered benchmarks with 7 interleaved repetitions (unless the command line
// says otherwise), prints Google Benchmark's own table and returns the medians. Returns
// false when the command line was bad or a benchmark reported an error.
bool RunBenchmarks(int argc, char** argv, Medians& medians);
