// One running copy of a program per user: the first copy holds a lock file (flock) in
// the user's runtime directory and listens on a Unix socket beside it; a later copy
// finds the lock taken and may ask the first, through the socket, to come to the
// front. Both sides check that the other end belongs to the same user (SO_PEERCRED):
// nothing crosses to other users' copies.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/winapi/user/user.h"

class TvInstanceLock {
public:
    struct Options {
        std::string dir;    // empty: XDG_RUNTIME_DIR, else /tmp/velmont-<uid> (made 0700)
        std::string key;    // empty: the program's full file name
        uid_t uid;          // the user whose copies count
        Options();
    };
    explicit TvInstanceLock(Options options = Options());
    ~TvInstanceLock();   // stops listening, frees the lock
    TvInstanceLock(const TvInstanceLock&) = delete;
    TvInstanceLock& operator=(const TvInstanceLock&) = delete;

    // True when this object holds the lock (the first copy). Decided once, on
    // construction; false also when the directory cannot be used safely (then Error).
    bool First() const { return first_; }
    const std::string& Error() const { return error_; }
    const std::string& SocketPath() const { return socket_; }

    // The first copy: runs onActivate on the main thread (a posted call) for each
    // request of a later copy of the same user. Starts a listening thread.
    void Listen(std::function<void()> onActivate);
    // Stops the listening thread and drops requests not yet run; the lock stays.
    void StopListening();
    bool Listening() const { return worker_ != nullptr; }
    // A later copy: asks the first to come to the front; false when it cannot be
    // reached or its socket belongs to another user.
    bool RequestActivate() const;

    // The process's own lock for its program file (made on first use).
    static TvInstanceLock& Process();

private:
    void Serve();

    Options opt_;
    std::string lock_;
    std::string socket_;
    std::string error_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    int stopFd_ = -1;
    bool first_ = false;
    std::function<void()> onActivate_;
    std::unique_ptr<user::SyncTarget> target_;
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

// True when another copy of this program runs for this user; with Activate it is
// asked to come to the front.
bool IsPrevius(bool Activate);
