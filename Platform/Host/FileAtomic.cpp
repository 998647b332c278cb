#include "FileAtomic.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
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
} // namespace

FILE* fopenAtomic(const char* path, const char* mode)
{
    if (!path || !mode || (mode[0] != 'w' && mode[0] != 'a'))
    {
        errno = EINVAL;
        return nullptr;
    }
    std::string temporary = std::string(path) + ".tmpXXXXXX";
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
    std::lock_guard<std::mutex> lock(pendingMutex);
    pending[file] = Pending{path, temporary};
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
        return 0;
    int saved = errno;
    unlink(p.temporary.c_str());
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
}
