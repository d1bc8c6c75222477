// The file stream's lock call, replaceable so that tests can play a file system that cannot lock.
#pragma once

namespace file_lock {

// Takes a whole-file OFD lock without waiting, a read lock or a write lock; 0, or the errno value.
using TLockCall = int (*)(int fd, bool writing);
int LockWholeFile(int fd, bool writing);

// What the file stream calls; LockWholeFile unless a test put another in its place.
extern TLockCall LockFile;

} // namespace file_lock
