// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plotfile.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Tries at a free name beside the target before giving up.
constexpr int NameTries = 100;

// The name as Windows takes it: the tool reads its words as UTF-8.
std::wstring wide(const std::string &text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size);
    return result;
}

std::string narrow(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string result(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr,
                        nullptr);
    return result;
}

// Whether a part of `file`'s name, read from the start as the Linux build reads it, is
// longer than its volume takes before one that is not there. Wine says such a name is
// not found; the volume tells the cause.
bool nameTooLong(const std::wstring &file)
{
    std::error_code failed;
    const fs::path name = fs::absolute(fs::path(file), failed);
    if (failed)
        return false;
    const HANDLE root = CreateFileW(name.root_path().c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (root == INVALID_HANDLE_VALUE)
        return false;
    DWORD longest = 0;
    const BOOL known
        = GetVolumeInformationByHandleW(root, nullptr, 0, nullptr, &longest, nullptr, nullptr, 0);
    CloseHandle(root);
    fs::path reached = name.root_path();
    for (const fs::path &part : name.relative_path()) {
        if (!known || part.native().size() > longest)
            return known;
        reached /= part;
        if (!fs::exists(reached, failed))
            return false;
    }
    return false;
}

// The last error in the words the Linux build says it in, where there are such words;
// `file` is the name that was tried, if one was.
std::string lastError(const std::wstring &file = {})
{
    const DWORD code = GetLastError();
    if (code == ERROR_FILENAME_EXCED_RANGE
        || ((code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
             || code == ERROR_INVALID_NAME)
            && !file.empty() && nameTooLong(file)))
        return "File name too long";
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return "Permission denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "No space left on device";
    default:
        return std::system_category().message(int(code));
    }
}

// Why a plot may not go to `path`; empty when the name is new or names a regular file.
std::string refusal(const fs::path &name)
{
    std::error_code error;
    const fs::file_status target = fs::status(name, error);
    if (target.type() == fs::file_type::not_found)
        return {};
    if (target.type() == fs::file_type::regular)
        return {};
    if (error)
        return error.message();
    if (target.type() == fs::file_type::directory)
        return "a folder, not a regular file";
    return "a device, not a regular file";
}

// "odds.svg.k3Xq9a": a name beside the target, likely free.
std::wstring besideName(const std::wstring &target)
{
    static std::mt19937 random{std::random_device()()};
    static constexpr wchar_t Letters[]
        = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::wstring name = target + L'.';
    for (int i = 0; i < 6; ++i)
        name += Letters[random() % (sizeof Letters / sizeof Letters[0] - 1)];
    return name;
}

HANDLE handleOf(std::intptr_t file)
{
    return reinterpret_cast<HANDLE>(file);
}

// Ctrl-C held off while the new file is written and put in place, as on POSIX a signal is.
struct HeldInterrupt
{
    HeldInterrupt() { SetConsoleCtrlHandler(nullptr, TRUE); }
    ~HeldInterrupt() { SetConsoleCtrlHandler(nullptr, FALSE); }
    HeldInterrupt(const HeldInterrupt &) = delete;
    HeldInterrupt &operator=(const HeldInterrupt &) = delete;
};

} // namespace

// The Windows build draws no PNG (SvgPlot says so when asked for one).
const char *PlotFile::help()
{
    return "draw p_all, p_two and p_first against the length into\nFILE (.svg): a new file, "
           "or a regular file replaced\nonce the plot is whole; a device or a folder is "
           "refused";
}

PlotFile::~PlotFile()
{
    if (m_file != -1)
        CloseHandle(handleOf(m_file));
}

// The folder is asked with a file that Windows removes as it is closed, whatever ends the
// program; the plot's own file is made only once the plot is drawn.
bool PlotFile::open(const std::string &path, std::string *error)
{
    const fs::path name(wide(path));
    *error = refusal(name);
    if (!error->empty())
        return false;
    std::error_code failed;
    const bool exists = fs::exists(name, failed);
    m_target = exists ? narrow(fs::canonical(name, failed).wstring()) : path;
    if (failed) {
        *error = failed.message();
        return false;
    }
    if (exists) {
        const HANDLE old = CreateFileW(wide(m_target).c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (old == INVALID_HANDLE_VALUE) {
            *error = lastError();
            return false;
        }
        CloseHandle(old);
    }
    std::wstring tried;
    for (int tries = 0; tries < NameTries; ++tries) {
        tried = besideName(wide(m_target));
        const HANDLE probe
            = CreateFileW(tried.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            CloseHandle(probe);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    *error = lastError(tried);
    return false;
}

bool PlotFile::write(const std::function<std::string()> &draw, std::string *error)
{
    const HeldInterrupt held;
    const bool written = writeHeld(draw(), error);
    if (m_file != -1)
        CloseHandle(handleOf(m_file));
    m_file = -1;
    if (!written && !m_named.empty())
        DeleteFileW(wide(m_named).c_str());
    m_named.clear();
    return written;
}

bool PlotFile::writeHeld(const std::string &bytes, std::string *error)
{
    if (!makeNamed(error))
        return false;
    const HANDLE file = handleOf(m_file);
    for (std::size_t done = 0; done < bytes.size();) {
        DWORD n = 0;
        const DWORD part = DWORD(std::min<std::size_t>(bytes.size() - done, 1 << 30));
        if (!WriteFile(file, bytes.data() + done, part, &n, nullptr) || n == 0) {
            *error = n == 0 && GetLastError() == 0 ? "No space left on device" : lastError();
            return false;
        }
        done += n;
    }
    // FlushFileBuffers reports what a file system only finds out when the data goes to disk.
    if (!FlushFileBuffers(file)) {
        *error = lastError();
        return false;
    }
    CloseHandle(file);
    m_file = -1;
    return putInPlace(error);
}

// A file of its own name beside the target, made only now that the plot is drawn.
bool PlotFile::makeNamed(std::string *error)
{
    std::wstring name;
    for (int tries = 0; tries < NameTries; ++tries) {
        name = besideName(wide(m_target));
        const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_file = reinterpret_cast<std::intptr_t>(file);
            m_named = narrow(name);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    *error = lastError(name);
    return false;
}

// The new file takes the old one's place in one move, written through to the disk.
bool PlotFile::putInPlace(std::string *error)
{
    if (!MoveFileExW(wide(m_named).c_str(), wide(m_target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *error = lastError();
        return false;
    }
    m_named.clear();
    return true;
}
