// The door recipes of docs/hosting.md, run as a host would run them: a
// throwaway account whose only command is the door script, sshd with
// ForceCommand and inetd with telnetd's exec option on 127.0.0.1, and the
// real ssh and telnet clients in a tmux pane. Each walk goes into a
// Section, reads an Article, saves it (the save lands in the save folder
// the script sets), and hangs up; the run must be gone after it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/wait.h>

#include <csignal>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "issue/content.h"
#include "tests/driver/run_driver.h"
#include "tests/shell/terminal_screen.h"
#include "tests/stream_text.h"
#include "tests/terminal/test_process.h"
#include "tests/terminal/tmux_pane.h"

namespace zx::testing {
namespace {

namespace fs = std::filesystem;

bool executable(const char* path) { return ::access(path, X_OK) == 0; }

// A port on 127.0.0.1 that no one listens on now.
int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

bool accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

void writeText(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path) << text;
    ::chmod(path.c_str(), mode);
}

// A daemon started in the foreground, killed at the end.
struct Daemon {
    pid_t pid = -1;
    bool start(const std::vector<std::string>& argv, const std::string& log) {
        pid = ::fork();
        if (pid == 0) {
            int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        return pid > 0;
    }
    ~Daemon() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
};

// The host: a folder the account can reach, the account, its door script.
struct Host {
    TempDir dir;
    std::string account = "zxdoor" + std::to_string(::getpid() % 100000);
    std::string saves, door, program;
    bool made = false;

    bool make() {
        ::chmod(dir.path.c_str(), 0755);
        saves = dir.file("saves");
        fs::create_directories(saves);
        fs::create_directories(dir.file("home"));
        // A copy of the program where the account can run it.
        program = dir.file("zembrowix");
        fs::copy_file(MagazineProgram, program);
        ::chmod(program.c_str(), 0755);
        if (runCommand({"useradd", "-M", "-d", dir.file("home"), "-s", "/bin/sh", account}).status != 0) return false;
        made = true;
        // No password, but not locked: sshd lets a locked account in by no key.
        runCommand({"usermod", "-p", "*", account});
        runCommand({"chown", account, saves, dir.file("home")});
        // The recipe's door script.
        door = dir.file("door.sh");
        writeText(door,
                  "#!/bin/sh\n"
                  "ZEMBROWIX_SAVE_DIR=" + saves + " ZEMBROWIX_IDLE_MINUTES=10 exec " + program + "\n",
                  0755);
        return true;
    }
    ~Host() {
        if (made) {
            runCommand({"pkill", "-KILL", "-u", account});
            runCommand({"userdel", account});
        }
    }
    bool doorRunning() const { return runCommand({"pgrep", "-u", account, "-x", "zembrowix"}).status == 0; }
};

std::string missingForHosting() {
    if (::geteuid() != 0) return "the hosting test makes a throwaway account: run it as root";
    for (const char* path : {"/usr/sbin/sshd", "/usr/bin/ssh", "/usr/bin/ssh-keygen", "/usr/sbin/inetd",
                             "/usr/sbin/telnetd", "/usr/bin/telnet", "/usr/sbin/useradd", "/usr/sbin/userdel"}) {
        if (!executable(path)) return std::string(path) + " is not installed (make hosting-deps)";
    }
    if (!tmuxInstalled()) return "tmux is not installed";
    return "";
}

// The screens the walk meets, as the console holds them.
std::string openingStream() {
    return asScreen(TheIssue.titleScreen) + asScreen(TheIssue.creditsScreen) + asScreen(TheIssue.pageOneScreen);
}

// The clients are started with TERM=xterm-256color, which both pass on to
// the door: it draws in 256 colours.
constexpr PaneCheck DoorPane{ColourDepth::Colours256, false};
constexpr const char* ClientTerm = "TERM=xterm-256color ";

// The walk every recipe must carry: past the opening Screens to Page One,
// into the first Section and its first Article, F2 and a name; the file is
// in the save folder; then the line is dropped.
void walkAndHangUp(const Host& host, const Tmux& tmux) {
    ASSERT_GT(TheIssue.sectionCount, 0);
    const Section& section = *TheIssue.sections[0];
    const MenuItem* item = nullptr;
    for (int i = 0; i < section.itemCount && item == nullptr; ++i) {
        if (section.items[i].kind == ItemKind::PagedArticle) item = &section.items[i];
    }
    ASSERT_NE(item, nullptr) << "the first Section has no Article";

    EXPECT_EQ(awaitPane(tmux, consoleAfter(asScreen(TheIssue.titleScreen)), DoorPane), "") << "the title";
    tmux.literal("x");
    EXPECT_EQ(awaitPane(tmux, consoleAfter(asScreen(TheIssue.titleScreen) + asScreen(TheIssue.creditsScreen)), DoorPane), "");
    tmux.literal("x");
    EXPECT_EQ(awaitPane(tmux, consoleAfter(openingStream()), DoorPane), "") << "Page One";
    tmux.literal(std::string(1, section.key));
    const std::string menu = openingStream() + asScreen(section.menuScreen);
    EXPECT_EQ(awaitPane(tmux, consoleAfter(menu), DoorPane), "") << "the menu";
    tmux.literal(std::string(1, item->key));
    std::string shown;
    ASSERT_TRUE(awaitPaneText(tmux, "<ESC>", shown)) << shown; // the page prompt
    tmux.keys({"F2"});
    ASSERT_TRUE(awaitPaneText(tmux, "Save this article as", shown)) << shown;
    tmux.literal("walk.txt");
    tmux.keys({"Enter"});
    const std::string saved = host.saves + "/walk.txt";
    EXPECT_TRUE(waitUntil([&] { return fs::exists(saved) && fs::file_size(saved) > 0; })) << "nothing saved";
    ASSERT_TRUE(awaitPaneText(tmux, "<ESC>", shown)) << shown; // the first Page again

    EXPECT_TRUE(host.doorRunning());
    tmux.run({"kill-session", "-t", Tmux::PaneSession}); // the client goes, the line with it
    EXPECT_TRUE(waitUntil([&] { return !host.doorRunning(); })) << "the door outlived the hang-up";
}

class Hosting : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing = missingForHosting();
        if (!missing.empty()) GTEST_SKIP() << missing;
        ASSERT_TRUE(host.make()) << "could not make the account " << host.account;
    }
    Host host;
};

TEST_F(Hosting, SshWithForceCommand) {
    const std::string d = host.dir.path;
    for (const char* key : {"host_key", "client_key"}) {
        ASSERT_EQ(runCommand({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", d + "/" + key}).status, 0);
    }
    fs::copy_file(d + "/client_key.pub", d + "/authorized_keys");
    const int port = freePort();
    writeText(d + "/sshd_config",
              "Port " + std::to_string(port) + "\nListenAddress 127.0.0.1\nHostKey " + d +
                  "/host_key\nPidFile " + d + "/sshd.pid\nAuthorizedKeysFile " + d +
                  "/authorized_keys\nStrictModes no\nUsePAM no\nPasswordAuthentication no\n"
                  "KbdInteractiveAuthentication no\nAllowUsers " + host.account + "\nForceCommand " +
                  host.door + "\nLogLevel ERROR\n",
              0644);
    fs::create_directories("/run/sshd"); // sshd's own empty folder for its unprivileged part
    Daemon sshd;
    ASSERT_TRUE(sshd.start({"/usr/sbin/sshd", "-D", "-e", "-f", d + "/sshd_config"}, d + "/sshd.log"));
    ASSERT_TRUE(waitUntil([&] { return accepts(port); })) << readFile(d + "/sshd.log").value_or("");

    Tmux tmux("hosting-ssh");
    ASSERT_TRUE(tmux.start(std::string("exec env ") + ClientTerm + "ssh -tt -i " + d + "/client_key -o StrictHostKeyChecking=no"
                           " -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR -p " + std::to_string(port) + " " +
                           host.account + "@127.0.0.1"));
    walkAndHangUp(host, tmux);
    if (HasFailure()) std::cerr << readFile(d + "/sshd.log").value_or("") << "\n";
}

TEST_F(Hosting, TelnetFromInetd) {
    const std::string d = host.dir.path;
    const int port = freePort();
    writeText(d + "/inetd.conf",
              "127.0.0.1:" + std::to_string(port) + " stream tcp nowait " + host.account +
                  " /usr/sbin/telnetd telnetd -h -E " + host.door + "\n",
              0644);
    Daemon inetd;
    ASSERT_TRUE(inetd.start({"/usr/sbin/inetd", "-d", d + "/inetd.conf"}, d + "/inetd.log"));
    ASSERT_TRUE(waitUntil([&] { return accepts(port); })) << readFile(d + "/inetd.log").value_or("");

    Tmux tmux("hosting-telnet");
    ASSERT_TRUE(tmux.start(std::string("exec env ") + ClientTerm + "telnet 127.0.0.1 " + std::to_string(port)));
    walkAndHangUp(host, tmux);
    if (HasFailure()) std::cerr << readFile(d + "/inetd.log").value_or("") << "\n";
}

} // namespace
} // namespace zx::testing
