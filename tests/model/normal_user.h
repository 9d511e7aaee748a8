#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

struct TNormalUser {
    uid_t uid;
    gid_t gid;
};

// A throwaway system account, for checks that root would pass whatever the permissions. Made
// once with useradd when the tests run as root; nullopt where that cannot be done.
inline std::optional<TNormalUser> NormalUser()
{
    constexpr const char* kName = "zentrix-test";
    if (geteuid() != 0)
        return std::nullopt;
    // Test processes run side by side: one of them at a time checks and creates the account.
    const int lock = open("/tmp/zentrix-test-user.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || flock(lock, LOCK_EX) != 0)
        return std::nullopt;
    if (!getpwnam(kName))
        std::system("useradd --system --no-create-home --shell /usr/sbin/nologin zentrix-test"
                    " >/dev/null 2>&1");
    const passwd* user = getpwnam(kName);
    close(lock);
    if (!user)
        return std::nullopt;
    return TNormalUser{user->pw_uid, user->pw_gid};
}
