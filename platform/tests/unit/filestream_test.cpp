// The file stream on real files: what it refuses to open and why, and how reads and writes report.
#include "file_lock.h"
#include "platform/classes.h"
#include "platform/sysutils.h"
#include "platform/testing/TempDir.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a stream and lets it go out of scope inside the try, so the file is closed again before
// the next call. Returns the EFOpenError message, or "opened" when construction succeeds. Any
// other exception type leaves this function and fails the calling test.
std::string OpenError(const std::string& name, std::uint16_t mode)
{
    try {
        TFileStream stream(name, mode);
    } catch (const EFOpenError& error) {
        return error.Message();
    }
    return "opened";
}

// Both modes carry the same share flag. The tests below show that what a holder excludes then
// depends only on reading or writing: readers share, and a writer keeps every other holder out.
const std::uint16_t kRead = fmOpenRead | fmShareDenyWrite;
const std::uint16_t kWrite = fmOpenWrite | fmShareDenyWrite;

} // namespace

TEST(FileStream, RefusedOpensNameTheFullPathAndTheReason)
{
    TempDir dir;
    const std::string file = dir.Write("plain.bin", {1, 2, 3});
    const std::string readOnly = dir.Write("read-only.bin", {1, 2, 3});
    ::chmod(readOnly.c_str(), 0444);
    const std::string fifo = dir.File("pipe");
    // ASSERT stops here if no FIFO can be made, since the fifo case would otherwise be testing a
    // missing file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

    // Each expected message is "Cannot open file \"<path>\". <reason>", with the path written with
    // single slashes. Most reasons are the system's error text. Non-regular files other than
    // directories get the stream's own "It is not a regular file". The read-only file refused for
    // writing depends on a user whose permission bits are enforced, which root's are not. A plain
    // blocking read-only open of a FIFO waits for a writer, so the fifo case would hang if the
    // stream opened it that way.
    const struct {
        const char* what;
        std::string name;
        std::uint16_t mode;
        std::string message;
    } cases[] = {
        {"missing", dir.File("none.bin"), kRead, "Cannot open file \"" + dir.File("none.bin") + "\". No such file or directory"},
        {"missing, doubled slash", dir.Path() + "//none.bin", kWrite, "Cannot open file \"" + dir.File("none.bin") + "\". No such file or directory"},
        {"empty name", "", kWrite, "Cannot open file \"\". No such file or directory"},
        {"directory for reading", dir.Path(), kRead, "Cannot open file \"" + dir.Path() + "\". Is a directory"},
        {"directory for writing", dir.Path(), kWrite, "Cannot open file \"" + dir.Path() + "\". Is a directory"},
        {"fifo", fifo, kRead, "Cannot open file \"" + fifo + "\". It is not a regular file"},
        {"device", "/dev/null", kRead, "Cannot open file \"/dev/null\". It is not a regular file"},
        {"read-only for writing", readOnly, kWrite, "Cannot open file \"" + readOnly + "\". Permission denied"},
        {"read-only for reading", readOnly, kRead, "opened"},
        {"plain", file, kWrite, "opened"},
    };
    // EXPECT rather than ASSERT, so every case is checked; the "what" label names the one that
    // fails.
    for (const auto& c : cases)
        EXPECT_EQ(OpenError(c.name, c.mode), c.message) << c.what;
}

TEST(FileStream, WritersExcludeEveryOtherHolder)
{
    TempDir dir;
    const std::string file = dir.Write("shared.bin", {1, 2, 3});
    const std::string busy = "Cannot open file \"" + file + "\". The file is in use by another program";
    {
        // The reader lives only for this block. The closing brace releases the file before the
        // writer's block begins.
        TFileStream reader(file, kRead);
        EXPECT_EQ(OpenError(file, kRead), "opened") << "readers share";
        EXPECT_EQ(OpenError(file, kWrite), busy) << "a reader keeps writers out";
    }
    {
        TFileStream writer(file, kWrite);
        EXPECT_EQ(OpenError(file, kRead), busy) << "a writer keeps readers out";
        EXPECT_EQ(OpenError(file, kWrite), busy) << "a writer keeps writers out";
    }
    // Both holders are gone by now, so a writer must be let in again.
    EXPECT_EQ(OpenError(file, kWrite), "opened") << "closing releases the file";
}

TEST(FileStream, FileSystemsWithoutLocksOpenWithoutSharing)
{
    TempDir dir;
    const std::string file = dir.Write("remote.bin", {1, 2, 3});
    const std::string busy = "Cannot open file \"" + file + "\". The file is in use by another program";
    // Static so that the capture-less lambda below can read it; a local would have to be captured.
    // It is read at call time, so each case only has to set it before opening.
    static int refusal = 0;
    // The member initializer saves the real lock call before the constructor body replaces it. The
    // destructor puts it back at the end of the test, so later tests lock for real. The
    // replacement fails every lock with the error number in "refusal", whatever descriptor and
    // mode it is given.
    struct TRefusingLocks {
        file_lock::TLockCall Saved = file_lock::LockFile;
        TRefusingLocks() { file_lock::LockFile = [](int, bool) { return refusal; }; }
        ~TRefusingLocks() { file_lock::LockFile = Saved; }
    } refusing;

    // Three errors mean the file system cannot lock, and the stream then opens without sharing.
    // EAGAIN and EACCES mean another holder, reported as busy. Any other error number becomes its
    // system text. Each case is tried for reading and for writing.
    const struct {
        const char* what;
        int error;
        std::string message;
    } cases[] = {
        {"no lock service", ENOLCK, "opened"},
        {"locks not supported", EOPNOTSUPP, "opened"},
        {"OFD locks unknown", EINVAL, "opened"},
        {"held elsewhere", EAGAIN, busy},
        {"held elsewhere, older systems", EACCES, busy},
        {"any other failure", EIO, "Cannot open file \"" + file + "\". Input/output error"},
    };
    for (const auto& c : cases)
        for (const std::uint16_t mode : {kRead, kWrite}) {
            refusal = c.error;
            EXPECT_EQ(OpenError(file, mode), c.message) << c.what << (mode == kRead ? ", reading" : ", writing");
        }

    // Without the lock the stream still does its work.
    refusal = ENOLCK;
    {
        // The writer opens with ENOLCK refused, so this write and the read below run with no lock
        // held.
        TFileStream writer(file, kWrite);
        writer.Seek(1);
        writer.WriteBuffer("\x07", 1);
        writer.Commit();
    }
    TFileStream reader(file, kRead);
    char bytes[3] = {};
    EXPECT_EQ(reader.Read(bytes, 3), 3);
    // The file {1, 2, 3} became {1, 7, 3}. The 3 returned by Read above shows the length was kept.
    EXPECT_EQ(bytes[1], 7);
}

TEST(FileStream, NeverCreatesOrTruncates)
{
    TempDir dir;
    const std::string file = dir.Write("keep.bin", {9, 8, 7, 6});
    {
        // Opening for writing keeps all four bytes. Only the byte at position 1 is overwritten:
        // {9, 8, 7, 6} becomes {9, 1, 7, 6}.
        TFileStream stream(file, kWrite);
        stream.Seek(1);
        stream.WriteBuffer("\x01", 1);
        stream.Commit();
    }
    EXPECT_EQ(TempDir::Read(file), (std::vector<std::uint8_t>{9, 1, 7, 6}));
    // A missing file is refused for writing instead of being created, and the next line checks
    // that nothing was left behind.
    EXPECT_THROW(TFileStream(dir.File("new.bin"), kWrite), EFOpenError);
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.bin")));
}

TEST(FileStream, ReadStopsAtTheEndWithoutError)
{
    TempDir dir;
    const std::string file = dir.Write("short.bin", {1, 2, 3, 4, 5});
    TFileStream stream(file, kRead);
    char buffer[8] = {};
    EXPECT_EQ(stream.Seek(3), 3);
    // From position 3 of a 5-byte file only 2 bytes remain. Read returns that count rather than
    // failing.
    EXPECT_EQ(stream.Read(buffer, 8), 2);
    // A position past the end is accepted and returned as given. Reading there returns 0.
    EXPECT_EQ(stream.Seek(100), 100);
    EXPECT_EQ(stream.Read(buffer, 8), 0);
}

TEST(FileStream, ReadsAndWritesGoOnFromThePosition)
{
    TempDir dir;
    const std::string file = dir.Write("sequence.bin", {1, 2, 3, 4, 5, 6});
    {
        TFileStream writer(file, kWrite);
        // Trace: {1..6}. 10 goes to 1 and 11 to 2, since each write moves the position on. The
        // seek to 8 lands past the end of the 6-byte file. Writing 12 there leaves zeros at 6 and
        // 7, for a length of 9.
        EXPECT_EQ(writer.Seek(1), 1);
        writer.WriteBuffer("\x0a", 1);
        writer.WriteBuffer("\x0b", 1);
        EXPECT_EQ(writer.Seek(8), 8) << "past the end";
        writer.WriteBuffer("\x0c", 1);
        writer.Commit();
    }
    EXPECT_EQ(TempDir::Read(file), (std::vector<std::uint8_t>{1, 10, 11, 4, 5, 6, 0, 0, 12}));

    TFileStream reader(file, kRead);
    char first[2] = {};
    char second[3] = {};
    // The read at 2 gives {11, 4} and moves the position to 4. The next read gives {5, 6, 0}, the
    // first of the zeros written past the old end.
    EXPECT_EQ(reader.Seek(2), 2);
    EXPECT_EQ(reader.Read(first, 2), 2);
    EXPECT_EQ(reader.Read(second, 3), 3);
    EXPECT_EQ(std::vector<char>(first, first + 2), (std::vector<char>{11, 4}));
    EXPECT_EQ(std::vector<char>(second, second + 3), (std::vector<char>{5, 6, 0}));
    EXPECT_EQ(reader.Seek(0), 0) << "back to the start";
    EXPECT_EQ(reader.Read(first, 2), 2);
    EXPECT_EQ(first[1], 10);
}

TEST(FileStream, PositionsTheSystemRefusesRaiseTheAccessError)
{
    TempDir dir;
    const std::string file = dir.Write("seek.bin", {1, 2, 3});
    // Both the read and the write refusals below end with the system text for EINVAL.
    const std::string reason = "\". Invalid argument";
    {
        TFileStream reader(file, kRead);
        try {
            reader.Seek(-1);
            ADD_FAILURE() << "a negative position was taken for reading";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), "Cannot read file \"" + file + reason);
        }
        char byte = 0;
        // The refused seek left the position at 0, so the first byte, 1, comes back.
        EXPECT_EQ(reader.Read(&byte, 1), 1) << "the position stays where it was";
        EXPECT_EQ(byte, 1);

        // Past the largest file of the file system (ext4's 16 TiB); one that holds larger files skips this.
        const std::int64_t huge = std::int64_t{1} << 62;
        // A separate descriptor asks the system directly whether it refuses this offset. errno is
        // only read when lseek failed, because && stops early.
        const int probe = ::open(file.c_str(), O_RDONLY);
        const bool refused = ::lseek(probe, huge, SEEK_SET) < 0 && errno == EINVAL;
        ::close(probe);
        if (refused) {
            try {
                reader.Seek(huge);
                ADD_FAILURE() << "a position past the file system's largest file was taken";
            } catch (const EReadError& error) {
                EXPECT_EQ(error.Message(), "Cannot read file \"" + file + reason);
            }
        }
    }
    // Opened only after the reader's block has closed; while a reader holds the file a writer is
    // refused as busy.
    TFileStream writer(file, kWrite);
    writer.Seek(2);
    try {
        writer.Seek(-4);
        ADD_FAILURE() << "a negative position was taken for writing";
    } catch (const EWriteError& error) {
        EXPECT_EQ(error.Message(), "Cannot write file \"" + file + reason);
    }
    // The refused Seek(-4) left the position at 2, so 9 replaces the 3: {1, 2, 9}.
    writer.WriteBuffer("\x09", 1);
    writer.Commit();
    EXPECT_EQ(TempDir::Read(file), (std::vector<std::uint8_t>{1, 2, 9}));
}

TEST(FileStream, RefusedWriteRaisesWriteError)
{
    TempDir dir;
    const std::string file = dir.Write("limited.bin", {0});
    // Going past RLIMIT_FSIZE raises SIGXFSZ, and its default action ends the process. With the
    // signal ignored, the write fails with EFBIG instead, whose text is "File too large".
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &limited);

    // Stays empty if no EWriteError is thrown, which fails the expectation below. The stream is
    // destroyed inside the try, before the limit and the handler are restored.
    std::string message;
    try {
        TFileStream stream(file, kWrite);
        // Eight bytes from 1020 would end at 1028, past the 1024-byte limit set above.
        stream.Seek(1020);
        stream.WriteBuffer("12345678", 8);
    } catch (const EWriteError& error) {
        message = error.Message();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(message, "Cannot write file \"" + file + "\". File too large");
}
