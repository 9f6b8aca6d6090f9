// One instance per key: the first claim listens, later ones hand their word to it and hear its
// answer; the key is free again once its holder is gone, however it went.
#include <gtest/gtest.h>

#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "platform/session/InstanceChannel.h"

namespace {

using namespace std::chrono_literals;
using session::InstanceChannel;
using testing_support::TempDir;

// Each claim or send may wait this long on the holder. It is generous so that a slow machine does
// not fail the tests; the hang test passes its own much shorter wait.
constexpr auto kPatience = 5s;

// The words a listening channel heard; it knows "show" only.
struct Ears {
    std::mutex mutex;
    std::vector<std::string> words;
    // The callback captures this, so the Ears must outlive every channel that holds it. Words are
    // recorded under the mutex because a listener may add them while a test reads them, and the
    // return value tells the sender whether the word was known.
    InstanceChannel::Heard Heard() {
        return [this](std::string_view word) {
            std::lock_guard lock(mutex);
            words.emplace_back(word);
            return word == "show";
        };
    }
    // The copy is taken under the lock, so a comparison never sees a list that is still growing.
    std::vector<std::string> Words() {
        std::lock_guard lock(mutex);
        return words;
    }
};

// A failed claim is reported as a test failure with its message, and a default Claim is returned
// so that the test's own checks still run and fail on it.
InstanceChannel::Claim MustClaim(const std::string& folder, const std::string& key, std::string_view word,
                                 InstanceChannel::Heard heard) {
    auto claim = InstanceChannel::ClaimOrSend(folder, key, word, std::move(heard), kPatience);
    EXPECT_TRUE(claim) << claim.GetError().message;
    if (!claim) return {};
    return std::move(claim.Value());
}

TEST(InstanceChannelTest, TheFirstClaimListensAndASecondHandsItsWordOver) {
    TempDir dir;
    Ears first;
    InstanceChannel::Claim running = MustClaim(dir.Path(), "/home/u/.config/tavolin/Tavolin.ini", "show", first.Heard());
    ASSERT_NE(running.listening, nullptr);
    EXPECT_TRUE(first.Words().empty()) << "the first claim sends nothing";

    Ears second;
    // Same folder and key, so this claim finds the key taken. It sends "show", gets Done because
    // first's callback returned true, and gets no listener of its own.
    InstanceChannel::Claim again = MustClaim(dir.Path(), "/home/u/.config/tavolin/Tavolin.ini", "show", second.Heard());
    EXPECT_EQ(again.listening, nullptr);
    EXPECT_EQ(again.answer, InstanceChannel::Answer::Done);
    EXPECT_EQ(first.Words(), std::vector<std::string>{"show"});
    // second's callback is never called, because only the holder listens.
    EXPECT_TRUE(second.Words().empty());
}

TEST(InstanceChannelTest, AWordTheRunningInstanceDoesNotKnowIsAnsweredSo) {
    TempDir dir;
    Ears ears;
    InstanceChannel::Claim running = MustClaim(dir.Path(), "key", "show", ears.Heard());
    ASSERT_NE(running.listening, nullptr);
    // This start only sends, so it passes no callback.
    InstanceChannel::Claim again = MustClaim(dir.Path(), "key", "dance", nullptr);
    EXPECT_EQ(again.listening, nullptr);
    // The holder's callback returned false for "dance", and the sender receives that as Unknown;
    // the word is still recorded.
    EXPECT_EQ(again.answer, InstanceChannel::Answer::Unknown);
    EXPECT_EQ(ears.Words(), std::vector<std::string>{"dance"});
}

TEST(InstanceChannelTest, DifferentSettingsFilesRunSideBySide) {
    TempDir dir;
    Ears a, b;
    InstanceChannel::Claim first = MustClaim(dir.Path(), "/opt/a/Tavolin.ini", "show", a.Heard());
    InstanceChannel::Claim second = MustClaim(dir.Path(), "/opt/b/Tavolin.ini", "show", b.Heard());
    EXPECT_NE(first.listening, nullptr);
    EXPECT_NE(second.listening, nullptr);
    // Distinct keys give distinct socket files in one folder, so neither claim meets the other's
    // lock.
    EXPECT_NE(first.listening->SocketPath(), second.listening->SocketPath());
    EXPECT_TRUE(a.Words().empty());
    EXPECT_TRUE(b.Words().empty());
}

TEST(InstanceChannelTest, TheKeyIsFreeOnceItsHolderHasGone) {
    TempDir dir;
    Ears ears;
    {
        InstanceChannel::Claim running = MustClaim(dir.Path(), "key", "show", ears.Heard());
        ASSERT_NE(running.listening, nullptr);
    }
    InstanceChannel::Claim next = MustClaim(dir.Path(), "key", "show", ears.Heard());
    EXPECT_NE(next.listening, nullptr);
    // An empty log shows that the new claim listened instead of sending to a stale socket.
    EXPECT_TRUE(ears.Words().empty());
}

// A command from the shell reaches the running instance and never becomes one itself: with
// nobody running (never, or no more) it says so and leaves the key free.
TEST(InstanceChannelTest, ACommandGoesToTheRunningInstanceOnly) {
    TempDir dir;
    // The outer result fails only on an error. Its value is empty when nobody holds the key and
    // otherwise holds the holder's answer.
    auto none = InstanceChannel::SendIfRunning(dir.Path(), "key", "next", kPatience);
    ASSERT_TRUE(none) << none.GetError().message;
    EXPECT_FALSE(none.Value()) << "no instance ever ran";

    Ears ears;
    {
        InstanceChannel::Claim running = MustClaim(dir.Path(), "key", "show", ears.Heard());
        ASSERT_NE(running.listening, nullptr);
        auto sent = InstanceChannel::SendIfRunning(dir.Path(), "key", "show", kPatience);
        ASSERT_TRUE(sent) << sent.GetError().message;
        EXPECT_EQ(sent.Value(), InstanceChannel::Answer::Done);
        auto unknown = InstanceChannel::SendIfRunning(dir.Path(), "key", "dance", kPatience);
        ASSERT_TRUE(unknown) << unknown.GetError().message;
        EXPECT_EQ(unknown.Value(), InstanceChannel::Answer::Unknown);
    }
    // Both words reached the holder in the order sent, the known one and the unknown one alike.
    EXPECT_EQ(ears.Words(), (std::vector<std::string>{"show", "dance"}));

    auto gone = InstanceChannel::SendIfRunning(dir.Path(), "key", "next", kPatience);
    ASSERT_TRUE(gone) << gone.GetError().message;
    EXPECT_FALSE(gone.Value()) << "the instance has ended; its lock file is left";
    // The failed send took nothing, so a claim made right after it still listens.
    InstanceChannel::Claim next = MustClaim(dir.Path(), "key", "show", ears.Heard());
    EXPECT_NE(next.listening, nullptr) << "the command claimed nothing";
}

// A holder killed outright leaves its socket file behind; the kernel lets its lock go, and the
// next start listens in its place.
TEST(InstanceChannelTest, AHolderKilledOutrightLeavesTheKeyFree) {
    TempDir dir;
    // With one byte over the pipe, the child reports whether its claim listens before the parent
    // goes on: 'y' if it does, 'n' if it does not or if the claim failed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto claim = InstanceChannel::ClaimOrSend(dir.Path(), "key", "show", [](std::string_view) { return true; }, 5s);
        const char told = claim && claim.Value().listening ? 'y' : 'n';
        ssize_t written = write(ready[1], &told, 1);
        (void)written;
        // pause keeps the child, and with it the claim, alive until the kill.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that dies without writing gives read an end of
    // file, so the assert fails instead of hanging.
    close(ready[1]);
    char told = 0;
    ASSERT_EQ(read(ready[0], &told, 1), 1);
    close(ready[0]);
    ASSERT_EQ(told, 'y');
    // The socket file is the key's FileStem plus ".socket" in the folder, and its presence shows
    // that the child listened there.
    const std::string socketPath = dir.File(InstanceChannel::FileStem("key") + ".socket");
    struct stat status {};
    ASSERT_EQ(stat(socketPath.c_str(), &status), 0);

    kill(child, SIGKILL);
    // Reaping the child makes sure it has fully ended, and its lock has gone with it, before the
    // next claim tries the key.
    waitpid(child, nullptr, 0);
    ASSERT_EQ(stat(socketPath.c_str(), &status), 0) << "a killed holder cannot clear its socket away";

    Ears ears;
    InstanceChannel::Claim next = MustClaim(dir.Path(), "key", "show", ears.Heard());
    EXPECT_NE(next.listening, nullptr);
    EXPECT_TRUE(ears.Words().empty());
}

// Many starts at once: exactly one runs, and every other one is answered by it.
TEST(InstanceChannelTest, OfManyStartsAtOnceOneListensAndTheOthersAreAnswered) {
    TempDir dir;
    constexpr int kStarts = 8;
    Ears ears;
    std::atomic<int> listening{0}, answered{0};
    // Each thread writes only its own slot, so the vector needs no lock. The claims are kept past
    // each thread's end, so the single listener stays up until every start has been answered.
    std::vector<InstanceChannel::Claim> claims(kStarts);
    std::vector<std::thread> starts;
    for (int i = 0; i < kStarts; ++i) {
        starts.emplace_back([&, i] {
            // All threads share one Ears, so whichever thread listens hears the others' words
            // through it.
            auto claim = InstanceChannel::ClaimOrSend(dir.Path(), "key", "show", ears.Heard(), kPatience);
            if (!claim) return;
            if (claim.Value().listening) ++listening;
            if (!claim.Value().listening && claim.Value().answer == InstanceChannel::Answer::Done) ++answered;
            claims[i] = std::move(claim.Value());
        });
    }
    for (std::thread& start : starts) start.join();
    EXPECT_EQ(listening.load(), 1);
    EXPECT_EQ(answered.load(), kStarts - 1);
    // Seven of eight starts were answered and the listener heard seven words; a failed claim
    // counts in neither.
    EXPECT_EQ(ears.Words().size(), static_cast<std::size_t>(kStarts - 1));
}

// A holder that keeps the lock but never listens (hung in its start) is not waited for forever.
TEST(InstanceChannelTest, AHolderThatNeverListensIsGivenUpOn) {
    TempDir dir;
    const std::string lockPath = dir.File(InstanceChannel::FileStem("key") + ".lock");
    // The test takes the lock file itself with flock, as a holder would, but never opens a socket.
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    const auto started = std::chrono::steady_clock::now();
    // With 300 ms of patience the claim must fail. The 3 s bound catches a wait as long as
    // kPatience or longer.
    auto claim = InstanceChannel::ClaimOrSend(dir.Path(), "key", "show", nullptr, 300ms);
    EXPECT_FALSE(claim);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    // Closing the descriptor releases the flock.
    close(lock);
}

// A client that connects and says nothing holds up the channel a moment only.
TEST(InstanceChannelTest, ASilentClientDoesNotKeepOthersOut) {
    TempDir dir;
    Ears ears;
    InstanceChannel::Claim running = MustClaim(dir.Path(), "key", "show", ears.Heard());
    ASSERT_NE(running.listening, nullptr);
    // A raw client that connects to the holder's socket and never writes.
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, running.listening->SocketPath().c_str());
    ASSERT_EQ(connect(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    // This claim still gets Done within kPatience, so the holder does not wait on the silent
    // client before serving the next one.
    InstanceChannel::Claim again = MustClaim(dir.Path(), "key", "show", nullptr);
    EXPECT_EQ(again.listening, nullptr);
    EXPECT_EQ(again.answer, InstanceChannel::Answer::Done);
    // The silent client stays connected until now, across the whole claim.
    close(silent);
}

// The folder of the user's channels: in the session's runtime folder, else in the temporary
// folder under the user's id; only ever a folder the user alone may enter.
class UserFolderTest : public ::testing::Test {
protected:
    // The tests set or unset both variables, so their values are saved first and TearDown puts
    // them back.
    void SetUp() override {
        Keep("XDG_RUNTIME_DIR");
        Keep("TMPDIR");
    }
    void TearDown() override {
        for (const auto& [name, value] : m_kept) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    void Keep(const char* name) {
        const char* value = std::getenv(name);
        // An absent variable is kept as nullopt, so TearDown unsets it instead of setting it.
        m_kept.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_kept;
};

// Returns the permission bits together with the setuid, setgid and sticky bits. stat's result is
// not checked, so a missing path reads as mode 0.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST_F(UserFolderTest, InTheRuntimeFolderMadeForTheUserAlone) {
    TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    auto folder = InstanceChannel::UserFolder();
    ASSERT_TRUE(folder) << folder.GetError().message;
    // With XDG_RUNTIME_DIR set, the folder is "tavolin" inside it and has mode 0700.
    EXPECT_EQ(folder.Value(), runtime.File("tavolin"));
    EXPECT_EQ(ModeOf(folder.Value()), 0700u);
}

TEST_F(UserFolderTest, WithoutARuntimeFolderInTheTemporaryFolderUnderTheUsersId) {
    TempDir temporary;
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temporary.Path().c_str(), 1);
    auto folder = InstanceChannel::UserFolder();
    ASSERT_TRUE(folder) << folder.GetError().message;
    // Without XDG_RUNTIME_DIR, the folder is "tavolin-" plus the numeric user id inside TMPDIR.
    EXPECT_EQ(folder.Value(), temporary.File("tavolin-" + std::to_string(getuid())));
    EXPECT_EQ(ModeOf(folder.Value()), 0700u);
}

TEST_F(UserFolderTest, AFolderOthersMayEnterOrALinkIsRefused) {
    TempDir temporary;
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temporary.Path().c_str(), 1);
    const std::string folder = temporary.File("tavolin-" + std::to_string(getuid()));
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    // mkdir's mode is narrowed by the umask, so chmod sets 0755 outright.
    chmod(folder.c_str(), 0755);
    EXPECT_FALSE(InstanceChannel::UserFolder());
    rmdir(folder.c_str());

    temporary.Write("elsewhere/x", "");
    // "elsewhere" is given 0700, so only the link, and not the target's mode, can be the reason
    // for the refusal.
    chmod(temporary.File("elsewhere").c_str(), 0700);
    ASSERT_EQ(symlink(temporary.File("elsewhere").c_str(), folder.c_str()), 0);
    EXPECT_FALSE(InstanceChannel::UserFolder());
}

}  // namespace
