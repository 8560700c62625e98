// The file operations the settings editor is written over, one set per
// system: platform/files/PosixFiles.cpp (Linux, and the browser's file
// system) and platform/files/Win32Files.cpp. Paths are UTF-8 on every system.
// Nothing here knows what the files hold.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An open file: a descriptor on POSIX, a handle on Windows.
typedef intptr_t FileHandle;
constexpr FileHandle NO_FILE = -1;

// The system's own folder separator, and the line end of a text file it makes.
extern const char FOLDER_SEPARATOR;
extern const char NATIVE_LINE_END[];

enum FileResult {
    FILE_OK,
    FILE_MISSING,  // nothing by that name
    FILE_EXISTS,   // a new file's name is taken
    FILE_BUSY,     // another process holds the lock
    FILE_DENIED,   // the file or its folder may not be used so (permissions)
    FILE_REFUSED,  // something that cannot be read whole: not a plain file, too big, unreadable
    FILE_FAILED,   // any other failure: a read-only file system, a full disk, a device error
};

// What the editor asks of an open file.
struct FileFacts {
    bool plain;     // a regular file, not a folder, pipe or device
    bool readOnly;  // marked read-only (no write permission at all, or the read-only attribute)
    int64_t size;
};

// The whole file at `path`, read without waiting on a pipe or device in its
// place: FILE_OK with its bytes, FILE_MISSING, or FILE_REFUSED (also for a
// file of more than `maxBytes`). `bytes` is empty unless FILE_OK.
FileResult ReadWholeFile(const char* path, int64_t maxBytes, std::string& bytes);

// An existing file opened for writing, without waiting and without creating it.
FileResult OpenFileToWrite(const char* path, FileHandle& file);
// A new file for writing, never one that exists (FILE_EXISTS). Given the path
// of a file `like` it, the new one takes that file's owner and permissions
// where the system lets it. FILE_DENIED: the folder may not be written.
FileResult CreateNewFile(const char* path, const char* like, FileHandle& file);
bool FileFactsOf(FileHandle file, FileFacts& facts);
bool WriteFileAt(FileHandle file, int64_t offset, const char* bytes, size_t size);
bool SetFileLength(FileHandle file, int64_t length);
// Takes the disk blocks a file of `length` bytes needs before anything is
// written, so that a full disk stops a write before it has changed a byte.
// False only when they cannot be had; true where the system cannot say.
bool ReserveFileRoom(FileHandle file, int64_t length);
// On the disk.
bool FlushFile(FileHandle file);
bool CloseFile(FileHandle file);

// `from` takes the place of `to` in one step, and the folder's new entry is
// on the disk when this returns true.
bool MoveFileIntoPlace(const char* from, const char* to);
void RemoveFile(const char* path);

// The names in the folder that holds `path` (empty when it cannot be listed).
void ListFolderOf(const char* path, std::vector<std::string>& names);

// The file a symbolic link at `path` leads to, through any chain of links,
// whether it exists or not; `path` itself when it is no link.
std::string FileBehindLinks(const std::string& path);

// Serialises the processes that replace the file at `path`, for as long as
// they hold it: a lock that outlasts the file's replacement and ends with
// the process that holds it, however it ends (on POSIX a lock on the file's
// folder, on Windows a lock file beside it that goes with the lock). Waits
// up to `waitMs` for another holder. FILE_OK: held, until DropWriterLock.
// FILE_BUSY: another process held it all that time. FILE_REFUSED: there is
// no lock to be had here (a folder that cannot be opened or written, a file
// system without locks).
FileResult TakeWriterLock(const char* path, int waitMs, FileHandle& lock);
void DropWriterLock(FileHandle lock);
