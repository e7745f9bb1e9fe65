// Runs a piece of a test in a child process that sees a folder as a read-only mount (or as a
// small disk that is full): a way that stops writes for root as well, where file modes don't.
// The child has a mount namespace of its own, so nothing outside the test sees the mount.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace Testing {

enum class MountKind {
    ReadOnly,  // the folder as it is, read-only
    FullDisk,  // an empty disk of a few kilobytes over the folder, given the files first
};

struct ChildResult {
    bool skipped = false;  // no mount namespace here: the reason is in message
    int exitCode = 0;
    std::string message;  // what the child wrote to its message pipe
};

namespace Detail {

inline bool WriteFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// A mount namespace of the child's own: as root directly, else inside a user namespace where the
// user is root.
inline std::string EnterMountNamespace() {
    if (::geteuid() == 0) return ::unshare(CLONE_NEWNS) == 0 ? "" : "unshare(CLONE_NEWNS) failed";
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return "no user namespaces here";
    WriteFile("/proc/self/setgroups", "deny");
    if (!WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return "can't map the user into its namespace";
    return "";
}

}  // namespace Detail

// Runs body in a child that sees folder as the kind of mount given; body's return value is the
// child's exit code, and what it writes with report() comes back in message. For a full disk,
// prepare(folder) runs on the fresh small disk first (to copy a store onto it), then the disk is
// filled.
inline ChildResult RunOnMount(
    const std::string& folder, MountKind kind,
    const std::function<int(const std::function<void(const std::string&)>&)>& body,
    const std::function<void(const std::string&)>& prepare = {}) {
    int fds[2];
    if (::pipe(fds) != 0) return {true, 0, "no pipe"};
    const pid_t pid = ::fork();
    if (pid < 0) return {true, 0, "no fork"};
    if (pid == 0) {
        ::close(fds[0]);
        auto report = [&](const std::string& text) {
            (void)!::write(fds[1], text.data(), text.size());
        };
        const std::string why = Detail::EnterMountNamespace();
        if (!why.empty()) {
            report(why);
            ::_exit(77);
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            report("can't make the mounts private");
            ::_exit(77);
        }
        if (kind == MountKind::ReadOnly) {
            if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                        nullptr) != 0) {
                report("can't mount the folder read-only");
                ::_exit(77);
            }
        } else {
            if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
                report("can't mount a small disk");
                ::_exit(77);
            }
            if (prepare) prepare(folder);
            // Filled to the last byte.
            const std::string filler = folder + "/filler";
            if (FILE* f = std::fopen(filler.c_str(), "wb")) {
                const std::string block(512, 'x');
                while (std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
                       std::fflush(f) == 0) {
                }
                std::fclose(f);
            }
            if (FILE* f = std::fopen(filler.c_str(), "ab")) {
                while (std::fputc('x', f) != EOF && std::fflush(f) == 0) {
                }
                std::fclose(f);
            }
        }
        const int code = body(report);
        ::_exit(code);
    }
    ::close(fds[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) result.message.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.skipped = result.exitCode == 77;
    return result;
}

}  // namespace Testing
