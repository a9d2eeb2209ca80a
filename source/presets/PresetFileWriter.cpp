#include "presets/PresetFileWriter.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvek
{
    namespace
    {
        using Outcome = PresetFileWriter::Outcome;

        bool writeAll (int fd, const void* data, size_t size)
        {
            const auto* bytes = static_cast<const char*> (data);

            while (size > 0)
            {
                const auto written = ::write (fd, bytes, size);

                if (written < 0 && errno == EINTR)
                    continue;

                // A full disk may take part of a write and then nothing more.
                if (written <= 0)
                    return false;

                bytes += written;
                size -= (size_t) written;
            }

            return true;
        }

        /** The complete, synced temporary file; false leaves nothing behind. */
        bool writeTemporary (const char* path, const juce::MemoryBlock& bytes)
        {
            // The same permissions as every other file JUCE writes.
            const int fd = ::open (path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

            if (fd < 0)
                return false;

            // Until fsync has answered, the bytes may exist only in memory: a rename that reached
            // the disk before them would leave an empty file after a crash. A network file
            // system may report a failed write only when the file is closed.
            bool ok = writeAll (fd, bytes.getData(), bytes.getSize()) && ::fsync (fd) == 0;
            ok = ::close (fd) == 0 && ok;

            if (! ok)
                ::unlink (path);

            return ok;
        }

        /** The renamed entry lives in the folder: until the folder is synced, a crash may forget
            the new name. Nothing is undone if this fails, the file is whole either way. */
        void syncFolder (const juce::File& folder)
        {
            const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

            if (fd >= 0)
            {
                ::fsync (fd);
                ::close (fd);
            }
        }

        /** Takes a name that is free, and only then; checking first and moving after would
            replace a file that appears in between. */
        Outcome moveToFreeName (const char* from, const char* to)
        {
            if (::renameat2 (AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
                return Outcome::written;

            if (errno == EEXIST)
                return Outcome::targetExists;

            // The file system does not know the flag (FUSE, network mounts, older kernels).
            if (::link (from, to) == 0)
            {
                ::unlink (from);
                return Outcome::written;
            }

            if (errno == EEXIST)
                return Outcome::targetExists;

            // No hard links either (FAT, exFAT, some network mounts): an exclusive create holds
            // the name, and the rename then replaces only that empty placeholder.
            const int fd = ::open (to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

            if (fd < 0)
                return errno == EEXIST ? Outcome::targetExists : Outcome::failed;

            struct stat reserved
            {
            };
            const bool known = ::fstat (fd, &reserved) == 0;
            ::close (fd);

            if (::rename (from, to) == 0)
                return Outcome::written;

            // Remove the placeholder, but only while it is still the one made here.
            struct stat now
            {
            };

            if (known && ::lstat (to, &now) == 0 && now.st_dev == reserved.st_dev && now.st_ino == reserved.st_ino && now.st_size == 0)
                ::unlink (to);

            return Outcome::failed;
        }
    }

    PresetFileWriter::Outcome PresetFileWriter::write (const juce::File& target, const juce::MemoryBlock& bytes, Mode mode)
    {
        if (target == juce::File() || target.isDirectory())
            return Outcome::failed;

        if (mode == Mode::keepExisting && target.exists())
            return Outcome::targetExists;

        const auto temporary = target.getSiblingFile (temporaryPrefix + juce::Uuid().toString() + ".tmp");
        const auto* temporaryPath = temporary.getFullPathName().toRawUTF8();
        const auto* targetPath = target.getFullPathName().toRawUTF8();

        if (! writeTemporary (temporaryPath, bytes))
            return Outcome::failed;

        auto outcome = Outcome::failed;

        if (mode == Mode::replaceExisting)
            outcome = ::rename (temporaryPath, targetPath) == 0 ? Outcome::written : Outcome::failed;
        else
            outcome = moveToFreeName (temporaryPath, targetPath);

        if (outcome == Outcome::written)
            syncFolder (target.getParentDirectory());
        else
            ::unlink (temporaryPath);

        return outcome;
    }
}
