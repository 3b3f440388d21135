#pragma once
// Runs the real ludo-ladders program in a fresh folder and collects what it says.
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace e2e {

// Script lines from the start to the multiplayer setup of Ludo, by touch.
inline constexpr const char* kToTheSetup =
    "wait 5.5\n"
    "tapon MN_play.png\n"
    "wait 2\n"
    "tapon LV_ludo.png\n"
    "wait 2\n"
    "tapon LV_multi_player.png\n"
    "wait 2\n";

struct Outcome {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out, err;
    // Standard output, one parsed JSON document a line; a line that is not JSON fails the test.
    [[nodiscard]] std::vector<rapidjson::Document> lines() const;
};

class Sandbox;

// Script lines from the launch to the Ludo mode screen (computer or multiplayer), by touch.
inline constexpr const char* kToTheLudoModes =
    "wait 5.5\ntapon MN_play.png\nwait 2\ntapon LV_ludo.png\nwait 2\n";

// Events of one name from a trace file of the sandbox.
[[nodiscard]] std::vector<rapidjson::Document> eventsNamed(const Sandbox& box,
                                                           const std::string& file,
                                                           const std::string& ev);

// A fresh working folder per test (removed at the end), holding the data folder "data".
class Sandbox {
  public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;
    [[nodiscard]] const std::string& dir() const { return dir_; }
    [[nodiscard]] std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void write(const std::string& name, const std::string& text) const;
    [[nodiscard]] std::string read(const std::string& name) const;

    // The program with these arguments, in this folder, with input on standard input.
    [[nodiscard]] Outcome run(const std::vector<std::string>& args,
                              const std::string& input = "") const;
    // Any command (argv[0] looked up on PATH), in this folder.
    [[nodiscard]] Outcome runCommand(const std::vector<std::string>& argv,
                                     const std::string& input = "") const;
    // A headless run of a script (written to a file), with a fixed seed and the data folder.
    [[nodiscard]] Outcome script(const std::string& text,
                                 std::vector<std::string> extra = {}) const;

  private:
    std::string dir_;
};

// The program on standard input, one command at a time: send a line, read its answer.
class Conversation {
  public:
    Conversation(const Sandbox& box, const std::vector<std::string>& args);
    ~Conversation();
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;
    void send(const std::string& line);
    // The next line of standard output; empty when the program closed it (or took too long).
    std::string readLine(int timeoutMs = 20000);
    // Closes standard input and waits; the exit status.
    int finish();

  private:
    int pid_ = -1, in_ = -1, out_ = -1;
    std::string buffered_;
};

}  // namespace e2e
