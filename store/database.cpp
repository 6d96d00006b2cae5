#include "store/database.h"

#include <cerrno>
#include <set>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include "store/file_io.h"
#include "store/file_kind.h"
#include "store/journal.h"

namespace store {

namespace detail {

namespace {

constexpr off_t kFolderByte = 0;

// Each table's lock byte, far from the folder byte; collisions between two table names are
// as unlikely as a 40-bit hash collision.
off_t tableByte(const QString& name) {
  // The name is lowered first, so "ACHT" and "acht" share one byte.
  quint64 h = 1469598103934665603ULL;
  for (const char c : name.toLower().toUtf8()) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  // Keeps the low 40 bits and adds 2^32, so table bytes start at 4294967296 and never meet byte 0.
  return static_cast<off_t>((1ULL << 32) + (h & ((1ULL << 40) - 1)));
}

bool setLock(int fd, short type, off_t start, bool wait) {
  // The braces zero the whole structure, which matters for l_pid: open-file-description locks are
  // refused unless it is 0.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = 1;
  for (;;) {
    if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    // A signal can interrupt the wait, which is no refusal, so the call is repeated. On any other
    // failure errno is left for the caller's message.
    if (errno == EINTR) continue;
    return false;
  }
}

}  // namespace

DatabaseState::DatabaseState(QString folder, bool syncToDisk)
    : folder_(std::move(folder)), syncToDisk_(syncToDisk) {
  if (!QFileInfo(folder_).isDir()) {
    throw StoreError(QStringLiteral("Le dossier de données « %1 » n'existe pas.").arg(folder_));
  }
  const QByteArray path = QFile::encodeName(QDir(folder_).filePath(QStringLiteral("orbilan.lck")));
  // Made by the first copy to open the folder, with the folder's mode; never a FIFO, a device
  // or a link.
  lockFd_ = openRegular(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, kFolderFileMode);
  if (lockFd_ >= 0) {
    giveFolderMode(lockFd_, QFile::encodeName(folder_));
  } else if (errno == EEXIST) {
    lockFd_ = openRegular(path.constData(), O_RDWR | O_NOFOLLOW);
  }
  if (lockFd_ < 0) {
    throw StoreError(QStringLiteral("Le dossier de données « %1 » ne peut pas être verrouillé "
                                    "(fichier « orbilan.lck ») : %2.")
                         .arg(folder_, systemErrorText(errno)));
  }
  // A journal left by a copy that died is recovered (or the folder refused) now, when the
  // folder is opened, unless another copy is writing: its end is awaited at the first lock.
  if (setLock(lockFd_, F_RDLCK, kFolderByte, false)) {
    try {
      recoverIfNeeded(F_RDLCK);
    } catch (...) {
      fileIo().close(lockFd_);
      lockFd_ = -1;
      throw;
    }
    setLock(lockFd_, F_UNLCK, kFolderByte, false);
  }
}

DatabaseState::~DatabaseState() {
  if (lockFd_ >= 0) fileIo().close(lockFd_);
}

void DatabaseState::lockFolder(short type) {
  if (!setLock(lockFd_, type, kFolderByte, true)) {
    throw StoreError(
        QStringLiteral("Le dossier de données « %1 » ne peut pas être verrouillé : %2.")
            .arg(folder_, systemErrorText(errno)));
  }
}

bool DatabaseState::lockTable(const QString& name, short type) {
  return setLock(lockFd_, type, tableByte(name), false);
}

// A read inside a read or write block only counts. Asking for F_RDLCK here during a write would
// turn the exclusive lock into a shared one, since both are on the same descriptor.
void DatabaseState::lockShared() {
  if (readDepth_ > 0 || writeDepth_ > 0) {
    ++readDepth_;
    return;
  }
  lockFolder(F_RDLCK);
  recoverIfNeeded(F_RDLCK);
  // Set only once recovery has succeeded, so a throw above leaves the depth at 0 and the next read
  // starts from the beginning.
  readDepth_ = 1;
  ++generation_;
}

void DatabaseState::unlockShared() {
  // With a write block open the byte stays locked, and endWrite() releases it.
  if (--readDepth_ == 0 && writeDepth_ == 0) setLock(lockFd_, F_UNLCK, kFolderByte, false);
}

void DatabaseState::beginWrite() {
  if (writeDepth_ > 0) {
    ++writeDepth_;
    return;
  }
  if (readDepth_ > 0) {
    // Turning a shared lock into an exclusive one could deadlock two copies doing the same.
    throw ProgramFault(
        QStringLiteral("Un bloc d'écriture ne peut pas commencer pendant une lecture."));
  }
  lockFolder(F_WRLCK);
  recoverIfNeeded(F_WRLCK);
  if (!swept_) {
    // What blocks cut short left beside the tables goes before this copy writes a journal.
    Journal::sweepLeftovers(folder_);
    swept_ = true;
  }
  writeDepth_ = 1;
  ++generation_;
}

void DatabaseState::endWrite(bool succeeded) {
  if (writeDepth_ > 1) {
    --writeDepth_;
    return;
  }
  std::vector<DbfFile*> files;
  for (const auto& f : touched_) {
    if (f->file) files.push_back(f->file.get());
  }
  // Whatever happens below, the block ends and the folder is unlocked.
  struct Ending {
    DatabaseState& state;
    ~Ending() {
      state.touched_.clear();
      state.writeDepth_ = 0;
      if (state.readDepth_ == 0) setLock(state.lockFd_, F_UNLCK, kFolderByte, false);
    }
  } ending{*this};
  const auto discardAll = [&] {
    for (DbfFile* f : files) {
      try {
        f->discard();
      } catch (const StoreError&) {
        // Its file was never touched: the next open reads it as it is.
      }
    }
  };
  if (!succeeded) {
    discardAll();
    return;
  }
  // The commit: the journal first, then the tables, then the journal's removal.
  Journal journal;
  try {
    for (DbfFile* f : files) f->prepare(journal, syncToDisk_);
    if (!journal.empty()) journal.write(folder_, syncToDisk_);
  } catch (const StoreError&) {
    discardAll();
    throw;
  }
  if (journal.empty()) {
    for (DbfFile* f : files) f->finish();
    return;
  }
  try {
    for (DbfFile* f : files) f->apply();
    // One flush for each file written, then one for each folder where a copy was renamed over
    // its table, so that the rename is on the disk before the commit.
    std::set<QByteArray> folders;
    for (DbfFile* f : files) {
      f->flush(syncToDisk_);
      if (const QByteArray where = f->renamedIn(); !where.isEmpty()) folders.insert(where);
    }
    if (syncToDisk_) {
      for (const QByteArray& where : folders) {
        if (const int error = flushFolder(where)) {
          throw StoreError(QStringLiteral("Le dossier « %1 » ne peut pas être écrit : %2.")
                               .arg(QFile::decodeName(where), systemErrorText(error)));
        }
      }
    }
    Journal::remove(folder_);
  } catch (const StoreError&) {
    // Rolled back before the error goes on, so that nothing of the block stays and a second
    // try stores it once. The journal is refused first: every table may be written already,
    // and no copy may keep from it a block reported as failed. Should the roll-back fail too,
    // the journal stays and the next copy to take the lock rolls it back.
    try {
      Journal::refuse(folder_, syncToDisk_);
    } catch (const StoreError&) {
      // Unmarked, the journal still rolls back a block whose tables are not all written.
    }
    try {
      journal.rollBack(folder_, syncToDisk_);
    } catch (const StoreError&) {
    }
    for (DbfFile* f : files) {
      try {
        f->reload();
      } catch (const StoreError&) {
      }
    }
    throw;
  }
  // The journal's removal is the commit, not flushed: should a power cut bring the journal
  // back, the next copy finds every table as this block left it, flushed, and keeps the block.
  for (DbfFile* f : files) f->finish();
}

void DatabaseState::recoverIfNeeded(short held) {
  if (!Journal::present(folder_)) return;
  // A copy died in the middle of a commit: its journal is recovered (the block kept when every
  // table was written, else rolled back) under the exclusive lock before anyone reads.
  if (held != F_WRLCK) {
    // Released rather than converted, because two readers each waiting for the other's shared lock
    // would never finish. Another copy may take the lock in between, so the journal can be gone by
    // the time recover() runs.
    setLock(lockFd_, F_UNLCK, kFolderByte, false);
    lockFolder(F_WRLCK);
  }
  try {
    Journal::recover(folder_, syncToDisk_);
  } catch (...) {
    // The callers have not raised their depth yet, so no later unlock would release the byte.
    setLock(lockFd_, F_UNLCK, kFolderByte, false);
    throw;
  }
  if (held != F_WRLCK) {
    setLock(lockFd_, F_UNLCK, kFolderByte, false);
    // Another copy may write before this lock is granted. The callers raise generation_ after this
    // returns, so the tables are refreshed after that write.
    lockFolder(held);
  }
}

void DatabaseState::makeFresh(OpenFile& file) {
  // Refreshes once per outermost lock: with generation_ at 7 and the table at 6 it refreshes and
  // notes 7, and further calls under that lock do nothing. The number is noted last, so a refresh
  // that throws is tried again.
  if (file.seenGeneration != generation_) {
    file.file->refresh();
    file.seenGeneration = generation_;
  }
}

void DatabaseState::touched(OpenFile& file) {
  for (const auto& f : touched_) {
    if (f.get() == &file) return;
  }
  // Shared ownership keeps the table alive until the block ends, even when its last handle goes
  // earlier. The search above makes beginBlock() run once per table and block.
  touched_.push_back(file.shared_from_this());
  file.file->beginBlock();
}

std::shared_ptr<OpenFile> DatabaseState::openFile(const QString& name, OpenMode mode) {
  const bool exclusive = mode == OpenMode::Exclusive;
  const auto it = open_.find(name);
  if (it != open_.end()) {
    if (auto file = it->second.second.lock()) {
      if (exclusive && !file->exclusive) {
        if (!lockTable(name, F_WRLCK)) {
          throw StoreError(
              QStringLiteral("La table « %1 » est ouverte sur un autre poste : elle ne "
                             "peut pas être ouverte en exclusivité.")
                  .arg(name));
        }
        file->exclusive = true;
      }
      return file;
    }
  }
  if (!lockTable(name, exclusive ? F_WRLCK : F_RDLCK)) {
    if (exclusive) {
      throw StoreError(QStringLiteral("La table « %1 » est ouverte sur un autre poste : elle ne "
                                      "peut pas être ouverte en exclusivité.")
                           .arg(name));
    }
    throw StoreError(
        QStringLiteral("La table « %1 » est ouverte en exclusivité sur un autre poste.").arg(name));
  }
  std::unique_ptr<DbfFile> dbf;
  if (const auto kept = parked_.find(name); kept != parked_.end()) {
    dbf = std::move(kept->second);
    parked_.erase(kept);
    if (!dbf->sameOnDisk()) dbf.reset();
  }
  try {
    if (!dbf) {
      dbf = std::make_unique<DbfFile>(QDir(folder_).filePath(name + QStringLiteral(".dbf")), name);
      kept_.restore(*dbf);
    }
  } catch (...) {
    setLock(lockFd_, F_UNLCK, tableByte(name), false);
    throw;
  }
  auto file = std::make_shared<OpenFile>(shared_from_this(), name, std::move(dbf), exclusive);
  open_[name] = {file.get(), file};
  return file;
}

void DatabaseState::released(const QString& name, std::unique_ptr<DbfFile> file) {
  // Called by a closing OpenFile; a table closed by closeAll() and opened again since then is
  // another OpenFile and keeps its lock (the closed one has no file left).
  const auto it = open_.find(name);
  if (it != open_.end() && it->second.second.expired()) {
    open_.erase(it);
    setLock(lockFd_, F_UNLCK, tableByte(name), false);
    if (file) parked_[name] = std::move(file);
  }
}

void DatabaseState::closeAll(bool keepAside) {
  if (!keepAside && !writing()) {
    // The figures of every table go to the next run.
    for (auto& [name, entry] : open_) {
      if (auto file = entry.second.lock(); file && file->file) kept_.save(*file->file);
    }
    for (const auto& [name, file] : parked_) kept_.save(*file);
  }
  for (auto& [name, entry] : open_) {
    if (auto file = entry.second.lock()) {
      if (keepAside && file->file && !writing()) {
        parked_[name] = std::move(file->file);
      } else {
        file->file.reset();
      }
    }
    setLock(lockFd_, F_UNLCK, tableByte(name), false);
  }
  open_.clear();
  if (!keepAside) parked_.clear();
}

WriteScope::~WriteScope() {
  if (!done_) {
    // This can run while another exception is unwinding, and a second one leaving the destructor
    // would end the program.
    try {
      state_.endWrite(false);
    } catch (...) {
    }
  }
}

void WriteScope::commit() {
  // Set first because endWrite() ends the block even when it throws. Otherwise the destructor
  // would end it a second time.
  done_ = true;
  state_.endWrite(true);
}

}  // namespace detail

Database::Database(const QString& folder) : Database(folder, Options{}) {}

Database::Database(const QString& folder, Options options)
    : state_(std::make_shared<detail::DatabaseState>(QFileInfo(folder).absoluteFilePath(),
                                                     options.syncToDisk)) {}

Database::~Database() { state_->closeAll(false); }

QString Database::pathOf(const QString& table) const {
  if (!detail::isBareTableName(table)) {
    throw StoreError(QStringLiteral("Nom de table impossible : « %1 ».").arg(table));
  }
  return QDir(folder()).filePath(table.toLower() + QStringLiteral(".dbf"));
}

bool Database::exists(const QString& table) const { return QFileInfo::exists(pathOf(table)); }

void Database::create(const QString& table, const Fields& fields) {
  const QString path = pathOf(table);
  write([&] { detail::DbfFile::create(path, table.toLower(), fields); });
}

Table<Record> Database::openRecords(const QString& table, OpenMode mode) {
  auto core = openCore(table, mode, nullptr);
  // The schema is read from core before core is moved into the table.
  auto schema = Record::schemaFor(core->fields());
  return Table<Record>(std::move(schema), std::move(core));
}

std::shared_ptr<detail::TableCore> Database::openCore(const QString& table, OpenMode mode,
                                                      const Fields* expected) {
  pathOf(table);  // refuses anything but a bare name
  auto file = state_->openFile(table.toLower(), mode);
  if (expected && file->file->fields() != *expected) {
    const Fields& actual = file->file->fields();
    QString detail;
    // Runs to the longer of the two lists, so a missing or extra field is named too: expected A,
    // B, C against actual A, B stops at index 2 and reports C.
    for (std::size_t i = 0; i < std::max(actual.size(), expected->size()); ++i) {
      if (i >= actual.size() || i >= expected->size() || !(actual[i] == (*expected)[i])) {
        detail = i < expected->size() ? (*expected)[i].name : actual[i].name;
        break;
      }
    }
    throw StoreError(QStringLiteral("La table « %1 » n'a pas la structure attendue (champ « %2 »).")
                         .arg(table, detail));
  }
  return std::make_shared<detail::TableCore>(std::move(file));
}

void Database::closeAll() { state_->closeAll(false); }

void Database::closeAllKeepingAside() { state_->closeAll(true); }

}  // namespace store
