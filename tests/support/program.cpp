/*
 * Forks a child whose output and error streams feed two pipes, then drains both in one poll loop
 * until each reaches end of file or the deadline passes. Reading them together matters: a child
 * blocked on one full pipe would never finish if the parent were waiting on the other. The child
 * is reaped after the loop, so the status is filled in last.
 */
#include "support/program.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wf::test {

Outcome runProgram(const std::vector<std::string>& args, std::optional<rlim_t> fileSizeLimit) {
    int outPipe[2], errPipe[2];
    if (args.empty() || ::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        int devnull = ::open("/dev/null", O_RDONLY);
        ::dup2(devnull, 0);
        if (fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing
            rlimit r{*fileSizeLimit, *fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        // execv takes pointers to mutable characters, so they point into this copy, which must
        // stay alive and unresized until the call.
        std::vector<std::string> copy = args;
        std::vector<char*> argv;
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    Outcome o;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&o.out, &o.err};
    int open = 2;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (open > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            o.err += "\n(killed: still running after a minute)";
            break;
        }
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP counts as ready because a drained, closed pipe may report it without POLLIN;
            // the read then returns 0 and retires the stream.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the other stream can go on alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    int st = 0;
    ::waitpid(pid, &st, 0);
    // An exit code of 3 stays 3, while the SIGKILL sent at the deadline gives 128 + 9 = 137.
    o.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return o;
}

} // namespace wf::test
