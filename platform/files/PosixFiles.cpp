// The file operations on POSIX calls: Linux, and emscripten's file system in
// the browser.
#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

const char FOLDER_SEPARATOR = '/';
const char NATIVE_LINE_END[] = "\n";

static int Descriptor(FileHandle file) { return static_cast<int>(file); }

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

FileResult CreateFileToWrite(const char* path, const char* like, FileHandle& file)
{
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    file = fd;
    if (fd < 0) return errno == EACCES || errno == EPERM ? FILE_DENIED : FILE_FAILED;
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
    const int failure = posix_fallocate(Descriptor(file), 0, length);
    return failure == 0 || failure == EINVAL || failure == EOPNOTSUPP;
}

bool FlushFile(FileHandle file) { return fsync(Descriptor(file)) == 0; }

bool CloseFile(FileHandle file) { return close(Descriptor(file)) == 0; }

bool MoveFileIntoPlace(const char* from, const char* to)
{
    if (rename(from, to) != 0) return false;
    // The folder's new entry on the disk too.
    const std::string path = to;
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return true;
}

void RemoveFile(const char* path) { unlink(path); }

std::string FileBehindLinks(const std::string& path)
{
    struct stat info;
    char resolved[PATH_MAX];
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && realpath(path.c_str(), resolved)) return resolved;
    return path;
}
