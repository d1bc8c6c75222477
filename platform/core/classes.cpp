// Ownership of components and the file stream on POSIX files.
#include "platform/classes.h"

#include "file_lock.h"
#include "platform/sysutils.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner)
{
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (FOwner)
        FOwner->Remove(this);
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty())
        delete FComponents.back();
}

void TComponent::Remove(TComponent* component)
{
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), component), FComponents.end());
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    for (TComponent* component : FComponents)
        if (component->Name() == name)
            return component;
    return nullptr;
}

namespace {

// Another holder of the file blocks the share mode we asked for.
const char* const kSharingViolation = "The file is in use by another program";

// Repeats a transfer at Position over short counts and interruptions until Count bytes moved or the file
// ended, moving Position past every byte moved (also those before a refusal); -1 with errno set when the
// system refuses.
template <class TTransfer>
std::int64_t Repeat(std::int64_t count, std::int64_t& position, TTransfer transfer)
{
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t n = transfer(done, count - done, static_cast<off_t>(position));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
        position += n;
    }
    return done;
}

std::string OpenFailure(const std::string& fileName, const std::string& reason)
{
    return FileErrorMessage("Cannot open", fileName, reason);
}

} // namespace

int file_lock::LockWholeFile(int fd, bool writing)
{
    struct flock lock {};
    lock.l_type = writing ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

file_lock::TLockCall file_lock::LockFile = file_lock::LockWholeFile;

TFileStream::TFileStream(const std::string& FileName, std::uint16_t Mode)
    : FFileName(FileName), FWriting((Mode & 0x3) == fmOpenWrite)
{
    // O_NONBLOCK so that a FIFO never blocks the open; only regular files are accepted below.
    const int flags = (FWriting ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(FileName.c_str(), flags);
    if (fd < 0)
        throw EFOpenError(OpenFailure(FileName, SysErrorMessage(errno)));

    auto fail = [&](const std::string& reason) {
        ::close(fd);
        throw EFOpenError(OpenFailure(FileName, reason));
    };

    struct stat info {};
    if (::fstat(fd, &info) != 0)
        fail(SysErrorMessage(errno));
    if (S_ISDIR(info.st_mode))
        fail(SysErrorMessage(EISDIR));
    if (!S_ISREG(info.st_mode))
        fail("It is not a regular file");
    // A file without any write permission bit is read-only, also for a user whom the system would let write.
    if (FWriting && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        fail(SysErrorMessage(EACCES));

    // Where the file system cannot lock (NFS without a lock service, some FUSE and network file systems),
    // sharing cannot be enforced: the open goes on without it.
    const int error = file_lock::LockFile(fd, FWriting);
    if (error == EAGAIN || error == EACCES)
        fail(kSharingViolation);
    if (error != 0 && error != ENOLCK && error != EOPNOTSUPP && error != EINVAL)
        fail(SysErrorMessage(error));

    // O_NONBLOCK stays: it has no effect on a regular file, and clearing it would cost a system call per picture.
    FHandle = fd;
    FSizeAtOpen = info.st_size;
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

void TFileStream::RaiseAccessError(const std::string& reason) const
{
    if (FWriting)
        throw EWriteError(FileErrorMessage("Cannot write", FFileName, reason));
    throw EReadError(FileErrorMessage("Cannot read", FFileName, reason));
}

std::int64_t TFileStream::Size() const
{
    struct stat info {};
    if (::fstat(FHandle, &info) != 0)
        RaiseAccessError(SysErrorMessage(errno));
    return info.st_size;
}

std::int64_t TFileStream::Seek(std::int64_t Offset)
{
    // The position is the stream's own and every transfer names it, so a seek inside the file costs no
    // system call. Outside it the system still judges the position: it refuses a negative one and one past
    // the largest file the file system holds.
    if ((Offset < 0 || Offset > FSizeAtOpen) && ::lseek(FHandle, static_cast<off_t>(Offset), SEEK_SET) < 0)
        RaiseAccessError(SysErrorMessage(errno));
    FPosition = Offset;
    return FPosition;
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count)
{
    auto* bytes = static_cast<char*>(Buffer);
    const std::int64_t done = Repeat(Count, FPosition, [&](std::int64_t at, std::int64_t left, off_t from) {
        return ::pread(FHandle, bytes + at, static_cast<std::size_t>(left), from);
    });
    if (done < 0)
        RaiseAccessError(SysErrorMessage(errno));
    return done;
}

std::int64_t TFileStream::Write(const void* Buffer, std::int64_t Count)
{
    const auto* bytes = static_cast<const char*>(Buffer);
    const std::int64_t done = Repeat(Count, FPosition, [&](std::int64_t at, std::int64_t left, off_t from) {
        return ::pwrite(FHandle, bytes + at, static_cast<std::size_t>(left), from);
    });
    if (done < 0)
        RaiseAccessError(SysErrorMessage(errno));
    return done;
}

void TFileStream::WriteBuffer(const void* Buffer, std::int64_t Count)
{
    if (Write(Buffer, Count) != Count)
        RaiseAccessError("The system did not take all of the data");
}

void TFileStream::Commit()
{
    if (FHandle < 0)
        return;
    const int fd = FHandle;
    FHandle = -1;
    const bool synced = !FWriting || ::fsync(fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!synced)
        RaiseAccessError(SysErrorMessage(syncError));
    if (!closed)
        RaiseAccessError(SysErrorMessage(closeError));
}
