// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddstool/freememory.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

constexpr double None = std::numeric_limits<double>::infinity();

// mountinfo's lines for a v2 tree at /sys/fs/cgroup, and for v1's memory hierarchy beside
// a v2 one that holds no controller, as systemd's hybrid set-up has them.
const std::string V2Mount = "31 22 0:28 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw\n";
const std::string HybridMounts
    = "31 22 0:28 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
      "32 31 0:29 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
      "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime shared:9 - cgroup cgroup rw,memory\n"
      "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";

// A tree of the files given, under a folder of its own.
class FakeTree
{
public:
    explicit FakeTree(const Files &files)
    {
        std::string name = (fs::temp_directory_path() / "freememory.XXXXXX").string();
        m_root = mkdtemp(name.data());
        for (const auto &[path, text] : files) {
            const fs::path file = m_root / path;
            fs::create_directories(file.parent_path());
            std::ofstream(file) << text;
        }
    }
    ~FakeTree() { fs::remove_all(m_root); }
    FakeTree(const FakeTree &) = delete;
    FakeTree &operator=(const FakeTree &) = delete;

    std::string root() const { return m_root.string(); }

private:
    fs::path m_root;
};

} // namespace

// Each limit up the group's tree counts, less what its group uses beside the file cache it
// holds unused; groups and mounts as v2, v1 and containers lay them out.
TEST(FreeMemory, ReadsWhatTheControlGroupsLeave)
{
    struct Case
    {
        std::string what;
        Files files;
        double left;
    };
    const std::string v2 = "sys/fs/cgroup/", v1 = "sys/fs/cgroup/memory/";
    const Case cases[] = {
        {"v2: the group's limit less its use, its unused cache aside",
         {{"proc/self/cgroup", "0::/app.slice/run.scope\n"},
          {"proc/self/mountinfo", V2Mount},
          {v2 + "app.slice/run.scope/memory.max", "4000000000\n"},
          {v2 + "app.slice/run.scope/memory.current", "1000000000\n"},
          {v2 + "app.slice/run.scope/memory.stat", "anon 700000000\ninactive_file 200000000\n"}},
         4e9 - (1e9 - 2e8)},
        {"v2: a parent's limit binds its group",
         {{"proc/self/cgroup", "0::/app.slice/run.scope\n"},
          {"proc/self/mountinfo", V2Mount},
          {v2 + "app.slice/run.scope/memory.max", "max\n"},
          {v2 + "app.slice/run.scope/memory.current", "100\n"},
          {v2 + "app.slice/memory.max", "2000000000\n"},
          {v2 + "app.slice/memory.current", "1500000000\n"}},
         2e9 - 1.5e9},
        {"v2: no group limited",
         {{"proc/self/cgroup", "0::/app.slice/run.scope\n"},
          {"proc/self/mountinfo", V2Mount},
          {v2 + "app.slice/run.scope/memory.max", "max\n"},
          {v2 + "app.slice/memory.max", "max\n"}},
         None},
        {"v2: a limit whose use cannot be read",
         {{"proc/self/cgroup", "0::/run.scope\n"},
          {"proc/self/mountinfo", V2Mount},
          {v2 + "run.scope/memory.max", "3000000000\n"}},
         3e9},
        {"v2: more used than the limit leaves nothing",
         {{"proc/self/cgroup", "0::/run.scope\n"},
          {"proc/self/mountinfo", V2Mount},
          {v2 + "run.scope/memory.max", "1000000000\n"},
          {v2 + "run.scope/memory.current", "1200000000\n"}},
         0},
        {"v2: a container's own namespace, its group at the top",
         {{"proc/self/cgroup", "0::/\n"},
          {"proc/self/mountinfo", V2Mount},
          {v2 + "memory.max", "1000000000\n"},
          {v2 + "memory.current", "400000000\n"}},
         1e9 - 4e8},
        {"v2: a container's mount of its part of the tree",
         {{"proc/self/cgroup", "0::/docker/ab12\n"},
          {"proc/self/mountinfo",
           "40 30 0:28 /docker/ab12 /sys/fs/cgroup ro - cgroup2 cgroup rw\n"},
          {v2 + "memory.max", "1000000000\n"}},
         1e9},
        {"v1: the memory hierarchy's limits, the unlimited one aside",
         {{"proc/self/cgroup", "4:memory:/jobs/x1\n2:cpu:/\n0::/\n"},
          {"proc/self/mountinfo", HybridMounts},
          {v1 + "jobs/x1/memory.limit_in_bytes", "9223372036854771712\n"},
          {v1 + "jobs/x1/memory.usage_in_bytes", "500000000\n"},
          {v1 + "jobs/memory.limit_in_bytes", "3000000000\n"},
          {v1 + "jobs/memory.usage_in_bytes", "1000000000\n"},
          {v1 + "jobs/memory.stat", "cache 300000000\ntotal_inactive_file 100000000\n"}},
         3e9 - (1e9 - 1e8)},
        {"v1: memory mounted with another controller",
         {{"proc/self/cgroup", "3:cpu,memory:/x1\n"},
          {"proc/self/mountinfo",
           "33 31 0:30 / /sys/fs/cgroup/cpu,memory rw - cgroup cgroup rw,cpu,memory\n"},
          {"sys/fs/cgroup/cpu,memory/x1/memory.limit_in_bytes", "2000000000\n"}},
         2e9},
        {"the least of v1's and v2's",
         {{"proc/self/cgroup", "4:memory:/x1\n0::/x2\n"},
          {"proc/self/mountinfo", HybridMounts},
          {v1 + "x1/memory.limit_in_bytes", "2000000000\n"},
          {"sys/fs/cgroup/unified/x2/memory.max", "1500000000\n"}},
         1.5e9},
        {"no control groups", {}, None},
    };
    for (const Case &c : cases) {
        const FakeTree tree(c.files);
        EXPECT_DOUBLE_EQ(FreeMemory::controlGroupsLeft(tree.root()), c.left) << c.what;
    }
}
#endif
