// A save of a followed board description to the rebuilt main window's first complete frame
// (the rebuild signalled, every circle painted and the title line built), against the
// program's cold start to its first frame: `setup_probe` started as a process, timed to
// the "frame" it reports. The two alternate, one of each at a time, and each figure is the
// median of its runs. The save's way is told in two: from the write to the watcher's
// Changed, which waits for the burst of a save to settle (DescriptionWatcher::SettleMs),
// and from there, the rebuild, to the frame; the goal is the rebuild's.

#include "BenchSupport.h"
#include "BoardClasses.h"
#include "DescriptionWatcher.h"
#include "FigureTable.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardProgram.h"
#include "TMainForm.h"
#include "TSetupSupporter.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int Runs = 7;

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? NAN : values[values.size() / 2];
}

// Milliseconds from starting the probe to the first frame it reports; NAN when it does not.
double ColdStartMs()
{
    int fds[2];
    if (pipe(fds) != 0) return NAN;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SETUP_BENCH_READY_FD=", 21) != 0) env.emplace_back(*e);
    env.push_back("SETUP_BENCH_READY_FD=" + std::to_string(fds[1]));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = SETUP_PROBE;
    char* argv[] = {exe.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const long long start = MonotonicNs();
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return NAN;
    }
    std::string text;
    long long frame = -1;
    const long long deadline = start + 30'000'000'000LL;
    while (frame < 0 && MonotonicNs() < deadline) {
        pollfd wait{fds[0], POLLIN, 0};
        if (poll(&wait, 1, 1000) <= 0) continue;
        char buffer[256];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, size_t(got));
        for (size_t at = text.find("frame "); at != std::string::npos && frame < 0;
             at = std::string::npos)
            if (text.find('\n', at) != std::string::npos) frame = std::atoll(text.c_str() + at + 6);
    }
    close(fds[0]);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return frame < 0 ? NAN : double(frame - start) / 1e6;
}

bool FrameComplete(const TBoardProgram& program, int rebuilds, int before)
{
    if (rebuilds <= before) return false;
    auto* form = qobject_cast<TMainForm*>(program.MainForm());
    if (!form || !form->isVisible()) return false;
    for (const TBoardHighlight* circle : form->findChildren<TBoardHighlight*>())
        if (!circle->FirstPaintDone()) return false;
    return form->SetSup && form->SetSup->HeaderLabel();
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatform();
    TApplication app(argc, argv);
    QuietPlatformNoise();

    QTemporaryDir folder;
    QFile shipped(QStringLiteral(SETUP_SOURCE_DIR "/template/MainForm.desc"));
    if (!folder.isValid() || !shipped.open(QIODevice::ReadOnly)) return 1;
    const QByteArray text = shipped.readAll();
    const QString path = folder.filePath(QStringLiteral("MainForm.desc"));
    const auto save = [&](const QByteArray& content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(content) == content.size();
    };
    if (!save(text)) return 1;

    TBoardProgram program({QStringLiteral("Setup"), QStringLiteral("bench"),
                           QStringLiteral("org.example.bench_reload"), QStringLiteral("Setup"),
                           [] { return new TMainForm; }, BoardClasses()});
    int rebuilds = 0;
    QObject::connect(&program, &TBoardProgram::Rebuilt, [&rebuilds] { ++rebuilds; });
    program.OpenFile(path);
    if (!WaitUntil([&] { return FrameComplete(program, rebuilds, 0); }, 30000)) return 1;
    // The program rebuilds at the watcher's Changed; the bench does the same, noting when.
    auto* watcher = program.findChild<DescriptionWatcher*>();
    if (!watcher || !QObject::disconnect(watcher, &DescriptionWatcher::Changed, &program, nullptr))
        return 1;
    long long settled = 0;
    QObject::connect(watcher, &DescriptionWatcher::Changed, &program, [&] {
        settled = MonotonicNs();
        program.ReloadNow();
    });

    std::vector<double> cold, settle, rebuild, reload;
    for (int run = 0; run < Runs; ++run) {
        cold.push_back(ColdStartMs());
        // Each save differs from the one before, as an edit does.
        QByteArray edited = text;
        edited.replace("Title = '&USB Connector'",
                       QByteArray("Title = '&USB Connector ") + QByteArray::number(run) + "'");
        const int before = rebuilds;
        const long long start = MonotonicNs();
        if (!save(edited)) return 1;
        // The real event loop, as the program runs it: the title line is built when it
        // goes idle.
        if (!WaitUntil([&] { return FrameComplete(program, rebuilds, before); }, 30000)) {
            std::fprintf(stderr, "no rebuilt frame after save %d\n", run);
            return 1;
        }
        const long long frame = MonotonicNs();
        settle.push_back(double(settled - start) / 1e6);
        rebuild.push_back(double(frame - settled) / 1e6);
        reload.push_back(double(frame - start) / 1e6);
        // Lets the old window go before the next cold start is timed.
        WaitUntil([] { return false; }, 100);
    }
    if (std::any_of(cold.begin(), cold.end(), [](double ms) { return std::isnan(ms); })) {
        std::fprintf(stderr, "%s did not report its first frame\n", SETUP_PROBE);
        return 1;
    }
    PrintFigureHeader();
    PrintFigure({"description rebuild to rebuilt frame", Median(rebuild), Median(cold), "ms",
                 Figure::RatioAtMost, 0.5});
    // The settling the watcher waits for, against what it is set to.
    PrintFigure({"description save to watcher settled", Median(settle),
                 double(DescriptionWatcher::SettleMs), "ms"});
    PrintFigure({"description save to rebuilt frame", Median(reload), Median(cold), "ms"});
    return 0;
}
