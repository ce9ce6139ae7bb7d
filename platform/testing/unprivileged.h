// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::testing {

// Runs `work` where file permission bits bind. An ordinary user runs it as is; root, whom the bits
// do not stop, runs it in a child process that has become the unprivileged user "nobody".
// Returns what `work` returns (0 to 125), or -1 when it could not be run that way.
inline int runWithPermissionsEnforced(const std::function<int()> &work)
{
    if (::geteuid() != 0)
        return work();
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return -1;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(126);
        ::_exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status) == 126 ? -1 : WEXITSTATUS(status);
}

} // namespace platform::testing
