/*
 * Exercises saving and loading against a real Linux file system: links, modes, owners, FIFOs,
 * sockets, full disks and size limits. Each test gets its own temporary folder, and the
 * table-driven ones prepare a file, make one call, then compare content, metadata and leftover
 * temporary files. Work that needs another user, a mount or a resource limit runs in a forked
 * child, which reports back as text through a pipe. Cases that need root or a throwaway user are
 * skipped where these cannot be had.
 */
#include "model/files.h"
#include "normal_user.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The serialized form stands in for the whole record, so two records are compared by comparing
// their texts.
std::string Text(const TSystem& sys)
{
    std::ostringstream text;
    text << sys;
    return text.str();
}

struct stat Status(const std::string& path)
{
    // lstat looks at the path itself, so a link or FIFO that was replaced by a regular file shows
    // up in the mode.
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status;
}

// A fresh folder for each test, with a known umask.
class TFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = MakeTempFolder("zentrix-files");
        ASSERT_FALSE(root.empty());
        ASSERT_EQ(chmod(root.c_str(), 0755), 0);  // reachable by the throwaway user
        // With this mask a file created with 0666 ends up as 0644, the mode that the tables expect
        // of new files.
        oldMask = umask(022);
    }
    void TearDown() override
    {
        // The mask belongs to the whole process, so the old one must come back before other tests
        // run.
        umask(oldMask);
        RemoveTempFolder(root);
    }

    std::string Path(const std::string& name) const { return root + "/" + name; }

    // Temporary files that a write left behind anywhere below the folder.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.path().filename().string().rfind(".zentrix-", 0) == 0)
                found.push_back(entry.path().string());
        return found;
    }

    std::string root;
    mode_t oldMask = 0;
};

using FileWriting = TFolderTest;
using FileReading = TFolderTest;

// Links must survive the write, with the bytes landing in the file they lead to. The cases share
// one folder, so their file names must not collide.
TEST_F(FileWriting, RegularFilesLinksAndLongNames)
{
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::string write, lands;  // the path given, the file that gets the bytes
        mode_t mode;
    } cases[] = {
        {"a new file", [] {}, "new.ztx", "new.ztx", 0644},
        {"an existing file keeps its mode",
         [this] {
             // chmod ignores the umask, so the file really has 0604, a mode that a newly created
             // file would not get by default.
             WriteBytes(Path("old.ztx"), "old");
             chmod(Path("old.ztx").c_str(), 0604);
         },
         "old.ztx", "old.ztx", 0604},
        {"a dangling chain of links with a relative target",
         [this] {
             fs::create_directory(Path("sub"));
             // Resolves as a, then b, then sub/c, which does not exist yet. The write has to
             // create it at the end of the chain.
             fs::create_symlink("b", Path("a"));
             fs::create_symlink("sub/c", Path("b"));
         },
         "a", "sub/c", 0644},
        {"a link into another folder, to an existing file",
         [this] {
             fs::create_directory(Path("far"));
             WriteBytes(Path("far/f"), "old");
             chmod(Path("far/f").c_str(), 0600);
             fs::create_directory(Path("near"));
             // The target is relative to the folder of the link, not to the current directory:
             // near/../far/f.
             fs::create_symlink("../far/f", Path("near/l"));
         },
         "near/l", "far/f", 0600},
        {"a file with a second hard link, written through both",
         [this] {
             WriteBytes(Path("twin"), "old");
             // Both names share one inode. Replacing "linked" by a rename would leave "twin" with
             // the old bytes, so reading through the other name proves a write in place.
             fs::create_hard_link(Path("twin"), Path("linked"));
         },
         "linked", "twin", 0644},
        {"a name of 249 bytes", [] {}, std::string(249, 'n'), std::string(249, 'n'), 0644},
        {"a name of 255 bytes", [] {}, std::string(255, 'n'), std::string(255, 'n'), 0644},
    };
    // The long names leave little room for a temporary name derived from them: adding more than
    // six bytes to 249 passes the usual limit of 255 bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Taken before the write, to show afterwards that a link is still a link and a plain file
        // still a plain file.
        const bool link = fs::is_symlink(Path(c.write));
        const TFileWrite result = WriteFileSafely(Path(c.write), "new bytes");
        ASSERT_TRUE(result.written) << result.reason;
        EXPECT_EQ(ReadBytes(Path(c.lands)), "new bytes");
        EXPECT_EQ(fs::is_symlink(Path(c.write)), link);
        EXPECT_EQ(Status(Path(c.lands)).st_mode & 07777, c.mode);
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
}

// The expected reasons are the system's own messages for EISDIR, ENOENT and ELOOP. The two links
// point at each other, so resolving them has no end.
TEST_F(FileWriting, RefusalsSayWhyAndChangeNothing)
{
    fs::create_directory(Path("folder"));
    fs::create_symlink("loop2", Path("loop1"));
    fs::create_symlink("loop1", Path("loop2"));
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"folder", "Is a directory"},
        {"missing/x.ztx", "No such file or directory"},
        {"loop1", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const TFileWrite result = WriteFileSafely(Path(c.path), "new bytes");
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.reason, c.reason);
    }
    EXPECT_TRUE(fs::is_directory(Path("folder")));
    // An empty folder also rules out a file placed inside it instead of at its path.
    EXPECT_TRUE(fs::is_empty(Path("folder")));
    EXPECT_TRUE(fs::is_symlink(Path("loop1")));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(FileWriting, StreamTargetsAreWrittenToNeverReplaced)
{
    const std::string fifo = Path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A plain blocking open for writing would wait here until a reader came, and the test would
    // hang. The call has to fail at once instead.
    const TFileWrite unread = WriteFileSafely(fifo, "nobody reads this");
    EXPECT_FALSE(unread.written);
    EXPECT_EQ(unread.reason, "no program reads FIFO");

    // O_NONBLOCK lets the read end open without a writer. It must be open before the write and
    // stay open until the bytes are read, or the pipe would drop them.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const TFileWrite toFifo = WriteFileSafely(fifo, "through the pipe");
    EXPECT_TRUE(toFifo.written) << toFifo.reason;
    char received[64] = {};
    // The text has 16 characters, and the zeroed buffer supplies the terminator for the string
    // comparison below.
    EXPECT_EQ(read(reader, received, sizeof received), 16);
    close(reader);
    EXPECT_STREQ(received, "through the pipe");
    EXPECT_TRUE(S_ISFIFO(Status(fifo).st_mode));

    const TFileWrite toNull = WriteFileSafely("/dev/null", "nothing");
    EXPECT_TRUE(toNull.written) << toNull.reason;
    EXPECT_TRUE(S_ISCHR(Status("/dev/null").st_mode));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(FileWriting, RootMayWriteAReadOnlyFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "runs as root only; the normal user's refusal is checked elsewhere";
    WriteBytes(Path("read-only"), "old");
    // Root is not bound by the permission bits, so the write succeeds, yet the file must come out
    // of it still read-only.
    chmod(Path("read-only").c_str(), 0444);
    EXPECT_TRUE(WriteFileSafely(Path("read-only"), "new").written);
    EXPECT_EQ(ReadBytes(Path("read-only")), "new");
    EXPECT_EQ(Status(Path("read-only")).st_mode & 07777, 0444u);
}

// What body returns when it runs in a child process, which may change what a process can do
// (its user, its limits, its mounts) without touching the tests.
std::string InChild(const std::function<std::string()>& body)
{
    int report[2];
    if (pipe(report) != 0)
        return "no pipe";
    // The child works on a copy of memory: variables that body changes, and test expectations that
    // fail in it, do not reach the parent. Whatever matters must be in the returned text.
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        const std::string text = body();
        // _exit skips the destructors and exit handlers that the child inherited from the test
        // program.
        _exit(write(report[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 1);
    }
    // The parent must drop its copy of the write end, or the loop below would never see the end of
    // the data.
    close(report[1]);
    std::string text;
    char chunk[256];
    for (ssize_t got; (got = read(report[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, size_t(got));
    close(report[0]);
    // Waiting comes after reading. The other way round, a child with more text than the pipe holds
    // would block in write while the parent waited for it.
    waitpid(child, nullptr, 0);
    return text;
}

// WriteFileSafely in a child process that has become the user.
TFileWrite WriteAs(const TNormalUser& user, const std::string& path, const std::string& bytes)
{
    const std::string text = InChild([&] {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. There is no way back either, hence the child.
        const bool became =
            setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0;
        const TFileWrite result =
            became ? WriteFileSafely(path, bytes) : TFileWrite{false, "cannot become the user"};
        // One digit, then the reason: "0Permission denied" is unpacked below as not written,
        // "Permission denied".
        return (result.written ? "1" : "0") + result.reason;
    });
    if (text.empty())
        return {false, "the child reported nothing"};
    return {text[0] == '1', text.substr(1)};
}

// The table sets the rights of the folder against those of the file. A read-only file is refused
// even where the folder would allow replacing it, while a writable file that cannot be replaced is
// written in place.
TEST_F(FileWriting, PermissionIsDecidedAsForANormalUser)
{
    const std::optional<TNormalUser> user = NormalUser();
    if (!user)
        GTEST_SKIP() << "needs root and useradd to make a throwaway normal user";
    const struct {
        const char* name;
        mode_t folderMode;
        bool userOwnsFolder;
        mode_t fileMode;  // 0: no file yet
        bool userOwnsFile;
        bool written;
        // True demands the same inode and owner afterwards; false leaves the inode unchecked.
        bool inPlace;
    } cases[] = {
        {"a read-only file in a writable folder", 0755, true, 0444, true, false, false},
        {"a writable file in a folder the user cannot write", 0755, false, 0644, true, true, true},
        {"another user's 0666 file in a sticky folder", 01777, false, 0666, false, true, true},
        {"the user's file in the user's folder", 0755, true, 0640, true, true, false},
        {"a new file in a folder the user cannot write", 0755, false, 0, false, false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Path("case" + std::to_string(n++));
        const std::string file = folder + "/target";
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        if (c.fileMode != 0) {
            WriteBytes(file, "old");
            ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);
            if (c.userOwnsFile) {
                ASSERT_EQ(chown(file.c_str(), user->uid, user->gid), 0);
            }
        }
        // mkdir is subject to the umask, which would turn 01777 into 01755; chmod sets the exact
        // mode. It comes after the file is set up.
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        if (c.userOwnsFolder) {
            ASSERT_EQ(chown(folder.c_str(), user->uid, user->gid), 0);
        }
        struct stat before {};
        if (c.fileMode != 0)
            before = Status(file);

        const TFileWrite result = WriteAs(*user, file, "new");
        EXPECT_EQ(result.written, c.written) << result.reason;
        if (!c.written) {
            EXPECT_EQ(result.reason, "Permission denied");
        }
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
        // Without an old file there is nothing to compare: the refused write must simply not have
        // created one.
        if (c.fileMode == 0) {
            EXPECT_FALSE(fs::exists(file));
            continue;
        }
        EXPECT_EQ(ReadBytes(file), c.written ? "new" : "old");
        const struct stat after = Status(file);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (c.inPlace) {
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_uid, before.st_uid);
        }
    }
}

// Root can give a replacement the old owner and group, so it may replace the file. A user cannot
// hand a new file to group 0, so keeping the group means writing in place.
TEST_F(FileWriting, OwnerAndGroupAreKept)
{
    const std::optional<TNormalUser> user = NormalUser();
    if (!user)
        GTEST_SKIP() << "needs root and useradd to make a throwaway normal user";
    const struct {
        const char* name;
        bool userWrites;  // else root
        gid_t group;      // of the old file, owned by the user
        bool inPlace;
    } cases[] = {
        {"root saves over the user's file", false, user->gid, false},
        {"the user saves over a file of a group not theirs", true, 0, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Path("case" + std::to_string(n++));
        const std::string file = folder + "/target";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(chown(folder.c_str(), user->uid, user->gid), 0);
        WriteBytes(file, "old");
        ASSERT_EQ(chown(file.c_str(), user->uid, c.group), 0);
        // Set explicitly because the umask of 022 takes the group's write bit from files as they
        // are created.
        ASSERT_EQ(chmod(file.c_str(), 0664), 0);
        const struct stat before = Status(file);

        const TFileWrite result =
            c.userWrites ? WriteAs(*user, file, "new") : WriteFileSafely(file, "new");
        EXPECT_TRUE(result.written) << result.reason;
        EXPECT_EQ(ReadBytes(file), "new");
        const struct stat after = Status(file);
        EXPECT_EQ(after.st_uid, user->uid);
        EXPECT_EQ(after.st_gid, c.group);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // Checked both ways here: the first case must yield a new inode, the second must keep the
        // old one.
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
}

// A small disk of its own, seen by this process only.
bool MountSmallDisk(const std::string& folder)
{
    // The private namespace must come first, then private propagation; otherwise the new mount
    // could spread to the rest of the system. Without the needed privilege a step fails and the
    // result is false.
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("zentrix-test", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
}

bool FillDisk(const std::string& folder)
{
    const int filler = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'f');
    // Short writes count as progress, so the loop runs until nothing more fits. If the open
    // failed, the first write fails with EBADF and the function returns false.
    while (write(filler, block.data(), block.size()) > 0) {
    }
    // errno is read before close, which may overwrite it.
    const bool full = errno == ENOSPC;
    close(filler);
    return full;
}

bool LimitFileSize()
{
    const rlimit limit{8192, 8192};
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG instead.
    // Both the limit and the ignored signal pass on to a forked child, so they also hold inside
    // WriteAs.
    return signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// A file that cannot be replaced is written in place; a failing write leaves it whole.
TEST_F(FileWriting, AFailedWriteInPlaceLeavesTheOldFileAsItWas)
{
    const std::optional<TNormalUser> user = NormalUser();
    const struct {
        const char* fault;
        bool smallDisk;
        std::function<bool(const std::string&)> begin;  // in the child, given the folder
        const char* reason;
    } faults[] = {
        {"a full disk", true, FillDisk, "No space left on device"},
        {"the file size limit", false, [](const std::string&) { return LimitFileSize(); },
         "File too large"},
    };
    const struct {
        const char* name;
        bool userWrites;  // into root's folder; else a second hard link keeps it in place
    } routes[] = {{"a second hard link", false}, {"a folder the user cannot write", true}};
    // The new content exceeds the 8192-byte limit, and neither text contains a newline, which the
    // line-based report below relies on.
    const std::string old = "the old content", bytes(20000, 'n');
    int n = 0;
    for (const auto& fault : faults) {
        for (const auto& route : routes) {
            SCOPED_TRACE(std::string(fault.fault) + " through " + route.name);
            // Without a throwaway user the hard-link route still runs.
            if (route.userWrites && !user)
                continue;
            const std::string folder = Path("case" + std::to_string(n++));
            ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
            const std::string file = folder + "/target";
            const std::string outcome = InChild([&]() -> std::string {
                // The mount hides what the folder held before, so it has to precede the creation
                // of the target. Its root has mode 0755, which keeps the normal user from creating
                // files there.
                if (fault.smallDisk && !MountSmallDisk(folder))
                    return "cannot make the fault";
                WriteBytes(file, old);
                if (route.userWrites)
                    chown(file.c_str(), user->uid, user->gid);
                else
                    link(file.c_str(), (folder + "/link").c_str());
                // The fault starts only once the old file is in place, since on a full disk it
                // could not be written.
                if (!fault.begin(folder))
                    return "cannot make the fault";
                const TFileWrite result =
                    route.userWrites ? WriteAs(*user, file, bytes) : WriteFileSafely(file, bytes);
                // Names and content are gathered in the child because the mounted disk is visible
                // only there and goes away with its namespace.
                std::string names;
                for (const auto& entry : fs::directory_iterator(folder))
                    names += " " + entry.path().filename().string();
                return (result.written ? "written" : result.reason) + "\n" + ReadBytes(file) +
                       "\n" + names;
            });
            if (outcome == "cannot make the fault")
                continue;  // a disk of its own needs root's mounts
            // Three lines: the reason or "written", the content of the file, and the names in the
            // folder.
            std::istringstream lines(outcome);
            std::string reason, content, names;
            std::getline(lines, reason);
            std::getline(lines, content);
            std::getline(lines, names);
            EXPECT_EQ(reason, fault.reason);
            // Compared as a bool so that a failure prints a length, not up to 20000 bytes.
            EXPECT_TRUE(content == old) << content.size() << " bytes";
            EXPECT_EQ(names.find(".zentrix-"), std::string::npos) << names;
        }
    }
}

// A FIFO that holds a whole system, its writer still there.
int FifoWithASystem(const std::string& path)
{
    if (mkfifo(path.c_str(), 0644) != 0)
        return -1;
    // On Linux, opening a FIFO for both reading and writing does not block, and the one descriptor
    // keeps the text in the pipe. A refusal therefore cannot come from a lack of data.
    const int fifo = open(path.c_str(), O_RDWR | O_CLOEXEC);
    const std::string text = Text(TSystem());
    if (fifo >= 0 && write(fifo, text.data(), text.size()) != ssize_t(text.size()))
        return -1;
    return fifo;
}

int BoundSocket(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equality is refused too, because one byte must remain for the terminating zero. copy does
    // not write it; the zeroed address does.
    if (path.size() >= sizeof address.sun_path)
        return -1;
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket >= 0 && bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return -1;
    return socket;
}

// The record starts with a pole, so a reader that cleared or partly filled it before failing would
// change its text.
TEST_F(FileReading, AnUnreadableFileLeavesTheRecordAsItWas)
{
    fs::create_directory(Path("folder"));
    const int fifo = FifoWithASystem(Path("fifo"));
    const int socket = BoundSocket(Path("socket"));
    ASSERT_GE(fifo, 0);
    ASSERT_GE(socket, 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {Path("folder"), "Is a directory"},
        {"/proc/self/mem", "Input/output error"},
        {Path("missing.ztx"), "No such file or directory"},
        {Path("fifo"), "Is a FIFO, not a regular file"},
        {Path("socket"), "Is a socket, not a regular file"},
        {"/dev/null", "Is a device, not a regular file"},
    };
    TSystem sys;
    int x = 72, y = 144;
    sys.CreatePole(x, y);
    const std::string before = Text(sys);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const TFileRead read = ReadSystemFile(c.path, sys);
        EXPECT_FALSE(read.readable);
        EXPECT_EQ(read.reason, c.reason);
        EXPECT_EQ(Text(sys), before);
    }
    close(fifo);
    close(socket);
}

// A named FIFO is refused above, but a pipe that the process already holds is accepted through its
// /dev/fd path.
TEST_F(FileReading, AStreamThisProcessHoldsIsReadAsItComes)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    TSystem source;
    int x = 100, y = 100;
    source.CreatePole(x, y);
    const std::string text = Text(source);
    ASSERT_EQ(write(pipeEnds[1], text.data(), text.size()), ssize_t(text.size()));
    // Closing the write end gives the reader an end of file after the text. The text was written
    // before anyone read, so it has to fit the pipe's buffer.
    close(pipeEnds[1]);
    TSystem sys;
    const TFileRead read = ReadSystemFile("/dev/fd/" + std::to_string(pipeEnds[0]), sys);
    close(pipeEnds[0]);
    ASSERT_TRUE(read.readable) << read.reason;
    EXPECT_EQ(read.text.outcome, TReadReport::Complete);
    EXPECT_EQ(Text(sys), text);
}

// Being readable concerns the file, the outcome its text: a short or refused text still counts as
// readable.
TEST_F(FileReading, ReadableFilesReportHowTheirTextRead)
{
    TSystem source;
    int x = 100, y = 100;
    source.CreatePole(x, y);
    WriteBytes(Path("whole.ztx"), Text(source));
    WriteBytes(Path("short.ztx"), "1 2 ");
    WriteBytes(Path("refused.ztx"), "9 0 ");
    // failedValue counts from 0, with -1 for none. "1 2 " gives both counts and ends before value
    // 2, so the counts stay in the record; "9 0 " is refused at value 0 and leaves them at 0.
    const struct {
        const char* name;
        TReadReport::Outcome outcome;
        int failedValue;
        int16_t numPoles, numZeros;
    } cases[] = {
        {"whole.ztx", TReadReport::Complete, -1, 2, 0},
        {"short.ztx", TReadReport::Short, 2, 1, 2},
        {"refused.ztx", TReadReport::Refused, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSystem sys;
        const TFileRead read = ReadSystemFile(Path(c.name), sys);
        ASSERT_TRUE(read.readable) << read.reason;
        EXPECT_EQ(read.text.outcome, c.outcome);
        EXPECT_EQ(read.text.failedValue, c.failedValue);
        EXPECT_EQ(sys.NumPoles, c.numPoles);
        EXPECT_EQ(sys.NumZeros, c.numZeros);
    }
}

}  // namespace
