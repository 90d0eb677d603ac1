/*
 * Turns session manager messages into queued events and sends the application's answer back. The
 * SMlib callbacks run inside IceProcessMessages, so events appear only while Process() runs; the
 * caller waits on Fd(), calls Process(), then drains NextEvent() in arrival order. A shutdown
 * question stays open in awaitingReply until Reply() answers it or the manager cancels it. Once
 * the connection is lost, conn and ice are null and the calls that use them do nothing, but events
 * already queued can still be read.
 */
#include "foundation/backend/x11/x11_session.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

namespace backend {

struct X11Session::Impl {
    SmcConn conn = nullptr;
    IceConn ice = nullptr;
    char* clientId = nullptr;
    std::deque<Event> events;
    // A shutdown question is out and the windows have not answered yet.
    bool awaitingReply = false;
    bool mayInteract = false;

    static void SaveYourself(SmcConn c, SmPointer data, int, Bool shutdown, int interactStyle, Bool)
    {
        auto* self = static_cast<Impl*>(data);
        if (!shutdown) {
            // Nothing of ours to save for a checkpoint.
            SmcSaveYourselfDone(c, True);
            return;
        }
        self->awaitingReply = true;
        // Kept for Reply(), which may ask for interaction only if the manager allowed it for this
        // request.
        self->mayInteract = interactStyle != SmInteractStyleNone;
        Event ev;
        ev.type = EventType::SessionQueryEnd;
        self->events.push_back(ev);
    }

    static void Interact(SmcConn c, SmPointer)
    {
        // Granted only after a window refused: cancel the shutdown.
        SmcInteractDone(c, True);
        SmcSaveYourselfDone(c, True);
    }

    // Only queues the end event with ok true; the connection stays open until Process() sees it
    // fail or the destructor closes it.
    static void Die(SmcConn, SmPointer data) { static_cast<Impl*>(data)->End(true); }
    static void SaveComplete(SmcConn, SmPointer) {}
    static void ShutdownCancelled(SmcConn, SmPointer data)
    {
        auto* self = static_cast<Impl*>(data);
        // Withdraws the question, so a late Reply() sends nothing to the manager.
        self->awaitingReply = false;
        self->End(false);
    }

    void End(bool ends)
    {
        Event ev;
        ev.type = EventType::SessionEnd;
        ev.ok = ends;
        events.push_back(ev);
    }
};

namespace {

// The default handler exits the process; a lost session manager must not end the
// application. Process() sees the failure and closes the session instead.
void KeepRunningOnIceError(IceConn) {}

}  // namespace

X11Session::X11Session() : impl_(std::make_unique<Impl>())
{
    const char* manager = std::getenv("SESSION_MANAGER");
    if (!manager || !*manager)
        return;
    IceSetIOErrorHandler(KeepRunningOnIceError);
    SmcCallbacks cb{};
    cb.save_yourself.callback = &Impl::SaveYourself;
    // SMlib keeps this raw pointer, so Impl must stay at one address until the connection closes.
    cb.save_yourself.client_data = impl_.get();
    cb.die.callback = &Impl::Die;
    cb.die.client_data = impl_.get();
    cb.save_complete.callback = &Impl::SaveComplete;
    cb.save_complete.client_data = impl_.get();
    cb.shutdown_cancelled.callback = &Impl::ShutdownCancelled;
    cb.shutdown_cancelled.client_data = impl_.get();
    char error[256] = "";
    impl_->conn = SmcOpenConnection(nullptr, impl_.get(), SmProtoMajor, SmProtoMinor,
                                    SmcSaveYourselfProcMask | SmcDieProcMask |
                                        SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask,
                                    &cb, nullptr, &impl_->clientId, sizeof error, error);
    if (impl_->conn)
        impl_->ice = SmcGetIceConnection(impl_->conn);
}

X11Session::~X11Session()
{
    if (impl_->conn)
        SmcCloseConnection(impl_->conn, 0, nullptr);
    // SMlib allocates the client id with malloc, hence free; null is fine when no connection was
    // made.
    std::free(impl_->clientId);
}

bool X11Session::Connected() const { return impl_->conn != nullptr; }

int X11Session::Fd() const { return impl_->ice ? IceConnectionNumber(impl_->ice) : -1; }

void X11Session::Process()
{
    if (!impl_->ice)
        return;
    for (;;) {
        // The zero timeout keeps the loop from blocking: it handles what is waiting and returns
        // once poll reports nothing.
        pollfd p{IceConnectionNumber(impl_->ice), POLLIN, 0};
        if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR)))
            return;
        if (IceProcessMessages(impl_->ice, nullptr, nullptr) != IceProcessMessagesSuccess) {
            // The manager went away: the session is closed from now on.
            SmcCloseConnection(impl_->conn, 0, nullptr);
            impl_->conn = nullptr;
            impl_->ice = nullptr;
            return;
        }
    }
}

bool X11Session::NextEvent(Event& out)
{
    if (impl_->events.empty())
        return false;
    out = impl_->events.front();
    impl_->events.pop_front();
    return true;
}

void X11Session::Reply(bool allow)
{
    if (!impl_->conn || !impl_->awaitingReply)
        return;
    // Cleared before answering, so a second Reply() to the same question is ignored.
    impl_->awaitingReply = false;
    if (allow)
        SmcSaveYourselfDone(impl_->conn, True);
    else if (!impl_->mayInteract ||
             !SmcInteractRequest(impl_->conn, SmDialogNormal, &Impl::Interact, impl_.get()))
        SmcSaveYourselfDone(impl_->conn, False);
}

}  // namespace backend
