// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plotfile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Tries at a free name beside the target before giving up.
constexpr int NameTries = 100;

std::string kindOf(fs::file_type type)
{
    switch (type) {
    case fs::file_type::directory:
        return "a folder";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device";
    case fs::file_type::fifo:
        return "a fifo";
    case fs::file_type::socket:
        return "a socket";
    default:
        return "something";
    }
}

// Why a plot may not go to `path`; empty when the name is new or names a regular file.
std::string refusal(const std::string &path)
{
    const fs::path name(path);
    std::error_code error;
    if (fs::symlink_status(name, error).type() == fs::file_type::not_found)
        return {};
    const fs::file_status target = fs::status(name, error);
    if (target.type() == fs::file_type::regular)
        return {};
    if (target.type() == fs::file_type::not_found)
        return "a link to a file that does not exist";
    if (error)
        return error.message();
    return kindOf(target.type()) + ", not a regular file";
}

std::string folderOf(const std::string &file)
{
    const fs::path folder = fs::path(file).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// A file made unnamed in its folder leaves nothing behind however the program ends. It is
// given its name through /proc, so without /proc it is of no use.
int unnamedFile(const std::string &folder, mode_t mode)
{
    if (::access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// "odds.png.k3Xq9a": a name beside the target, likely free.
std::string besideName(const std::string &target)
{
    static std::mt19937 random{std::random_device()()};
    static constexpr char Letters[]
        = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += Letters[random() % (sizeof Letters - 1)];
    return name;
}

// Every signal held off on this thread, and on the threads it starts meanwhile, then let
// through: one that came meanwhile ends the program once the new file is in place or gone.
struct HeldSignals
{
    HeldSignals()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &before);
    }
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before, nullptr); }
    HeldSignals(const HeldSignals &) = delete;
    HeldSignals &operator=(const HeldSignals &) = delete;

    sigset_t before;
};

// Where no file can be made unnamed, whether one can be made at all: one made and removed
// at once, every signal held meanwhile. access() answers root yes even where no file can
// be made, as in /proc. The error, or 0.
int probeFolder(const std::string &target)
{
    const HeldSignals held;
    for (int tries = 0; tries < NameTries; ++tries) {
        const std::string name = besideName(target);
        const int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file >= 0) {
            ::unlink(name.c_str());
            ::close(file);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// The old plot's owner, group and mode, as an editor's save keeps them where it may: only
// root gives a file to another user, and a user keeps a group only of their own. The owner
// first, as a change of owner clears the set-ID bits.
void keepOwnerAndMode(int file, const std::string &old)
{
    struct stat kept = {};
    if (::stat(old.c_str(), &kept) != 0)
        return;
    if (::fchown(file, kept.st_uid, kept.st_gid) != 0) {
        const int groupKept = ::fchown(file, uid_t(-1), kept.st_gid);
        (void)groupKept; // else the writer's, as any new file's
    }
    ::fchmod(file, kept.st_mode & 07777);
}

} // namespace

const char *PlotFile::help()
{
    return "draw p_all, p_two and p_first against the length into\nFILE (.png or .svg): a new "
           "file, or a regular file or\na link to one, replaced once the plot is whole; a\n"
           "device, a fifo, a folder or a link to nothing is refused";
}

PlotFile::~PlotFile()
{
    if (m_file >= 0)
        ::close(int(m_file));
}

bool PlotFile::open(const std::string &path, std::string *error)
{
    *error = refusal(path);
    if (!error->empty())
        return false;
    std::error_code failed;
    const bool exists = fs::symlink_status(path, failed).type() != fs::file_type::not_found;
    failed.clear();
    m_target = exists ? fs::canonical(path, failed).string() : path;
    if (failed) {
        *error = failed.message();
        return false;
    }
    // An old plot that may not be written stays, as an editor leaves it.
    if (exists && ::access(m_target.c_str(), W_OK) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    const std::string folder = folderOf(m_target);
    m_file = unnamedFile(folder, exists ? 0600 : 0666);
    if (m_file >= 0)
        return true;
    // Where no file can be made unnamed (FAT, NFS, CIFS), the folder is only tried now:
    // a named file kept from before the work would be left behind by a signal during it.
    const int refused = errno == EOPNOTSUPP || errno == EISDIR ? probeFolder(m_target) : errno;
    if (refused == 0)
        return true;
    *error = std::strerror(refused);
    return false;
}

bool PlotFile::write(const std::function<std::string()> &draw, std::string *error)
{
    const HeldSignals held;
    const bool written = writeHeld(draw(), error);
    if (!written && !m_named.empty())
        ::unlink(m_named.c_str());
    m_named.clear();
    ::close(int(m_file));
    m_file = -1;
    return written;
}

bool PlotFile::writeHeld(const std::string &bytes, std::string *error)
{
    if (m_file < 0 && !makeNamed(error))
        return false;
    const int file = int(m_file);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += std::size_t(n);
    }
    keepOwnerAndMode(file, m_target);
    // fsync reports what a file system only finds out when the data goes to the disk.
    if (::fsync(file) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    return putInPlace(error);
}

// A file of its own name, made only now that the plot is drawn.
bool PlotFile::makeNamed(std::string *error)
{
    struct stat old = {};
    const mode_t mode = ::stat(m_target.c_str(), &old) == 0 ? 0600 : 0666;
    for (int tries = 0; tries < NameTries; ++tries) {
        const std::string name = besideName(m_target);
        m_file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_file >= 0) {
            m_named = name;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    *error = std::strerror(errno);
    return false;
}

// An unnamed file is linked to a free name first, as a link replaces nothing; the rename
// then puts it in the old one's place at once.
bool PlotFile::putInPlace(std::string *error)
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_file);
    for (int tries = 0; m_named.empty(); ++tries) {
        const std::string name = besideName(m_target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_named = name;
        } else if (errno != EEXIST || tries + 1 == NameTries) {
            *error = std::strerror(errno);
            return false;
        }
    }
    if (::rename(m_named.c_str(), m_target.c_str()) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    m_named.clear();
    return true;
}
