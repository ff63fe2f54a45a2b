#include "document/savefile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file the name finally stands for: a symbolic link is followed to its target (which need
// not exist yet); any other name stands for itself.
std::string FinalTarget(const std::string& path)
{
    std::string target = path;
    // A chain of links ends; a loop is left to the rename to report.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat link {};
        if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            return target;
        }
        std::string points(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), points.data(), points.size());
        if (length <= 0) {
            return target;
        }
        points.resize(static_cast<std::size_t>(length));
        if (points.front() != '/') {
            // Relative to the link's folder.
            const std::size_t slash = target.rfind('/');
            points =
                (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + points;
        }
        target = points;
    }
    return target;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int descriptor, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string WriteFailureReason(int error)
{
    switch (error) {
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the disk quota is exceeded";
    case EROFS: return "the disk is read-only";
    case EFBIG: return "the file is larger than the system allows";
    default: return std::strerror(error);
    }
}

std::string SaveFileWhole(const std::string& path, const std::string& bytes)
{
    const std::string target = FinalTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return std::strerror(EISDIR);
    }
    // Read-only means no write permission for anyone; root could replace it, but no save
    // should do so unasked.
    if (exists && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return "the file is read-only";
    }
    // A short name of our own, so that a file name of 255 bytes still leaves room for it.
    std::string temporary = FolderOf(target) + "/.orvane-XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        return WriteFailureReason(errno);
    }
    const auto fail = [&](int error) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return WriteFailureReason(error);
    };
    // mkstemp makes the file private: an existing file keeps its own permissions (and, where we
    // may, its owner); a new one gets those of any new file.
    if (exists) {
        ::fchmod(descriptor, existing.st_mode & 07777);
        if (::fchown(descriptor, existing.st_uid, existing.st_gid) != 0) {
            // Only the owner's group, or root, may give the file away: keep ours.
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(descriptor, 0666 & ~mask);
    }
    if (!WriteAll(descriptor, bytes)) {
        return fail(errno);
    }
    // On the disk before it takes the file's name: a crash after the rename must not leave an
    // empty file.
    if (::fsync(descriptor) != 0) {
        return fail(errno);
    }
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteFailureReason(error);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteFailureReason(error);
    }
    // The rename itself on the disk.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}
