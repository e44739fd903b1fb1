#include "console/file_replacement.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "console/write_fully.h"

namespace zx {
namespace {

// The folder part of a path, with its slash ("" for a bare name).
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The permission bits a file created now gets: what the umask leaves of
// read and write for all.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

ReplacementStart startReplacement(FileReplacement& r, const std::string& path) {
    r = FileReplacement{};
    r.target = path;
    struct stat info{};
    bool exists = ::lstat(path.c_str(), &info) == 0;
    if (exists && S_ISLNK(info.st_mode)) {
        // The file the link names is the one replaced, as writing through
        // the link would; a link to nothing (or a loop) is refused.
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr || ::stat(resolved, &info) != 0) {
            return ReplacementStart::NotAFile;
        }
        r.target = resolved;
    }
    if (exists && !S_ISREG(info.st_mode)) return ReplacementStart::NotAFile;

    std::string name = folderOf(r.target) + ".zx-new-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return ReplacementStart::CannotWrite;
    r.fd = fd;
    r.temporary = name;
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &r.sizeLimitAction);
    if (exists) {
        // Owner and group where this process may give them (as root, or the
        // group of a member); the bits in any case.
        [[maybe_unused]] int ignored = ::fchown(fd, info.st_uid, info.st_gid);
        ::fchmod(fd, info.st_mode & 07777);
    } else {
        ::fchmod(fd, newFileMode());
    }
    return ReplacementStart::Started;
}

bool finishReplacement(FileReplacement& r, bool whole) {
    if (r.fd >= 0) {
        whole = whole && ::fsync(r.fd) == 0;
        whole = ::close(r.fd) == 0 && whole;
        r.fd = -1;
    }
    if (r.temporary.empty()) return false;
    whole = whole && ::rename(r.temporary.c_str(), r.target.c_str()) == 0;
    if (!whole) ::unlink(r.temporary.c_str());
    r.temporary.clear();
    ::sigaction(SIGXFSZ, &r.sizeLimitAction, nullptr);
    return whole;
}

bool replaceFile(const std::string& path, std::string_view bytes, bool* refused) {
    FileReplacement r;
    const ReplacementStart start = startReplacement(r, path);
    if (refused != nullptr) *refused = start == ReplacementStart::NotAFile;
    if (start != ReplacementStart::Started) return false;
    return finishReplacement(r, writeFully(r.fd, bytes.data(), bytes.size()));
}

} // namespace zx
