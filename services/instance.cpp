/*
 * Lets one copy of the program per user and key hold a lock, and lets later copies ask that one to
 * come forward. The constructor finds a private directory and tries to lock a file there; the
 * result decides which role this copy plays. The holder may call Listen, which starts a thread
 * that accepts requests on a local socket, while another copy uses RequestActivate to send one.
 * Errors are kept as text, so that a failed setup can be told from a lock held elsewhere.
 */
#include "services/instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "services/sysinfo.h"

// Exists only while the thread runs: Listen refuses to start a second one when it is set, and
// StopListening joins and clears it.
struct TvInstanceLock::Worker {
    std::thread thread;
};

namespace {

std::string ExePath()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink adds no terminating zero, so the string is built from the returned length.
    return n > 0 ? std::string(buf, std::size_t(n)) : std::string("velmont");
}

// A short file name for a key: its last part, made safe, and a hash of all of it.
std::string FileStem(const std::string& key)
{
    // The hash covers the whole key, so /opt/a/app and /opt/b/app get different names though both
    // end in app.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    std::string base = key.substr(key.find_last_of('/') == std::string::npos ? 0 : key.find_last_of('/') + 1);
    std::string safe;
    // At most 40 characters are kept and others than letters, digits, - and _ become _, so my
    // app.bin turns into my_app_bin.
    for (char c : base.substr(0, 40))
        safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return "velmont-" + safe + "-" + hex;
}

// A directory only its user can use: owned by uid, mode 0700 at most.
bool PrivateDir(const std::string& dir, uid_t uid, std::string& error)
{
    struct stat st{};
    if (lstat(dir.c_str(), &st) != 0) {
        // Only a missing directory is created; the second lstat then puts it through the same
        // checks as an existing one.
        if (errno != ENOENT || mkdir(dir.c_str(), 0700) != 0 || lstat(dir.c_str(), &st) != 0) {
            error = dir + ": " + std::strerror(errno);
            return false;
        }
    }
    // lstat doesn't follow links, so a link to a directory is refused too. Mode 0755 fails because
    // 0755 & 077 is 055; 0700 passes.
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & 077)) {
        error = dir + ": not a private directory of the user";
        return false;
    }
    return true;
}

// The kernel supplies the peer's user id, not the peer's own message. A failed query counts as a
// mismatch.
bool PeerIs(int fd, uid_t uid)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == uid;
}

}  // namespace

TvInstanceLock::Options::Options() : uid(geteuid()) {}

TvInstanceLock::TvInstanceLock(Options options) : opt_(std::move(options))
{
    std::string dir = opt_.dir;
    if (dir.empty()) {
        dir = GetEnvironmentValue("XDG_RUNTIME_DIR");
        if (dir.empty())
            dir = "/tmp/velmont-" + std::to_string(opt_.uid);
    }
    if (!PrivateDir(dir, geteuid(), error_))
        return;
    std::string stem = FileStem(opt_.key.empty() ? ExePath() : opt_.key);
    lock_ = dir + "/" + stem + ".lock";
    socket_ = dir + "/" + stem + ".sock";
    // O_CLOEXEC keeps the descriptor out of programs started later, which could otherwise hold the
    // lock after this process has ended.
    lockFd_ = open(lock_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) {
        error_ = lock_ + ": " + std::strerror(errno);
        return;
    }
    // LOCK_NB returns at once instead of waiting for the holder. A failure here leaves error_
    // empty, which IsPrevius takes to mean that another copy is running.
    first_ = flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
    if (!first_) {
        close(lockFd_);
        lockFd_ = -1;
    }
}

TvInstanceLock::~TvInstanceLock()
{
    // The socket file is removed while the lock is still held; after its release, a new copy could
    // already have bound its own socket there.
    StopListening();
    if (lockFd_ >= 0)
        close(lockFd_);   // frees the lock
}

// The thread is joined first, because Serve uses the descriptors, target_ and onActivate_. Each
// part checks its own state, so a repeated call finds nothing to do.
void TvInstanceLock::StopListening()
{
    if (worker_) {
        // An eventfd takes an eight-byte count; writing 1 makes stopFd_ readable and wakes the
        // poll in Serve.
        std::uint64_t one = 1;
        (void)!write(stopFd_, &one, sizeof one);
        worker_->thread.join();
        worker_.reset();
    }
    if (target_) {
        target_->Cancel();
        target_.reset();
    }
    if (listenFd_ >= 0) {
        close(listenFd_);
        unlink(socket_.c_str());
        listenFd_ = -1;
    }
    if (stopFd_ >= 0) {
        close(stopFd_);
        stopFd_ = -1;
    }
    onActivate_ = nullptr;
}

void TvInstanceLock::Listen(std::function<void()> onActivate)
{
    if (!first_ || worker_)
        return;
    sockaddr_un addr{};
    // The path and its final zero must both fit in sun_path, so a path of exactly that size is
    // refused.
    if (socket_.size() >= sizeof addr.sun_path) {
        error_ = socket_ + ": path too long";
        return;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, socket_.c_str(), socket_.size() + 1);
    // Non-blocking, so that accept4 in Serve returns instead of hanging when a client has gone
    // between poll and accept.
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0)
        return;
    unlink(socket_.c_str());   // left by a copy that died; we hold the lock now
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 4) != 0) {
        error_ = socket_ + ": " + std::strerror(errno);
        close(listenFd_);
        listenFd_ = -1;
        return;
    }
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    onActivate_ = std::move(onActivate);
    target_ = std::make_unique<user::SyncTarget>();
    worker_ = std::make_unique<Worker>();
    // Started last, since Serve reads the fields set above without a lock.
    worker_->thread = std::thread([this] { Serve(); });
}

void TvInstanceLock::Serve()
{
    for (;;) {
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Tested before the listener, so a stop wins over a waiting connection.
        if (p[1].revents)
            return;
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Only a copy of the same user may ask; the request is one short line.
        char buf[16] = {};
        bool ok = PeerIs(fd, opt_.uid);
        if (ok) {
            pollfd r{fd, POLLIN, 0};
            // A silent client holds the thread for at most a second, which StopListening may have
            // to wait out. One byte of buf stays zero after the read.
            ok = poll(&r, 1, 1000) > 0 && read(fd, buf, sizeof buf - 1) > 0 &&
                 std::strncmp(buf, "activate\n", 9) == 0;
        }
        close(fd);
        if (ok && onActivate_)
            user::PostCall(onActivate_, target_.get());
    }
}

// True means that the request was written to a peer of the right user, not that the other copy has
// acted on it.
bool TvInstanceLock::RequestActivate() const
{
    if (first_ || socket_.empty())
        return false;
    sockaddr_un addr{};
    if (socket_.size() >= sizeof addr.sun_path)
        return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, socket_.c_str(), socket_.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && PeerIs(fd, opt_.uid) &&
              write(fd, "activate\n", 9) == 9;
    close(fd);
    return ok;
}

TvInstanceLock& TvInstanceLock::Process()
{
    // Built on the first call, which takes the lock, and kept until the program exits.
    static TvInstanceLock lock;
    return lock;
}

bool IsPrevius(bool Activate)
{
    TvInstanceLock& lock = TvInstanceLock::Process();
    // A setup error also answers false, so a copy that can't use the lock still starts.
    if (lock.First() || !lock.Error().empty())
        return false;
    if (Activate)
        lock.RequestActivate();
    return true;
}
