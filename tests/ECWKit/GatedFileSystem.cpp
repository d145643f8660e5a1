/*
 * Forwards each callback to GDAL's ordinary file functions and blocks only in read(), ahead of the
 * real VSIFReadL. A test gets its name from path(), which installs the handler, then calls
 * close(), lets another thread start a read, and calls waitUntilHeld() before open(). One mutex
 * guards the closed flag and the count of held reads, and one condition variable carries both
 * signals: a reader arriving and the gate opening.
 */
#include "GatedFileSystem.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace gate {

namespace {

constexpr const char* prefix = "/vsigate/";

std::mutex mutex;
std::condition_variable changed;
bool closed = false;
int held = 0;

// GDAL hands the callbacks the name without the prefix.
std::string realPath(const char* name)
{
    return std::string("/") + name;
}

int stat(void*, const char* name, VSIStatBufL* buffer, int flags)
{
    return VSIStatExL(realPath(name).c_str(), buffer, flags);
}

void* openFile(void*, const char* name, const char* access)
{
    return VSIFOpenL(realPath(name).c_str(), access);
}

vsi_l_offset tell(void* file)
{
    return VSIFTellL(static_cast<VSILFILE*>(file));
}

int seek(void* file, vsi_l_offset offset, int whence)
{
    return VSIFSeekL(static_cast<VSILFILE*>(file), offset, whence);
}

size_t read(void* file, void* buffer, size_t size, size_t count)
{
    {
        // The lock ends with the inner block, so the disk read itself runs without it and parallel
        // reads don't queue behind one another.
        std::unique_lock lock(mutex);
        if (closed) {
            ++held;
            // Wakes waitUntilHeld(); the wait below then gives up the mutex, without which neither
            // it nor open() could get in.
            changed.notify_all();
            changed.wait(lock, [] { return !closed; });
            --held;
        }
    }
    return VSIFReadL(buffer, size, count, static_cast<VSILFILE*>(file));
}

int eof(void* file)
{
    return VSIFEofL(static_cast<VSILFILE*>(file));
}

int closeFile(void* file)
{
    return VSIFCloseL(static_cast<VSILFILE*>(file));
}

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        VSIFilesystemPluginCallbacksStruct* callbacks = VSIAllocFilesystemPluginCallbacksStruct();
        callbacks->stat = stat;
        callbacks->open = openFile;
        callbacks->tell = tell;
        callbacks->seek = seek;
        callbacks->read = read;
        callbacks->eof = eof;
        callbacks->close = closeFile;
        VSIInstallPluginHandler(prefix, callbacks);
        VSIFreeFilesystemPluginCallbacksStruct(callbacks);
    });
}

} // namespace

QString path(const QString& realPath)
{
    install();
    // The real path must be absolute: its own leading slash completes the prefix.
    return QStringLiteral("/vsigate") + realPath;
}

void close()
{
    std::lock_guard lock(mutex);
    closed = true;
}

void open()
{
    std::lock_guard lock(mutex);
    closed = false;
    changed.notify_all();
}

bool waitUntilHeld(int timeoutMs)
{
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [] { return held > 0; });
}

} // namespace gate
