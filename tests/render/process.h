// Starting the game and its helpers (Xvfb, xdotool) as separate processes from a test.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <memory>

namespace lh::test {

// The program's full path when it is on PATH, or none.
inline std::optional<std::filesystem::path> onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return std::nullopt;
}

// A child process; killed (SIGTERM, then SIGKILL) if still running when this goes.
class Process {
public:
    struct Options {
        std::map<std::string, std::string> env;  // set in the child on top of this process's environment
        std::filesystem::path output;           // the child's stdout and stderr go here (default: /dev/null)
        int keepFd = -1;                        // one more descriptor the child keeps open
    };

    Process(const std::vector<std::string>& argv, const Options& o) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        for (const auto& [k, v] : o.env) ::setenv(k.c_str(), v.c_str(), 1);
        int out = ::open(o.output.empty() ? "/dev/null" : o.output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0) ::dup2(in, 0);
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != o.keepFd) ::close(fd);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ~Process() { stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }

    // The exit status once the process has ended within the time (-signal when killed by one).
    std::optional<int> waitFor(std::chrono::milliseconds limit) {
        if (status_) return status_;
        auto end = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0) {
            int st = 0;
            pid_t r = ::waitpid(pid_, &st, WNOHANG);
            if (r == pid_) {
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -WTERMSIG(st);
                pid_ = -1;
                return status_;
            }
            if (std::chrono::steady_clock::now() > end) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status_;
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        if (!waitFor(std::chrono::milliseconds(3000))) {
            ::kill(pid_, SIGKILL);
            waitFor(std::chrono::milliseconds(3000));
        }
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// A virtual X server on a display it picks itself (Xvfb -displayfd): gives the display name
// (":N"), or an empty name when it did not come up within the time; `server` keeps it running.
inline std::string startXvfb(const std::filesystem::path& program, const std::string& screen,
                             const std::filesystem::path& log, std::unique_ptr<Process>& server) {
    int fds[2];
    if (::pipe(fds) != 0) return "";
    server = std::make_unique<Process>(std::vector<std::string>{program.string(), "-displayfd", std::to_string(fds[1]),
                                                                "-screen", "0", screen, "-nolisten", "tcp"},
                                       Process::Options{{}, log, fds[1]});
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char c;
    while (std::chrono::steady_clock::now() < end && ::poll(&p, 1, 200) >= 0) {
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    return number.empty() ? "" : ":" + number;
}

// Runs a program to its end and gives its status and what it printed.
struct Ran {
    int status = -1;
    std::string output;
};

inline Ran runToEnd(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                    const std::filesystem::path& scratch, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    std::filesystem::path out = scratch / "output.txt";
    std::filesystem::remove(out);
    Ran r;
    {
        Process p(argv, {env, out, -1});
        auto st = p.waitFor(limit);
        r.status = st ? *st : -1000;
    }
    std::FILE* f = std::fopen(out.c_str(), "r");
    if (f) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) r.output.append(buf, n);
        std::fclose(f);
    }
    return r;
}

}  // namespace lh::test
