// The whole-process figures: start-up (process start to the first complete frame), idle
// (CPU time and wake-ups over a quiet stretch after the help window has opened by itself)
// and peak resident memory, for the setup program (setup_probe) against the baselines of
// baseline_viewer, run alternately so that drift on a shared machine falls on all alike.
//
//   startup_harness [--runs N] [--idle-runs N] [--idle-seconds S] [--settle-ms MS]
//                   [--decoder-variant] [--instructions] [--verbose] <program> <baseline_viewer>
//
// The goals are set against the same visible work. The first complete frame, in wall-clock
// and in CPU time, against the floor (baseline_viewer --floor): the program's first frame
// shown by a plain Qt program. The peak memory against the floor that also opens a plain
// window like the help window 100 ms after its first frame (baseline_viewer --floor
// --help-window), as the program opens its help window by itself before its peak is read.
// The bare QLabel window (baseline_viewer) is reported beside them. --instructions also
// counts the instructions each of the program and the floor executes up to its first frame,
// once each under valgrind's callgrind, a figure that does not move with the machine's load.
// Every run measures start-up and memory; the first --idle-runs runs of the program and the
// floor also watch the idle stretch. --decoder-variant adds the floor decoding with Qt's
// reader instead of the program's decoder. Needs a display with a window manager, so that
// maximised windows are maximised (run-bench.sh starts one).

#include "FigureTable.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Options {
    int Runs = 15;
    int IdleRuns = 3;
    int IdleSeconds = 10;
    int SettleMs = 1000;
    bool Verbose = false;
    bool DecoderVariant = false;
    bool Instructions = false;
    std::string Program, Baseline;
};

// What /proc says of a process, summed over its threads.
struct Activity {
    long long CpuTicks = 0;  // utime + stime, /proc/<pid>/stat
    long long RunNs = 0;     // time on a CPU, /proc/<pid>/task/*/schedstat
    long long Switches = 0;  // voluntary context switches, /proc/<pid>/task/*/status
    long long Preempted = 0; // involuntary context switches
    int Threads = 0;
};

struct Sample {
    bool Ok = false;
    double FrameMs = 0;
    double FrameCpuMs = 0; // the process's CPU time, all threads, when the frame was reported
    double HelpMs = 0;
    // Where the program's start-up goes: main entered, main window made, shown, the
    // supporter's windows built on the first idle.
    double MainMs = 0, CreatedMs = 0, ShownMs = 0, BuiltMs = 0;
    long long PeakKb = 0;
    long long FrameRssKb = 0; // resident memory when the first frame was reported
    bool IdleMeasured = false;
    Activity Idle; // the difference over the idle stretch
};

long long NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

long long StatusField(const std::string& status, const char* field)
{
    const size_t at = status.find(field);
    if (at == std::string::npos) return -1;
    return std::atoll(status.c_str() + at + std::strlen(field));
}

Activity ReadActivity(pid_t pid)
{
    Activity a;
    const std::string base = "/proc/" + std::to_string(pid);
    // The command name may hold blanks; the fields are counted from the closing parenthesis.
    const std::string stat = ReadFile(base + "/stat");
    const size_t close = stat.rfind(')');
    if (close != std::string::npos) {
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        long long utime = 0, stime = 0;
        for (int n = 3; fields >> field && n <= 15; ++n) {
            if (n == 14) utime = std::atoll(field.c_str());
            if (n == 15) stime = std::atoll(field.c_str());
        }
        a.CpuTicks = utime + stime;
    }
    if (DIR* tasks = opendir((base + "/task").c_str())) {
        while (dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.') continue;
            const std::string task = base + "/task/" + entry->d_name;
            a.RunNs += std::atoll(ReadFile(task + "/schedstat").c_str());
            const std::string status = ReadFile(task + "/status");
            a.Switches += StatusField(status, "\nvoluntary_ctxt_switches:");
            a.Preempted += StatusField(status, "\nnonvoluntary_ctxt_switches:");
            ++a.Threads;
        }
        closedir(tasks);
    }
    return a;
}

Activity Difference(const Activity& after, const Activity& before)
{
    return {after.CpuTicks - before.CpuTicks, after.RunNs - before.RunNs,
            after.Switches - before.Switches, after.Preempted - before.Preempted,
            after.Threads - before.Threads};
}

// The lines a measured program has written, "<what> <CLOCK_MONOTONIC ns> <CPU time ns>", by
// what.
class ReadyLines {
public:
    explicit ReadyLines(int fd)
        : m_fd(fd)
    {
    }

    // Reads until the word has come, or the timeout passes, or the program has gone.
    bool Await(const std::string& word, int timeoutMs)
    {
        const long long deadline = NowNs() + static_cast<long long>(timeoutMs) * 1000000;
        while (!Has(word)) {
            const long long left = (deadline - NowNs()) / 1000000;
            if (left <= 0) return false;
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, int(left)) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            m_pending.append(buffer, size_t(n));
            size_t end;
            while ((end = m_pending.find('\n')) != std::string::npos) {
                const std::string line = m_pending.substr(0, end);
                m_pending.erase(0, end + 1);
                std::istringstream fields(line);
                Event event;
                if (fields >> event.What >> event.Ns) {
                    fields >> event.CpuNs;
                    m_seen.push_back(event);
                }
            }
        }
        return true;
    }

    bool Has(const std::string& word) const { return At(word) >= 0; }

    std::string Words() const
    {
        std::string words;
        for (const Event& seen : m_seen)
            words += " " + seen.What;
        return words.empty() ? " nothing" : words;
    }

    // When the word came, or -1.
    long long At(const std::string& word) const
    {
        for (const Event& seen : m_seen)
            if (seen.What == word) return seen.Ns;
        return -1;
    }

    // The program's CPU time when the word came, or -1.
    long long CpuAt(const std::string& word) const
    {
        for (const Event& seen : m_seen)
            if (seen.What == word) return seen.CpuNs;
        return -1;
    }

private:
    struct Event {
        std::string What;
        long long Ns = -1;
        long long CpuNs = -1;
    };

    int m_fd;
    std::string m_pending;
    std::vector<Event> m_seen;
};

Sample RunOnce(const std::string& exe, const std::vector<std::string>& arguments, bool waitHelp,
               bool watchIdle, const Options& options)
{
    Sample s;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return s;
    fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SETUP_BENCH_READY_FD=", 21) != 0) env.emplace_back(*e);
    env.push_back("SETUP_BENCH_READY_FD=" + std::to_string(pipeFds[1]));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> owned = {exe};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : owned)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.Verbose) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const long long start = NowNs();
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", exe.c_str(), std::strerror(spawned));
        close(pipeFds[0]);
        return s;
    }

    ReadyLines lines(pipeFds[0]);
    const std::string statusPath = "/proc/" + std::to_string(pid) + "/status";
    bool ok = lines.Await("frame", 30000);
    // Read at once, before the program goes on to its help window.
    if (ok) s.FrameRssKb = StatusField(ReadFile(statusPath), "\nVmRSS:");
    if (ok && waitHelp) ok = lines.Await("help", 30000);
    if (ok) {
        s.FrameMs = double(lines.At("frame") - start) / 1e6;
        s.FrameCpuMs = double(lines.CpuAt("frame")) / 1e6;
        s.HelpMs = waitHelp ? double(lines.At("help") - start) / 1e6 : 0;
        auto at = [&](const char* word) {
            return lines.Has(word) ? double(lines.At(word) - start) / 1e6 : NAN;
        };
        s.BuiltMs = at("built");
        s.MainMs = at("main");
        s.CreatedMs = at("created");
        s.ShownMs = at("shown");
        std::this_thread::sleep_for(std::chrono::milliseconds(options.SettleMs));
        if (watchIdle) {
            const Activity before = ReadActivity(pid);
            std::this_thread::sleep_for(std::chrono::seconds(options.IdleSeconds));
            s.Idle = Difference(ReadActivity(pid), before);
            s.IdleMeasured = true;
        }
        s.PeakKb = StatusField(ReadFile(statusPath), "\nVmHWM:");
        s.Ok = s.PeakKb > 0;
    } else {
        std::fprintf(stderr, "%s did not report its first frame%s; it reported:%s\n", exe.c_str(),
                     waitHelp ? " and help window" : "", lines.Words().c_str());
    }
    close(pipeFds[0]);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return s;
}

// The instructions a program executes from its start to its first complete frame, counted
// by callgrind, which the program's own SETUP_BENCH_EXIT_AFTER=frame ends there; -1 when it
// could not be counted.
double CountInstructions(const std::string& exe, const std::vector<std::string>& arguments,
                         const Options& options)
{
    char outName[] = "/tmp/startup-callgrind-XXXXXX";
    const int outFd = mkstemp(outName);
    if (outFd < 0) return -1;
    close(outFd);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SETUP_BENCH_", 12) != 0) env.emplace_back(*e);
    env.push_back("SETUP_BENCH_READY_FD=" + std::to_string(pipeFds[1]));
    env.push_back("SETUP_BENCH_EXIT_AFTER=frame");
    std::vector<std::string> owned = {"valgrind", "--tool=callgrind",
                                      std::string("--callgrind-out-file=") + outName, exe};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (std::string& a : owned)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.Verbose) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "valgrind", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    double count = -1;
    if (spawned == 0) {
        ReadyLines lines(pipeFds[0]);
        const bool framed = lines.Await("frame", 300000);
        int status = 0;
        if (!framed) kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
        // callgrind writes "summary: <instructions>" when the process ends.
        const std::string profile = ReadFile(outName);
        const size_t at = profile.find("\nsummary: ");
        if (framed && at != std::string::npos) count = std::atof(profile.c_str() + at + 10);
    } else {
        std::fprintf(stderr, "cannot start valgrind: %s\n", std::strerror(spawned));
    }
    close(pipeFds[0]);
    unlink(outName);
    return count;
}

double Median(std::vector<double> values)
{
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool ParseOptions(int argc, char** argv, Options& o)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto number = [&](int& into) {
            if (i + 1 >= argc) return false;
            into = std::atoi(argv[++i]);
            return true;
        };
        if (arg == "--runs") {
            if (!number(o.Runs)) return false;
        } else if (arg == "--idle-runs") {
            if (!number(o.IdleRuns)) return false;
        } else if (arg == "--idle-seconds") {
            if (!number(o.IdleSeconds)) return false;
        } else if (arg == "--settle-ms") {
            if (!number(o.SettleMs)) return false;
        } else if (arg == "--verbose") {
            o.Verbose = true;
        } else if (arg == "--decoder-variant") {
            o.DecoderVariant = true;
        } else if (arg == "--instructions") {
            o.Instructions = true;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2 || o.Runs < 1) return false;
    o.Program = positional[0];
    o.Baseline = positional[1];
    return true;
}

void PrintActivity(const char* who, int run, const Activity& a)
{
    std::printf("idle %-8s run %d: cpu ticks %lld, on-cpu %lld ns, voluntary switches %lld, "
                "involuntary %lld, threads %+d\n",
                who, run, a.CpuTicks, a.RunNs, a.Switches, a.Preempted, a.Threads);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--idle-runs N] [--idle-seconds S] "
                     "[--settle-ms MS] [--decoder-variant] [--instructions] [--verbose] "
                     "<program> "
                     "<baseline_viewer>\n",
                     argv[0]);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    struct Contender {
        const char* Name;
        std::string Exe;
        std::vector<std::string> Arguments;
        bool IsProgram;
        bool WaitsHelp; // runs on until its help window has opened
        bool WatchIdle;
        std::vector<Sample> Samples;
    };
    std::vector<Contender> contenders = {
        {"program", options.Program, {}, true, true, true, {}},
        {"floor", options.Baseline, {"--floor"}, false, false, true, {}},
        {"QLabel", options.Baseline, {}, false, false, false, {}},
        {"floor+help", options.Baseline, {"--floor", "--help-window"}, false, true, false, {}},
    };
    if (options.DecoderVariant)
        contenders.push_back({"floor/Qt-dec",
                              options.Baseline,
                              {"--floor", "--decoder=qt"},
                              false,
                              false,
                              false,
                              {}});
    for (int run = 0; run < options.Runs; ++run) {
        // Each run starts with the next contender, so drift falls on all of them alike.
        for (size_t k = 0; k < contenders.size(); ++k) {
            Contender& c = contenders[(run + k) % contenders.size()];
            const bool idle = run < options.IdleRuns && c.WatchIdle;
            const Sample s = RunOnce(c.Exe, c.Arguments, c.WaitsHelp, idle, options);
            if (!s.Ok) return 1;
            char events[160] = "";
            if (c.IsProgram)
                std::snprintf(events, sizeof events,
                              "  (main %.1f, made %.1f, shown %.1f, supporter built %.1f, help "
                              "%.1f ms)",
                              s.MainMs, s.CreatedMs, s.ShownMs, s.BuiltMs, s.HelpMs);
            std::printf("run %d %-12s first frame %6.1f ms (CPU %5.1f ms)  RSS then %6lld kB, "
                        "peak %6lld kB%s\n",
                        run, c.Name, s.FrameMs, s.FrameCpuMs, s.FrameRssKb, s.PeakKb, events);
            if (s.IdleMeasured) PrintActivity(c.Name, run, s.Idle);
            c.Samples.push_back(s);
        }
    }
    const std::vector<Sample>& program = contenders[0].Samples;
    const std::vector<Sample>& floor = contenders[1].Samples;
    const std::vector<Sample>& label = contenders[2].Samples;
    const std::vector<Sample>& floorHelp = contenders[3].Samples;

    auto median = [](const std::vector<Sample>& samples, auto field) {
        std::vector<double> values;
        for (const Sample& s : samples)
            values.push_back(field(s));
        return Median(values);
    };
    auto frame = [](const Sample& s) { return s.FrameMs; };
    auto frameCpu = [](const Sample& s) { return s.FrameCpuMs; };
    auto peak = [](const Sample& s) { return double(s.PeakKb) / 1024.0; };
    auto frameRss = [](const Sample& s) { return double(s.FrameRssKb) / 1024.0; };
    auto worst = [](const std::vector<Sample>& samples, auto field) {
        double w = 0;
        for (const Sample& s : samples)
            if (s.IdleMeasured) w = std::max(w, double(field(s.Idle)));
        return w;
    };
    auto onCpu = [](const Activity& a) { return double(a.RunNs) / 1e3; };
    auto ticks = [](const Activity& a) { return double(a.CpuTicks); };
    auto wakeups = [](const Activity& a) { return double(a.Switches + a.Preempted); };

    const std::string idleName = "idle " + std::to_string(options.IdleSeconds) + " s after help: ";
    // The start-up goals, against the same visible work.
    const Figure goals[] = {
        {"start-up: first complete frame vs floor", median(program, frame), median(floor, frame),
         "ms", Figure::RatioAtMost, 1.10},
        {"start-up: CPU time to first frame vs floor", median(program, frameCpu),
         median(floor, frameCpu), "ms", Figure::RatioAtMost, 1.10},
        {"memory: peak RSS vs floor + plain help window", median(program, peak),
         median(floorHelp, peak), "MiB", Figure::RatioAtMost, 1.05},
    };
    PrintFigureHeader();
    for (const Figure& goal : goals)
        PrintFigure(goal);
    if (options.Instructions) {
        const double programCount = CountInstructions(options.Program, {}, options);
        const double floorCount = CountInstructions(options.Baseline, {"--floor"}, options);
        if (programCount > 0 && floorCount > 0)
            PrintFigure({"start-up: instructions to first frame vs floor", programCount / 1e6,
                         floorCount / 1e6, "M"});
        else
            std::printf("instructions: callgrind gave no count (is valgrind installed?)\n");
    }
    PrintFigure(
        {"memory: peak RSS (VmHWM) vs floor", median(program, peak), median(floor, peak), "MiB"});
    PrintFigure({"memory: RSS at first frame vs floor", median(program, frameRss),
                 median(floor, frameRss), "MiB"});
    PrintFigure({idleName + "CPU on-cpu (worst run)", worst(program, onCpu), worst(floor, onCpu),
                 "us", Figure::Zero});
    PrintFigure({idleName + "CPU ticks (worst run)", worst(program, ticks), worst(floor, ticks),
                 "ticks", Figure::Zero});
    PrintFigure({idleName + "wake-ups (worst run)", worst(program, wakeups), worst(floor, wakeups),
                 "switches", Figure::Zero});
    PrintFigure({"start-up vs QLabel", median(program, frame), median(label, frame), "ms"});
    PrintFigure(
        {"start-up: CPU time vs QLabel", median(program, frameCpu), median(label, frameCpu), "ms"});
    PrintFigure({"memory: peak RSS vs QLabel", median(program, peak), median(label, peak), "MiB"});
    PrintFigure({"floor vs QLabel: start-up", median(floor, frame), median(label, frame), "ms"});
    PrintFigure({"floor vs QLabel: memory", median(floor, peak), median(label, peak), "MiB"});
    if (options.DecoderVariant) {
        const std::vector<Sample>& qtDecoder = contenders[4].Samples;
        PrintFigure({"floor, Qt's decoder vs ours: start-up", median(qtDecoder, frame),
                     median(floor, frame), "ms"});
        PrintFigure({"floor, Qt's decoder vs ours: memory", median(qtDecoder, peak),
                     median(floor, peak), "MiB"});
    }
    int missed = 0;
    for (const Figure& goal : goals)
        missed += goal.Met() ? 0 : 1;
    std::printf("start-up goals (frame and its CPU time <= 1.10x the floor, peak memory <= 1.05x "
                "the floor with a help window): %s\n",
                missed ? "MISSED" : "all met");
    return 0;
}
