/*
 * Prepares a Qt process for measuring, waits on its event loop, and runs the registered Google
 * Benchmark cases while copying their medians into the caller's object. RunBenchmarks fills in
 * missing command-line defaults, then passes the library a reporter that prints the usual table
 * and stores each median on the way. The platform choice goes through the environment and the
 * noise filter through Qt's message handler, so both affect the whole process.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

// Google Benchmark's console table, with every median also kept for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(Medians& medians)
        : ConsoleReporter(OO_Tabular)
        , m_medians(medians)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) m_failed = true;
            // A benchmark run once has no aggregates, so its only run stands in for the median;
            // otherwise individual repetitions are skipped.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (run.aggregate_name != "median" && !single) continue;
            // Only function name and arguments form the key, as in "BM_Name/64"; suffixes such as
            // the repetition count stay out, so lookups don't depend on the flags.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            // The adjusted times are in the benchmark's own unit; dividing by units per second
            // gives seconds, so 250 ns becomes 250 / 1e9.
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            m_medians.Set(name, run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit);
        }
    }

    bool Failed() const { return m_failed; }

private:
    Medians& m_medians;
    bool m_failed = false;
};

QtMessageHandler previousHandler = nullptr;

void FilterPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (previousHandler) previousHandler(type, context, message);
}

bool HasFlag(int argc, char** argv, std::string_view flag)
{
    // Starts after the program name and compares prefixes, so "--benchmark_repetitions=3" counts
    // as having the flag.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).substr(0, flag.size()) == flag) return true;
    return false;
}

} // namespace

void UseOffscreenPlatform()
{
    // A bare "offscreen" is replaced too, because it carries no screen configuration; any other
    // non-empty value stays.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") return;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BENCH_SOURCE_DIR "/offscreen-screen.json");
}

void QuietPlatformNoise()
{
    previousHandler = qInstallMessageHandler(FilterPlatformNoise);
}

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition()) return true;
    QEventLoop loop;
    QTimer poll, timeout;
    // The condition is an arbitrary function with no signal of its own, so a 1 ms timer polls it.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(1);
    timeout.setSingleShot(true);
    timeout.start(timeoutMs);
    loop.exec();
    return condition();
}

bool SpinUntil(const std::function<bool()>& condition, double timeoutSeconds)
{
    const double deadline = Now() + timeoutSeconds;
    while (!condition()) {
        // Checked only between rounds of events, so one slow handler can overrun the deadline.
        if (Now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

bool RunBenchmarks(int argc, char** argv, Medians& medians)
{
    std::vector<std::string> owned(argv, argv + argc);
    if (!HasFlag(argc, argv, "--benchmark_repetitions"))
        owned.emplace_back("--benchmark_repetitions=7");
    if (!HasFlag(argc, argv, "--benchmark_enable_random_interleaving"))
        owned.emplace_back("--benchmark_enable_random_interleaving=true");
    if (!HasFlag(argc, argv, "--benchmark_report_aggregates_only") &&
        !HasFlag(argc, argv, "--benchmark_display_aggregates_only"))
        owned.emplace_back("--benchmark_display_aggregates_only=true");
    // Pointers are taken only after the last append, since growing the vector moves the strings
    // and can leave earlier pointers dangling.
    std::vector<char*> args;
    for (std::string& a : owned)
        args.push_back(a.data());
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    // Initialize has removed the flags it knows; anything left besides the program name stops the
    // run before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    MedianReporter reporter(medians);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return !reporter.Failed();
}
