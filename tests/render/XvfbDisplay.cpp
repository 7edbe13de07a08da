#include "tests/render/XvfbDisplay.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {
// Xvfb picks a free display number itself (-displayfd), so test processes running side by side
// never share or kill each other's server. The server stops when the run ends.
class XvfbServer : public ::testing::Environment {
public:
    bool running() const { return server_ > 0; }

    void Start() {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        server_ = fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            // A test process that crashes takes its server with it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(pipeFds[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            const std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        // The server writes its display number once it accepts connections.
        std::string number;
        pollfd waitFor{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (poll(&waitFor, 1, 20000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipeFds[0]);
        if (number.empty()) {
            Stop();
            FAIL() << "Xvfb did not start (is the xvfb package installed?)";
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }

    void TearDown() override { Stop(); }
    void Stop() {
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = -1;
    }

private:
    pid_t server_ = -1;
};

// gtest owns it and calls TearDown at the end of the run.
XvfbServer* const g_server = static_cast<XvfbServer*>(::testing::AddGlobalTestEnvironment(new XvfbServer));
}  // namespace

void EnsureDisplay() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // Mesa unloads its driver when the last context goes; LeakSanitizer then cannot name the
    // library behind the driver's leftovers and tests/lsan.supp cannot match them. Kept loaded,
    // they are named. (Only a diagnosis aid: a missing file changes nothing else.)
    static void* const driver = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    (void)driver;
    const char* display = std::getenv("DISPLAY");
    if ((display && *display) || g_server->running()) return;
    g_server->Start();
}

std::unique_ptr<WindowedBackend> OpenTestWindow(const std::string& title, int width, int height, std::string& error) {
    WindowedBackend::Settings settings;
    settings.title = title;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    return WindowedBackend::Create(settings, error);
}
