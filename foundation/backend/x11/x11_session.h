// The X session-management client of the X11 backend: when SESSION_MANAGER names a
// session manager, the backend registers with it, and its shutdown questions and
// decisions become session events (WM_QUERYENDSESSION, WM_ENDSESSION). Nothing else can
// produce those events, so no other client can end or query the session for us.
#pragma once

#include <deque>
#include <memory>

#include "foundation/backend/backend.h"

namespace backend {

class X11Session {
public:
    // Connects when SESSION_MANAGER is set; without one, or when the connection fails,
    // the session stays closed and Fd() is -1.
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool Connected() const;
    // Readable when the session manager has sent something.
    int Fd() const;
    // Reads what the session manager sent and queues the session events it makes.
    void Process();
    bool NextEvent(Event& out);
    // The windows' answer to the last SessionQueryEnd.
    void Reply(bool allow);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend
