#pragma once

#include <sys/types.h>

#include <QString>

// What the store opens must be a plain file: a path from the data folder or from a table may
// name a FIFO, a device or a folder, and opening one of those could block for ever. Also the
// French texts of the system errors a shop meets, and the one mode of the folder's files.
namespace store {

// An errno-like value beyond the system's own: the path names something else than a regular
// file (a FIFO, a device, a socket).
constexpr int kNotARegularFile = 0x10000;

// The French text of a system error, the system's own text after it in brackets for the
// support: "le disque est plein [No space left on device]".
QString systemErrorText(int error);

// Opens a file through fileIo() without ever waiting on a FIFO or a device, and keeps it only
// when it is a regular file: otherwise -1 with errno EISDIR for a folder, kNotARegularFile for
// anything else (ELOOP for a symbolic link under O_NOFOLLOW).
int openRegular(const char* path, int flags, mode_t mode = 0);

// New files of the data folder (tables, the lock file, the journal): readable by all,
// writable by the owner and the group (the shop's workstations), never by the world, whatever
// the umask; the folder's group is kept.
constexpr mode_t kFolderFileMode = 0664;
void giveFolderMode(int fd, const QByteArray& folder);

// Flushes a folder's entries (files made, renamed or removed) to the disk: 0, or the error. A
// file system that cannot flush a folder counts as done.
int flushFolder(const QByteArray& folder);

// Whether a file may be mapped into memory: not on a network share, where a lost connection
// would turn into a crash.
bool mappable(int fd);

// Why a file named in the data (a picture path) cannot be read at once: a French text when the
// path names a folder, a FIFO, a device or a socket; empty for a regular file or no file.
QString specialFileProblem(const QString& path);

}  // namespace store
