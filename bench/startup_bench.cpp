// Start-up of the gallery to its first painted frame (headless) against start-up of the
// same program leaving at once, both as fresh processes, the ratio of their median wall
// times over repeated runs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// Starts the given program again and again and times each process from before the spawn until it
// has exited. RunOnce gives one time in milliseconds or -1, Median passes a -1 on at once, and
// main then reports the failure instead of a ratio. The two measurements differ only in the
// argument passed to the program.
extern char** environ;

namespace {

double RunOnce(const std::string& program, const char* arg)
{
    // posix_spawn wants a null-terminated array of non-const pointers but does not change the
    // strings, hence the casts.
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(arg), nullptr};
    const auto start = std::chrono::steady_clock::now();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptor 1 is standard output, so the child's text does not mix with the results; its
    // error messages still show.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int rc = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    // posix_spawn returns the error number itself. There is no child to wait for in that case.
    if (rc != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A crash or a non-zero exit gives no time, so a run cut short cannot lower the median.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(const std::string& program, const char* arg, int runs)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const double ms = RunOnce(program, arg);
        if (ms < 0)
            return -1;
        t.push_back(ms);
    }
    std::sort(t.begin(), t.end());
    // With an even count this is the upper of the two middle values: 4 runs give t[2]. runs must
    // be at least 1, which main ensures.
    return t[t.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_bench PATH-TO-GALLERY [RUNS]\n");
        return 2;
    }
    const std::string gallery = argv[1];
    // atoi gives 0 for text that is not a number, so "abc", "0" and "-5" all become one run.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    const double empty = Median(gallery, "--version", runs);
    const double frame = Median(gallery, "--first-frame", runs);
    if (empty <= 0 || frame <= 0) {
        std::fprintf(stderr, "startup_bench: a run failed\n");
        return 1;
    }
    std::printf("empty start: %.2f ms, first painted frame: %.2f ms (medians of %d)\n", empty, frame, runs);
    std::printf("ratio first-frame / empty: %.2f\n", frame / empty);
    return 0;
}
