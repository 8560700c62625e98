// The file operations on POSIX calls: Linux, and emscripten's file system in
// the browser.
#include "platform/files/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

const char FOLDER_SEPARATOR = '/';
const char NATIVE_LINE_END[] = "\n";

static int Descriptor(FileHandle file) { return static_cast<int>(file); }

// The folder part of a path, with its separator; "." for a bare name.
static std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

FileResult ReadWholeFile(const char* path, int64_t maxBytes, std::string& bytes)
{
    bytes.clear();
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // a pipe in the file's place must not block
    if (fd < 0) return errno == ENOENT ? FILE_MISSING : FILE_REFUSED;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes;
    if (ok) {
        bytes.reserve(static_cast<size_t>(info.st_size));
        char chunk[65536];
        for (;;) {
            const ssize_t got = read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                ok = false;
                break;
            }
            if (got == 0) break;
            bytes.append(chunk, static_cast<size_t>(got));
            if (static_cast<int64_t>(bytes.size()) > maxBytes) {  // it grew while being read
                ok = false;
                break;
            }
        }
    }
    close(fd);
    if (ok) return FILE_OK;
    bytes.clear();
    return FILE_REFUSED;
}

FileResult OpenFileToWrite(const char* path, FileHandle& file)
{
    const int fd = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    file = fd;
    if (fd >= 0) return FILE_OK;
    return errno == ENOENT ? FILE_MISSING : errno == EACCES || errno == EPERM ? FILE_DENIED : FILE_FAILED;
}

FileResult CreateNewFile(const char* path, const char* like, FileHandle& file)
{
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    file = fd;
    if (fd < 0) return errno == EEXIST ? FILE_EXISTS : errno == EACCES || errno == EPERM ? FILE_DENIED : FILE_FAILED;
    // The old file's owner (when run as root) and mode. Giving the file away
    // is not ours to do otherwise: it stays the writer's, as any editor leaves it.
    struct stat old;
    if (like && stat(like, &old) == 0) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0) {
        }
        if (fchmod(fd, old.st_mode & 07777) != 0) {
        }
    }
    return FILE_OK;
}

bool FileFactsOf(FileHandle file, FileFacts& facts)
{
    struct stat info;
    if (fstat(Descriptor(file), &info) != 0) return false;
    facts.plain = S_ISREG(info.st_mode);
    facts.readOnly = (info.st_mode & 0222) == 0;
    facts.size = info.st_size;
    return true;
}

bool WriteFileAt(FileHandle file, int64_t offset, const char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const size_t piece = size - done < (size_t(1) << 30) ? size - done : size_t(1) << 30;
        const ssize_t put = pwrite(Descriptor(file), bytes + done, piece, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

bool SetFileLength(FileHandle file, int64_t length) { return ftruncate(Descriptor(file), length) == 0; }

bool ReserveFileRoom(FileHandle file, int64_t length)
{
#if defined(FALLOC_FL_KEEP_SIZE) && !defined(__EMSCRIPTEN__)  // emscripten names the flag, has no fallocate
    // Linux: the blocks without the length, so that the file never holds the
    // old text followed by empty bytes. Where blocks cannot be reserved, the
    // write itself finds a full disk.
    if (fallocate(Descriptor(file), FALLOC_FL_KEEP_SIZE, 0, length) == 0) return true;
    return errno != ENOSPC && errno != EDQUOT && errno != EFBIG;
#else
    const int failure = posix_fallocate(Descriptor(file), 0, length);
    return failure == 0 || failure == EINVAL || failure == EOPNOTSUPP;
#endif
}

bool FlushFile(FileHandle file) { return fsync(Descriptor(file)) == 0; }

bool CloseFile(FileHandle file) { return close(Descriptor(file)) == 0; }

bool MoveFileIntoPlace(const char* from, const char* to)
{
    if (rename(from, to) != 0) return false;
    // The folder's new entry on the disk too.
    const int fd = open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return true;
}

void RemoveFile(const char* path) { unlink(path); }

void ListFolderOf(const char* path, std::vector<std::string>& names)
{
    names.clear();
    DIR* folder = opendir(FolderOf(path).c_str());
    if (!folder) return;
    while (const dirent* entry = readdir(folder)) names.emplace_back(entry->d_name);
    closedir(folder);
}

std::string FileBehindLinks(const std::string& path)
{
    std::string at = path;
    for (int hop = 0; hop < 40; ++hop) {  // a loop of links stays a link, which no open gets through
        struct stat info;
        char target[PATH_MAX];
        if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        const ssize_t length = readlink(at.c_str(), target, sizeof target - 1);
        if (length <= 0) break;
        target[length] = '\0';
        at = target[0] == '/' ? std::string(target) : (at.rfind('/') == std::string::npos ? "" : FolderOf(at)) + target;
    }
    return at;
}

static int64_t MonotonicMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The folder survives the file's replacement, and a lock on it needs no file
// of its own and no right to write there.
FileResult TakeWriterLock(const char* path, int waitMs, FileHandle& lock)
{
    const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FILE_REFUSED;
    const int64_t deadline = MonotonicMilliseconds() + waitMs;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lock = fd;
            return FILE_OK;
        }
        if (errno == EINTR) continue;
        const bool busy = errno == EWOULDBLOCK;
        if (!busy || MonotonicMilliseconds() >= deadline) {
            close(fd);
            return busy ? FILE_BUSY : FILE_REFUSED;
        }
        const timespec pause = {0, 1000000};
        nanosleep(&pause, nullptr);
    }
}

void DropWriterLock(FileHandle lock) { close(Descriptor(lock)); }  // closing the folder ends the lock
