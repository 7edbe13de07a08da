#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "tests/store/TempDirectory.h"

namespace {

std::string KeyFor(int i) { return "key" + std::to_string(i); }
std::string TextFor(int i) { return "value " + std::to_string(i); }

// The child writes an endless stream of ints and texts and reports each write to the parent once
// Set has returned; the parent kills it mid-stream. Every reported write must be in the profile.
TEST(KeyValueStoreDurability, AKilledWriterLosesNoWriteThatHadReturned) {
    TempDirectory directory;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto store = KeyValueStore::Open(directory.path());
        for (int i = 0; i < 1000000; ++i) {
            if (i % 2 == 0)
                store->SetInt(KeyFor(i), i);
            else
                store->SetString(KeyFor(i), TextFor(i));
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
        _exit(0);
    }

    close(pipeFds[1]);
    std::vector<int> acknowledged;
    int i = 0;
    bool killed = false;
    while (read(pipeFds[0], &i, sizeof i) == sizeof i) {
        acknowledged.push_back(i);
        if (!killed && acknowledged.size() == 150) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_GE(acknowledged.size(), 150u);

    auto store = KeyValueStore::Open(directory.path());
    for (int n : acknowledged) {
        if (n % 2 == 0)
            EXPECT_EQ(store->GetInt(KeyFor(n), -1), n);
        else
            EXPECT_EQ(store->GetString(KeyFor(n)), TextFor(n));
    }
}

}  // namespace
