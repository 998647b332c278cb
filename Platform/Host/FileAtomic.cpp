#include "FileAtomic.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct Pending
{
    std::string target;
    std::string temporary;
};

// Open atomic files by stream; files may be written from loader and frame threads.
std::mutex pendingMutex;
std::map<FILE*, Pending> pending;
// The temporary files of this process from their creation until they are renamed or
// removed (longer than their stream), so fremoveAtomicLeftovers never takes one of them.
std::set<std::string> live;

bool take(FILE* file, Pending& out)
{
    std::lock_guard<std::mutex> lock(pendingMutex);
    auto it = pending.find(file);
    if (it == pending.end())
        return false;
    out = it->second;
    pending.erase(it);
    return true;
}

void release(const std::string& temporary)
{
    std::lock_guard<std::mutex> lock(pendingMutex);
    live.erase(temporary);
}

// mkstemp's six replaced characters are letters and digits.
bool isTemporaryOf(const std::string& entry, const std::string& base)
{
    const std::string stem = base + ".tmp";
    if (entry.size() != stem.size() + 6 || entry.compare(0, stem.size(), stem) != 0)
        return false;
    for (size_t i = stem.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}
} // namespace

FILE* fopenAtomic(const char* path, const char* mode)
{
    if (!path || !mode || (mode[0] != 'w' && mode[0] != 'a'))
    {
        errno = EINVAL;
        return nullptr;
    }
    std::string temporary = std::string(path) + ".tmpXXXXXX";
    std::lock_guard<std::mutex> lock(pendingMutex);
    int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return nullptr;
    // mkstemp makes the file private; the replacement keeps the target's mode,
    // or gets the usual one for a new file.
    struct stat existing;
    fchmod(fd, stat(path, &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    FILE* file = fdopen(fd, "wb");
    if (!file)
    {
        int saved = errno;
        close(fd);
        unlink(temporary.c_str());
        errno = saved;
        return nullptr;
    }
    pending[file] = Pending{path, temporary};
    live.insert(temporary);
    return file;
}

int fcloseAtomic(FILE* file)
{
    Pending p;
    if (!take(file, p))
        return file ? fclose(file) : EOF;
    bool ok = fflush(file) == 0 && !ferror(file) && fsync(fileno(file)) == 0;
    ok = (fclose(file) == 0) && ok;
    if (ok && rename(p.temporary.c_str(), p.target.c_str()) == 0)
    {
        release(p.temporary);
        return 0;
    }
    int saved = errno;
    unlink(p.temporary.c_str());
    release(p.temporary);
    errno = saved;
    return EOF;
}

void fabandonAtomic(FILE* file)
{
    Pending p;
    if (!take(file, p))
    {
        if (file)
            fclose(file);
        return;
    }
    fclose(file);
    unlink(p.temporary.c_str());
    release(p.temporary);
}

namespace
{
// The folder holding `path` ("." for a bare name).
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool syncPath(const std::string& path, int flags)
{
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}
} // namespace

int freplaceAtomic(const char* written, const char* target)
{
    if (!written || !target || !*written || !*target)
    {
        errno = EINVAL;
        return EOF;
    }
    if (syncPath(written, O_RDONLY) && rename(written, target) == 0)
    {
        // The rename itself lasts only once the folder's entry is on disk.
        syncPath(folderOf(target), O_RDONLY | O_DIRECTORY);
        return 0;
    }
    const int saved = errno;
    unlink(written);
    errno = saved;
    return EOF;
}

int fremoveAtomicLeftovers(const char* path)
{
    const std::string target = path ? path : "";
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty())
        return 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    std::lock_guard<std::mutex> lock(pendingMutex);
    while (const dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (!isTemporaryOf(name, base))
            continue;
        const std::string leftover = (slash == std::string::npos ? "" : folder) + name;
        struct stat info;
        if (live.count(leftover) == 0 && lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            unlink(leftover.c_str()) == 0)
            ++removed;
    }
    closedir(dir);
    return removed;
}
