/* Makes the file-system calls a preset writer depends on fail on demand, for a process started
   with this library in LD_PRELOAD. What fails is read from the environment at load:

   TORVEK_FAULT_RENAME=E            rename, renameat and renameat2 without RENAME_NOREPLACE fail
   TORVEK_FAULT_RENAME_NOREPLACE=E  renameat2 with RENAME_NOREPLACE fails
   TORVEK_FAULT_LINK=E              link and linkat fail
   TORVEK_FAULT_WRITE=E             writes to regular files whose path contains
   TORVEK_FAULT_WRITE_MATCH=TEXT    TEXT (every regular file when unset) fail once the file
   TORVEK_FAULT_WRITE_LIMIT=N       holds N bytes (0 when unset), after a short write up to N
   TORVEK_FAULT_FSYNC=E             fsync and fdatasync of regular files fail
   TORVEK_FAULT_APPEAR=PATH         just before the first rename or link whose destination is
                                    PATH, another program's file appears there ("appeared\n")
   TORVEK_FAULT_LOG=PATH            every rename, link and unlink, and every failure made here,
                                    is appended to PATH as a line

   E is an errno name (EPERM, EXDEV, ENOSPC, EIO, EINVAL, ENOSYS, EOPNOTSUPP, EACCES, EROFS,
   EDQUOT, EMLINK) or number. */

#define _GNU_SOURCE

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

static int renameFault, renameNoReplaceFault, linkFault, writeFault, fsyncFault;
static const char* writeMatch;
static long long writeLimit;
static const char* appearPath;
static int appeared;
static const char* logPath;

static int errnoFromName (const char* text)
{
    static const struct
    {
        const char* name;
        int value;
    } names[] = {
        { "EPERM", EPERM }, { "EXDEV", EXDEV }, { "ENOSPC", ENOSPC }, { "EIO", EIO },
        { "EINVAL", EINVAL }, { "ENOSYS", ENOSYS }, { "EOPNOTSUPP", EOPNOTSUPP },
        { "EACCES", EACCES }, { "EROFS", EROFS }, { "EDQUOT", EDQUOT }, { "EMLINK", EMLINK },
    };

    if (text == NULL || *text == '\0')
        return 0;

    for (size_t i = 0; i < sizeof (names) / sizeof (names[0]); ++i)
        if (strcmp (names[i].name, text) == 0)
            return names[i].value;

    return atoi (text);
}

__attribute__ ((constructor)) static void readFaults (void)
{
    renameFault = errnoFromName (getenv ("TORVEK_FAULT_RENAME"));
    renameNoReplaceFault = errnoFromName (getenv ("TORVEK_FAULT_RENAME_NOREPLACE"));
    linkFault = errnoFromName (getenv ("TORVEK_FAULT_LINK"));
    writeFault = errnoFromName (getenv ("TORVEK_FAULT_WRITE"));
    fsyncFault = errnoFromName (getenv ("TORVEK_FAULT_FSYNC"));
    writeMatch = getenv ("TORVEK_FAULT_WRITE_MATCH");
    writeLimit = getenv ("TORVEK_FAULT_WRITE_LIMIT") != NULL ? atoll (getenv ("TORVEK_FAULT_WRITE_LIMIT")) : 0;
    appearPath = getenv ("TORVEK_FAULT_APPEAR");
    logPath = getenv ("TORVEK_FAULT_LOG");
}

static void* real (const char* name)
{
    return dlsym (RTLD_NEXT, name);
}

/* Straight to the kernel: the log and the appearing file must not go through the calls that
   this library makes fail. */
static void note (const char* format, ...)
{
    if (logPath == NULL)
        return;

    char line[1024];
    va_list args;
    va_start (args, format);
    const int length = vsnprintf (line, sizeof (line) - 1, format, args);
    va_end (args);

    if (length <= 0)
        return;

    const size_t size = (size_t) length < sizeof (line) - 1 ? (size_t) length : sizeof (line) - 2;
    line[size] = '\n';

    const int fd = (int) syscall (SYS_openat, AT_FDCWD, logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);

    if (fd >= 0)
    {
        syscall (SYS_write, fd, line, size + 1);
        syscall (SYS_close, fd);
    }
}

static void appearBefore (const char* destination)
{
    if (appearPath == NULL || appeared || destination == NULL || strcmp (appearPath, destination) != 0)
        return;

    appeared = 1;
    static const char text[] = "appeared\n";
    const int fd = (int) syscall (SYS_openat, AT_FDCWD, destination, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

    if (fd >= 0)
    {
        syscall (SYS_write, fd, text, sizeof (text) - 1);
        syscall (SYS_close, fd);
    }

    note ("appeared %s", destination);
}

static int fail (int error, const char* what, const char* path)
{
    note ("%s %s -> injected %d", what, path != NULL ? path : "", error);
    errno = error;
    return -1;
}

static int isRegularFile (int fd)
{
    struct stat st;
    return fstat (fd, &st) == 0 && S_ISREG (st.st_mode);
}

static int pathOf (int fd, char* path, size_t size)
{
    char link[64];
    snprintf (link, sizeof (link), "/proc/self/fd/%d", fd);
    const ssize_t length = readlink (link, path, size - 1);

    if (length < 0)
        return 0;

    path[length] = '\0';
    return 1;
}

/* 0 to go on with the real call, or -1 with errno set for a failure made here. */
static int renameGate (const char* what, const char* to, int noReplace)
{
    appearBefore (to);

    if (noReplace && renameNoReplaceFault != 0)
        return fail (renameNoReplaceFault, what, to);

    if (! noReplace && renameFault != 0)
        return fail (renameFault, what, to);

    return 0;
}

static int logged (int result, const char* what, const char* from, const char* to)
{
    const int error = errno;
    note ("%s %s %s -> %d", what, from, to, result == 0 ? 0 : error);
    errno = error;
    return result;
}

int rename (const char* from, const char* to)
{
    if (renameGate ("rename", to, 0) != 0)
        return -1;

    int (*f) (const char*, const char*) = (int (*) (const char*, const char*)) real ("rename");
    return logged (f (from, to), "rename", from, to);
}

int renameat (int oldDir, const char* from, int newDir, const char* to)
{
    if (renameGate ("renameat", to, 0) != 0)
        return -1;

    int (*f) (int, const char*, int, const char*) = (int (*) (int, const char*, int, const char*)) real ("renameat");
    return logged (f (oldDir, from, newDir, to), "renameat", from, to);
}

int renameat2 (int oldDir, const char* from, int newDir, const char* to, unsigned int flags)
{
    const char* what = (flags & RENAME_NOREPLACE) != 0 ? "renameat2-noreplace" : "renameat2";

    if (renameGate (what, to, (flags & RENAME_NOREPLACE) != 0) != 0)
        return -1;

    int (*f) (int, const char*, int, const char*, unsigned) = (int (*) (int, const char*, int, const char*, unsigned)) real ("renameat2");
    return logged (f (oldDir, from, newDir, to, flags), what, from, to);
}

int link (const char* from, const char* to)
{
    appearBefore (to);

    if (linkFault != 0)
        return fail (linkFault, "link", to);

    int (*f) (const char*, const char*) = (int (*) (const char*, const char*)) real ("link");
    return logged (f (from, to), "link", from, to);
}

int linkat (int oldDir, const char* from, int newDir, const char* to, int flags)
{
    appearBefore (to);

    if (linkFault != 0)
        return fail (linkFault, "linkat", to);

    int (*f) (int, const char*, int, const char*, int) = (int (*) (int, const char*, int, const char*, int)) real ("linkat");
    return logged (f (oldDir, from, newDir, to, flags), "linkat", from, to);
}

int unlink (const char* path)
{
    int (*f) (const char*) = (int (*) (const char*)) real ("unlink");
    return logged (f (path), "unlink", path, "");
}

ssize_t write (int fd, const void* data, size_t size)
{
    ssize_t (*f) (int, const void*, size_t) = (ssize_t (*) (int, const void*, size_t)) real ("write");

    if (writeFault != 0 && fd > 2 && isRegularFile (fd))
    {
        char path[4096];

        if (pathOf (fd, path, sizeof (path)) && (writeMatch == NULL || strstr (path, writeMatch) != NULL))
        {
            const off_t at = lseek (fd, 0, SEEK_CUR);

            if (at >= writeLimit)
            {
                note ("write %s -> injected %d", path, writeFault);
                errno = writeFault;
                return -1;
            }

            if ((long long) at + (long long) size > writeLimit)
                size = (size_t) (writeLimit - at);
        }
    }

    return f (fd, data, size);
}

static int syncCommon (const char* name, int fd)
{
    if (fsyncFault != 0 && isRegularFile (fd))
    {
        char path[4096];
        return fail (fsyncFault, name, pathOf (fd, path, sizeof (path)) ? path : "");
    }

    int (*f) (int) = (int (*) (int)) real (name);
    return f (fd);
}

int fsync (int fd)
{
    return syncCommon ("fsync", fd);
}

int fdatasync (int fd)
{
    return syncCommon ("fdatasync", fd);
}
