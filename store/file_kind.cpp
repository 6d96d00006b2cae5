/*
 * Opens files only when they prove to be regular, prepares and flushes what goes into a folder,
 * and turns error numbers into French text. Opening, modes and flushes go through the replaceable
 * fileIo(), while specialFileProblem() and mappable() ask the system directly. openRegular()
 * reports through errno, flushFolder() through its result.
 */
#include "store/file_kind.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QFile>

#include "store/file_io.h"

namespace store {

QString systemErrorText(int error) {
  QString text;
  switch (error) {
    case ENOSPC:
      text = QStringLiteral("le disque est plein");
      break;
    case EDQUOT:
      text = QStringLiteral("le quota d'espace disque est atteint");
      break;
    case EIO:
      text = QStringLiteral("erreur d'entrée-sortie du disque");
      break;
    case EACCES:
    case EPERM:
      text = QStringLiteral("permission refusée");
      break;
    case EROFS:
      text = QStringLiteral("le disque est en lecture seule");
      break;
    case EISDIR:
      text = QStringLiteral("c'est un dossier, pas un fichier");
      break;
    case EFBIG:
      text = QStringLiteral("le fichier est trop volumineux");
      break;
    case ENOENT:
      text = QStringLiteral("fichier introuvable");
      break;
    case ELOOP:
      text = QStringLiteral("c'est un lien symbolique, pas un fichier");
      break;
    case kNotARegularFile:
      // This value is not a system error number, so it returns before strerror() is asked about
      // it.
      return QStringLiteral("ce n'est pas un fichier ordinaire (tube, périphérique ou socket)");
    default:
      text = QStringLiteral("erreur du système");
      break;
  }
  return QStringLiteral("%1 [%2]").arg(text, QString::fromLocal8Bit(std::strerror(error)));
}

int openRegular(const char* path, int flags, mode_t mode) {
  FileIo& io = fileIo();
  // O_NONBLOCK keeps the open itself from waiting on a FIFO with no one at its other end; the type
  // can be checked only once a descriptor exists.
  const int fd = io.open(path, flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat st {};
  int error = 0;
  if (io.fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    error = kNotARegularFile;
  }
  if (error == 0) return fd;
  io.close(fd);
  // Set after close(), which may change errno itself.
  errno = error;
  return -1;
}

void giveFolderMode(int fd, const QByteArray& folder) {
  FileIo& io = fileIo();
  struct stat st {};
  // An owner of -1 leaves the owner as it is and changes the group alone. Failures here and in
  // fchmod() are ignored, so the caller keeps its file with whatever mode it has.
  if (io.stat(folder.constData(), &st) == 0) io.fchown(fd, static_cast<uid_t>(-1), st.st_gid);
  io.fchmod(fd, kFolderFileMode);
}

int flushFolder(const QByteArray& folder) {
  FileIo& io = fileIo();
  const int fd = io.open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  // A folder that cannot be opened also counts as flushed, so 0 does not prove that its entries
  // reached the disk.
  if (fd < 0) return 0;
  int error = io.fsync(fd) == 0 ? 0 : errno;
  if (error == EINVAL || error == ENOTSUP || error == EROFS) error = 0;
  io.close(fd);
  return error;
}

QString specialFileProblem(const QString& path) {
  struct stat st {};
  // stat() follows symbolic links, so a link to a regular file is accepted, and nothing is opened
  // that could block.
  if (path.trimmed().isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 ||
      S_ISREG(st.st_mode)) {
    return {};
  }
  return QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2.")
      .arg(path, systemErrorText(S_ISDIR(st.st_mode) ? EISDIR : kNotARegularFile));
}

bool mappable(int fd) {
#ifdef __linux__
  struct statfs fs {};
  // When the file system cannot be identified, the answer is no, as it is on systems other than
  // Linux.
  if (fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x65735546:  // FUSE
      return false;
    default:
      return true;
  }
#else
  (void)fd;
  return false;
#endif
}

}  // namespace store
