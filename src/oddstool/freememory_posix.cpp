// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "freememory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "MemAvailable:   23456789 kB": free memory and the caches the kernel would drop.
double systemAvailable()
{
    std::ifstream info("/proc/meminfo");
    std::string line;
    while (std::getline(info, line)) {
        std::istringstream words(line);
        std::string name;
        double kilobytes = 0;
        if (words >> name >> kilobytes && name == "MemAvailable:")
            return kilobytes * 1024;
    }
    return std::numeric_limits<double>::infinity();
}

// Under `ulimit -v`, what is left of it beside what the process has mapped already.
double addressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<double>::infinity();
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    statm >> pages;
    return std::max(0.0, double(limit.rlim_cur) - pages * double(sysconf(_SC_PAGESIZE)));
}

#if defined(__linux__)

using Path = std::filesystem::path;

constexpr double NoLimit = std::numeric_limits<double>::infinity();

// A file of one number: a limit, or what is used. "max", or no such file, is none.
double numberIn(const Path &file)
{
    std::ifstream in(file);
    std::string word;
    if (!(in >> word) || word.empty() || word.find_first_not_of("0123456789") != word.npos)
        return NoLimit;
    return std::stod(word);
}

// "inactive_file 123" in memory.stat; 0 where it is not there.
double statField(const Path &file, const std::string &field)
{
    std::ifstream stat(file);
    std::string name;
    double value = 0;
    while (stat >> name >> value) {
        if (name == field)
            return value;
    }
    return 0;
}

bool listed(const std::string &list, const std::string &name)
{
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (item == name)
            return true;
    }
    return false;
}

// A mount of the memory controller: v2's, or v1's "memory" hierarchy.
struct GroupMount
{
    bool v2 = false;
    std::string root; // the part of the tree it shows, "/" for all of it
    Path folder;
};

// "31 22 0:28 / /sys/fs/cgroup rw,relatime - cgroup2 cgroup2 rw" in mountinfo: the
// fields after " - " say the file system, and for v1 its controllers.
std::vector<GroupMount> groupMounts(const Path &root)
{
    std::vector<GroupMount> mounts;
    std::ifstream info(root / "proc/self/mountinfo");
    std::string line;
    while (std::getline(info, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (dash - fields.begin() < 5 || fields.end() - dash < 4)
            continue;
        const std::string &type = dash[1];
        if (type == "cgroup2" || (type == "cgroup" && listed(dash[3], "memory")))
            mounts.push_back(
                {type == "cgroup2", fields[3], root / Path(fields[4]).relative_path()});
    }
    return mounts;
}

// The process's group in /proc/self/cgroup: "0::/user.slice/x.scope" in v2, and
// "4:memory:/docker/ab12" in v1's memory hierarchy. Empty where it is in none.
std::string groupOf(const Path &root, bool v2)
{
    std::ifstream groups(root / "proc/self/cgroup");
    std::string line;
    while (std::getline(groups, line)) {
        const std::size_t first = line.find(':'), second = line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        if (v2 ? line.substr(0, first) == "0" && controllers.empty()
               : listed(controllers, "memory"))
            return line.substr(second + 1);
    }
    return {};
}

double groupLeft(const Path &group, bool v2)
{
    const double limit = numberIn(group / (v2 ? "memory.max" : "memory.limit_in_bytes"));
    const double used = numberIn(group / (v2 ? "memory.current" : "memory.usage_in_bytes"));
    if (limit == NoLimit || used == NoLimit)
        return limit;
    const double cache
        = statField(group / "memory.stat", v2 ? "inactive_file" : "total_inactive_file");
    return std::max(0.0, limit - std::max(0.0, used - cache));
}

// The least any group leaves from the process's up to the mount's top. A mount that
// shows part of the tree (a container's without a namespace of its own) starts there.
double mountLeft(const Path &root, const GroupMount &mount)
{
    std::string group = groupOf(root, mount.v2);
    if (group.empty())
        return NoLimit;
    if (mount.root != "/" && group.rfind(mount.root, 0) == 0)
        group.erase(0, mount.root.size());
    const Path top = mount.folder.lexically_normal();
    Path folder = (top / Path(group).relative_path()).lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    // A group outside the mount's part of the tree ("/../x" in another namespace).
    if (folder.lexically_relative(top).string().rfind("..", 0) == 0)
        folder = top;
    double left = NoLimit;
    for (;; folder = folder.parent_path()) {
        left = std::min(left, groupLeft(folder, mount.v2));
        if (folder == top || !folder.has_relative_path())
            return left;
    }
}

#endif

} // namespace

namespace FreeMemory {

double availableBytes()
{
    double left = std::min(systemAvailable(), addressSpaceLeft());
#if defined(__linux__)
    left = std::min(left, controlGroupsLeft("/"));
#endif
    return left;
}

#if defined(__linux__)

double controlGroupsLeft(const std::string &root)
{
    double left = NoLimit;
    for (const GroupMount &mount : groupMounts(root))
        left = std::min(left, mountLeft(root, mount));
    return left;
}

#endif

} // namespace FreeMemory
