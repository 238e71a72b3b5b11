// Whether another copy of the program runs: every copy holds an exclusive lock on one
// file for as long as it lives. The kernel drops the lock when a process ends, however
// it ends, so a crashed copy never leaves a stale "running" state behind.
#pragma once

#include <QString>

namespace plat::shell {

class InstanceLock
{
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Opens (creating when missing) ALockFile and tries to lock it without waiting.
    // True when this object now holds the lock; false when another holder has it or the
    // file cannot be opened.
    bool TryAcquire(const QString &ALockFile);
    bool Held() const { return FFd >= 0; }
    // The last TryAcquire failed because another holder has the lock.
    bool Busy() const { return FBusy; }
    void Release();

private:
    int FFd = -1;
    bool FBusy = false;
};

// $XDG_RUNTIME_DIR/kelvora (else a per-user folder under the temporary folder),
// created with owner-only access.
QString RuntimeFolder();

// The lock file of the copies that keep their files in AProgramFolder: one per program
// folder (named by its resolved path), in RuntimeFolder. Copies with folders of their own
// share no file and run side by side.
QString ProgramInstanceLockFile(const QString &AProgramFolder);

// The program's own lock on the lock file of ProgramFolder(), kept for the life of the
// process. The first call takes it; true when another running copy on the same program
// folder holds it already (a lock file that cannot be opened tells nothing, so it counts
// as no other copy).
// A copy that holds the lock keeps it; one that found it busy asks again next time.
bool IsOtherInstanceRunning();
// Gives the program's lock up (a test that plays the first copy itself).
void ReleaseProgramInstanceLock();

} // namespace plat::shell
