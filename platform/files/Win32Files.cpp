// The file operations on the Win32 calls. Paths are UTF-8 inside the program
// and go to Windows as UTF-16, so that a user folder of any name works
// whatever the system's code page; a path that is not UTF-8 names no file.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/files/Files.h"

const char FOLDER_SEPARATOR = '\\';
const char NATIVE_LINE_END[] = "\r\n";

// Readers and writers of the file share it with everyone, deleting and
// replacing included: another copy of the game may put a new file in its place.
static const DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

static HANDLE Handle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
static FileHandle Of(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

static bool WidePath(const char* path, std::wstring& wide)
{
    const int count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (count <= 0) return false;
    wide.assign(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), count);
    wide.resize(static_cast<size_t>(count - 1));
    return true;
}

static bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

static HANDLE Open(const char* path, DWORD access, DWORD share, DWORD disposition, DWORD& error)
{
    std::wstring wide;
    if (!WidePath(path, wide)) {
        error = ERROR_INVALID_NAME;
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = CreateFileW(wide.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    return handle;
}

bool FileFactsOf(FileHandle file, FileFacts& facts)
{
    facts = FileFacts{};
    if (GetFileType(Handle(file)) != FILE_TYPE_DISK) return true;  // a pipe or a device
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(Handle(file), &info)) return false;
    facts.plain = !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    facts.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    facts.size = static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    return true;
}

FileResult ReadWholeFile(const char* path, int64_t maxBytes, std::string& bytes)
{
    bytes.clear();
    DWORD error;
    HANDLE handle = Open(path, GENERIC_READ, SHARE_ALL, OPEN_EXISTING, error);
    if (handle == INVALID_HANDLE_VALUE) return IsMissing(error) ? FILE_MISSING : FILE_REFUSED;
    FileFacts facts;
    bool ok = FileFactsOf(Of(handle), facts) && facts.plain && facts.size <= maxBytes;
    if (ok) {
        bytes.reserve(static_cast<size_t>(facts.size));
        char chunk[65536];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(handle, chunk, sizeof chunk, &got, nullptr)) {
                ok = false;
                break;
            }
            if (got == 0) break;
            bytes.append(chunk, got);
            if (static_cast<int64_t>(bytes.size()) > maxBytes) {  // it grew while being read
                ok = false;
                break;
            }
        }
    }
    CloseHandle(handle);
    if (ok) return FILE_OK;
    bytes.clear();
    return FILE_REFUSED;
}

FileResult OpenFileToWrite(const char* path, FileHandle& file)
{
    DWORD error;
    file = Of(Open(path, GENERIC_WRITE, SHARE_ALL, OPEN_EXISTING, error));
    if (file != NO_FILE) return FILE_OK;
    return IsMissing(error) ? FILE_MISSING : error == ERROR_ACCESS_DENIED ? FILE_DENIED : FILE_FAILED;
}

// A new file inherits the folder's permissions.
FileResult CreateNewFile(const char* path, const char*, FileHandle& file)
{
    DWORD error;
    file = Of(Open(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW, error));
    if (file != NO_FILE) return FILE_OK;
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? FILE_EXISTS
           : error == ERROR_ACCESS_DENIED                              ? FILE_DENIED
                                                                       : FILE_FAILED;
}

bool WriteFileAt(FileHandle file, int64_t offset, const char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const DWORD piece = size - done < (size_t(1) << 30) ? static_cast<DWORD>(size - done) : DWORD(1) << 30;
        const uint64_t at = static_cast<uint64_t>(offset) + done;
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD put = 0;
        if (!WriteFile(Handle(file), bytes + done, piece, &put, &where) || put == 0) return false;
        done += put;
    }
    return true;
}

bool SetFileLength(FileHandle file, int64_t length)
{
    LARGE_INTEGER at;
    at.QuadPart = length;
    return SetFilePointerEx(Handle(file), at, nullptr, FILE_BEGIN) && SetEndOfFile(Handle(file));
}

bool ReserveFileRoom(FileHandle, int64_t) { return true; }

bool FlushFile(FileHandle file) { return FlushFileBuffers(Handle(file)) != 0; }

bool CloseFile(FileHandle file) { return CloseHandle(Handle(file)) != 0; }

// The write-through move has put the folder's new entry on the disk. A
// reader that has the old file open for a moment (another copy of the game,
// a virus scanner) can hold the move up: it is tried again for half a second.
bool MoveFileIntoPlace(const char* from, const char* to)
{
    std::wstring wideFrom, wideTo;
    if (!WidePath(from, wideFrom) || !WidePath(to, wideTo)) return false;
    const ULONGLONG deadline = GetTickCount64() + 500;
    for (;;) {
        if (MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || GetTickCount64() >= deadline)
            return false;
        Sleep(1);
    }
}

void RemoveFile(const char* path)
{
    std::wstring wide;
    if (WidePath(path, wide)) DeleteFileW(wide.c_str());
}

static std::wstring FolderOf(const std::wstring& path)
{
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring(L".\\") : path.substr(0, separator + 1);
}

void ListFolderOf(const char* path, std::vector<std::string>& names)
{
    names.clear();
    std::wstring wide;
    if (!WidePath(path, wide)) return;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((FolderOf(wide) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        char name[MAX_PATH * 3];
        if (WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, name, sizeof name, nullptr, nullptr) > 0)
            names.emplace_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

std::string FileBehindLinks(const std::string& path) { return path; }

// The lock is a file beside the settings file that only one process may have
// open at a time; the system deletes it when its one handle closes, however
// the process ends.
FileResult TakeWriterLock(const char* path, int waitMs, FileHandle& lock)
{
    std::wstring wide;
    if (!WidePath((std::string(path) + ".lock").c_str(), wide)) return FILE_REFUSED;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(waitMs);
    for (;;) {
        HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                    nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            lock = Of(handle);
            return FILE_OK;
        }
        const DWORD error = GetLastError();
        // Held (open), or being deleted as its last holder lets go; denied
        // with no lock file there: the folder takes no new file.
        bool busy = error == ERROR_SHARING_VIOLATION;
        if (error == ERROR_ACCESS_DENIED) busy = GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES ||
                                                 GetLastError() != ERROR_FILE_NOT_FOUND;
        if (!busy) return FILE_REFUSED;
        if (GetTickCount64() >= deadline) return FILE_BUSY;
        Sleep(1);
    }
}

void DropWriterLock(FileHandle lock) { CloseHandle(Handle(lock)); }
