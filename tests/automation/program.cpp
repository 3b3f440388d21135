/*
 * Starts child processes for end-to-end tests and gathers their output and exit status. Each child
 * goes through spawn, which wires its standard streams, enters the given folder and executes the
 * command. Sandbox::runCommand hands over all input at once, drains both outputs until they close
 * and then reaps the child; run and script only build its arguments. Conversation keeps the pipes
 * open instead, so a test can alternate send and readLine, and ends with finish or, failing that,
 * a kill in the destructor.
 */
#include "program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/json.h"

namespace e2e {

namespace {

// Generous: a run that hangs is a failure, not a stuck test suite.
constexpr int kRunLimitMs = 90000;

// The pointers lead into args, so args must stay alive and unchanged while the result is in use.
// execvp needs the null to find the end of the list.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> v;
    for (std::string& a : args) v.push_back(a.data());
    v.push_back(nullptr);
    return v;
}

// fork and exec the program in dir with the three pipes given (-1: /dev/null for stdin).
// argv[0] is looked up on PATH unless it holds a slash.
int spawn(const std::string& dir, std::vector<std::string> args, int in, int out, int err,
          const std::vector<int>& closeInChild) {
    // Built before the fork, so the child allocates nothing for it and goes on to plain system
    // calls.
    std::vector<char*> argv = argvOf(args);
    const pid_t pid = fork();
    // The parent leaves here with the child's id, or with -1 when fork failed; all that follows
    // runs in the child.
    if (pid != 0) return pid;
    if (in < 0) in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The originals must go once dup2 has copied them: a child still holding the write end of its
    // own input pipe would never see end of file there.
    for (const int fd : closeInChild) close(fd);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execvp(argv[0], argv.data());
    // Reached only when execvp failed. _exit skips the exit handlers and stream buffers copied
    // from the test process.
    _exit(127);
}

int waitFor(int pid) {
    int raw = 0;
    if (waitpid(pid, &raw, 0) != pid) return -1;
    // A child ended by a signal has no exit status, so a run killed at the time limit gives -1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

std::vector<rapidjson::Document> Outcome::lines() const {
    std::vector<rapidjson::Document> docs;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::string error;
        auto doc = engine::parseJson(line, &error);
        if (!doc) {
            ADD_FAILURE() << "standard output line is not JSON (" << error << "): " << line;
            continue;
        }
        docs.push_back(std::move(*doc));
    }
    return docs;
}

std::vector<rapidjson::Document> eventsNamed(const Sandbox& box, const std::string& file,
                                             const std::string& ev) {
    Outcome trace;
    // The file's text takes the place of standard output, so that lines() does the parsing and
    // reports bad lines.
    trace.out = box.read(file);
    std::vector<rapidjson::Document> out;
    for (auto& e : trace.lines()) {
        if (ev == e["ev"].GetString()) out.push_back(std::move(e));
    }
    return out;
}

Sandbox::Sandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ll-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
    dir_ = pattern;
}

Sandbox::~Sandbox() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void Sandbox::write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
}

std::string Sandbox::read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Outcome Sandbox::run(const std::vector<std::string>& args, const std::string& input) const {
    std::vector<std::string> argv = {LL_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv, input);
}

Outcome Sandbox::runCommand(const std::vector<std::string>& argv, const std::string& input) const {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    const int pid =
        spawn(dir_, argv, in[0], out[1], err[1], {in[0], in[1], out[0], out[1], err[0], err[1]});
    // The parent must drop the child's ends: while it held a write end itself, reading out[0] or
    // err[0] would never reach end of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Without this, writing to a child that has already exited would kill the test process; with
    // it, write returns -1. The setting holds for the whole process.
    signal(SIGPIPE, SIG_IGN);
    if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) {
        // The program may have ended before reading: its status tells.
    }
    close(in[1]);

    Outcome run;
    // Both outputs are polled together, so a child that fills one pipe is not left blocked while
    // the other is being read.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunLimitMs);
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        // All rounds share one deadline: after 30000 ms of output, the next poll may wait at most
        // 60000 ms.
        if (left <= 0 || poll(fds, 2, static_cast<int>(left)) <= 0) {
            ADD_FAILURE() << "the program did not finish in time";
            kill(pid, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[65536];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                // poll skips negative descriptors, and the closing loop below does too.
                fds[i].fd = -1;
                --open;
            } else {
                sinks[i]->append(buf, static_cast<size_t>(n));
            }
        }
    }
    for (const pollfd& p : fds) {
        if (p.fd >= 0) close(p.fd);
    }
    run.status = waitFor(pid);
    return run;
}

Outcome Sandbox::script(const std::string& text, std::vector<std::string> extra) const {
    write("script.txt", text);
    std::vector<std::string> args = {"--headless", "--data",   "data",      "--seed",
                                     "1",          "--script", "script.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
}

Conversation::Conversation(const Sandbox& box, const std::vector<std::string>& args) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        ADD_FAILURE() << "no pipes";
        return;
    }
    // Standard error goes to a file, since nothing here drains a second pipe and a full one would
    // block the program.
    const int err = open(box.path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argv = {LL_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = spawn(box.dir(), argv, in[0], out[1], err, {in[0], in[1], out[0], out[1], err});
    close(in[0]);
    close(out[1]);
    close(err);
    in_ = in[1];
    out_ = out[0];
    signal(SIGPIPE, SIG_IGN);
}

Conversation::~Conversation() {
    // After finish pid_ is -1, so the child is neither killed nor reaped again.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitFor(pid_);
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
}

void Conversation::send(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        ADD_FAILURE() << "could not send: " << line;
}

std::string Conversation::readLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // One read may bring several lines or part of one: "a\nb\nc" yields a, then b without
        // polling, while c stays buffered until its newline comes.
        if (const size_t nl = buffered_.find('\n'); nl != std::string::npos) {
            std::string line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd p{out_, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return {};
        char buf[4096];
        const ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0) return {};
        buffered_.append(buf, static_cast<size_t>(n));
    }
}

int Conversation::finish() {
    close(in_);
    in_ = -1;
    const int status = waitFor(pid_);
    pid_ = -1;
    return status;
}

}  // namespace e2e
