// The X11 backend as a session-management client: a small session manager, run in a
// child process, asks to shut down, gets vetoed or not, cancels and ends the session;
// the windows see WM_QUERYENDSESSION and WM_ENDSESSION, and nothing else produces them.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/backend/backend.h"
#include "foundation/winapi/user/user.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// X and ICE last: their macros clash with names above.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <X11/Xlib.h>

namespace {

// ---- the session manager, in the child --------------------------------------------

int g_results = -1;   // the child writes what it saw here, one letter a fact

// One byte per fact needs no framing: Expect reads exactly one letter at a time.
void Report(char c)
{
    (void)!write(g_results, &c, 1);
}

// Accepts every connection; it serves both as the SMlib host check and as the check on each
// listener.
Bool AllowLocal(char*) { return True; }

// The generated id is heap memory owned by the caller and may be null, in which case a fixed id is
// sent and free does nothing. Reporting comes after the reply, and SetUp waits for that 'R'.
Status RegisterClient(SmsConn sms, SmPointer, char*)
{
    char* id = SmsGenerateClientID(sms);
    SmsRegisterClientReply(sms, id ? id : const_cast<char*>("1velmont-test"));
    std::free(id);
    Report('R');
    return 1;
}
// Permission is granted at once, since there are no other clients to take turns with.
void InteractRequest(SmsConn sms, SmPointer, int) { SmsInteract(sms); }
void InteractDone(SmsConn, SmPointer, Bool cancel) { Report(cancel ? 'V' : 'I'); }
// Ends a save: a vetoed shutdown therefore reports 'V' first and then 'O'.
void SaveYourselfDone(SmsConn, SmPointer, Bool success) { Report(success ? 'O' : 'F'); }
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void Phase2Request(SmsConn, SmPointer) {}
void CloseConnection(SmsConn, SmPointer, int, char**) { Report('X'); }
void SetProperties(SmsConn, SmPointer, int, SmProp**) {}
void DeleteProperties(SmsConn, SmPointer, int, char**) {}
// An empty list is still a reply, which a client asking for its properties waits for.
void GetProperties(SmsConn sms, SmPointer) { SmsReturnProperties(sms, 0, nullptr); }

// Null until a client has connected; RunManager drops commands that arrive before then.
SmsConn g_sms = nullptr;

// SMlib calls this when a client sets up the session protocol. Each bit in the mask announces a
// callback filled in below, so the two lists must change together.
Status NewClient(SmsConn sms, SmPointer, unsigned long* mask, SmsCallbacks* cb, char**)
{
    g_sms = sms;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    cb->register_client.callback = RegisterClient;
    cb->interact_request.callback = InteractRequest;
    cb->interact_done.callback = InteractDone;
    cb->save_yourself_request.callback = SaveYourselfRequest;
    cb->save_yourself_phase2_request.callback = Phase2Request;
    cb->save_yourself_done.callback = SaveYourselfDone;
    cb->close_connection.callback = CloseConnection;
    cb->set_properties.callback = SetProperties;
    cb->delete_properties.callback = DeleteProperties;
    cb->get_properties.callback = GetProperties;
    return 1;
}

// Listens, writes its local network id to `ids`, then obeys one-letter commands:
// S shutdown save, N checkpoint save, C shutdown cancelled, D die, Q quit.
[[noreturn]] void RunManager(int commands, int ids)
{
    char err[256];
    int count = 0;
    IceListenObj* listeners = nullptr;
    // _exit is used throughout the child so that it does not run exit handlers or flush stdio
    // buffers inherited from the test process.
    if (!SmsInitialize("velmont-test", "1", NewClient, nullptr, AllowLocal, sizeof err, err) ||
        !IceListenForConnections(&count, &listeners, sizeof err, err))
        _exit(3);
    std::string local;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], AllowLocal);
        char* id = IceGetListenConnectionString(listeners[i]);
        // Only the first local address is kept; the returned string is heap memory and is freed
        // either way.
        if (id && std::strncmp(id, "local/", 6) == 0 && local.empty())
            local = id;
        std::free(id);
    }
    (void)!write(ids, local.c_str(), local.size() + 1);
    // The terminating zero sent above ends the parent's read loop. With no local listener only
    // that zero goes out, and SetUp fails on the empty id.
    close(ids);

    IceConn conn = nullptr;
    for (;;) {
        // Rebuilt every round because the connection comes and goes: slot 0 is the command pipe,
        // slots 1 to count are the listeners, and the connection, if there is one, comes last.
        std::vector<pollfd> fds;
        fds.push_back({commands, POLLIN, 0});
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        if (conn)
            fds.push_back({IceConnectionNumber(conn), POLLIN, 0});
        // No time limit: the manager ends when the test closes its command pipe.
        if (poll(fds.data(), fds.size(), -1) < 0)
            _exit(4);
        // A closed pipe also sets revents; read then returns 0 and the child exits just as for
        // 'Q'.
        if (fds[0].revents) {
            char c = 0;
            if (read(commands, &c, 1) != 1 || c == 'Q')
                _exit(0);
            if (!g_sms)
                continue;
            switch (c) {
            // The shutdown save allows interaction, which lets the client object; the checkpoint
            // below forbids it.
            case 'S': SmsSaveYourself(g_sms, SmSaveLocal, True, SmInteractStyleAny, False); break;
            case 'N': SmsSaveYourself(g_sms, SmSaveLocal, False, SmInteractStyleNone, False); break;
            case 'C': SmsShutdownCancelled(g_sms); break;
            case 'D': SmsDie(g_sms); break;
            }
            // ICE buffers its output, so an unflushed command could sit here while the test waits
            // for its effect.
            if (conn)
                IceFlush(conn);
        }
        for (int i = 0; i < count; ++i)
            if (fds[1 + i].revents) {
                IceAcceptStatus status;
                IceConn c = IceAcceptConnection(listeners[i], &status);
                if (!c)
                    continue;
                // The handshake takes several messages and is finished here before the connection
                // joins the poll set.
                while (IceConnectionStatus(c) == IceConnectPending)
                    if (IceProcessMessages(c, nullptr, nullptr) != IceProcessMessagesSuccess)
                        break;
                if (IceConnectionStatus(c) == IceConnectAccepted)
                    conn = c;
            }
        if (conn && fds.back().revents &&
            IceProcessMessages(conn, nullptr, nullptr) != IceProcessMessagesSuccess)
            conn = nullptr;
    }
}

// ---- the client, in the test process -----------------------------------------------

struct Seen {
    UINT msg;
    WPARAM wp;
};
std::vector<Seen> g_seen;
bool g_veto = false;

// Records just the two session messages, with wp telling whether the session really ends; g_veto
// decides the answer to the query.
LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_QUERYENDSESSION) {
        g_seen.push_back({m, wp});
        return g_veto ? FALSE : TRUE;
    }
    if (m == WM_ENDSESSION) {
        g_seen.push_back({m, wp});
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

class X11Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A manager that died must fail the test, not kill it with SIGPIPE (which would
        // also leave the test's Xvfb behind).
        signal(SIGPIPE, SIG_IGN);
        server_ = std::make_unique<usertest::Xvfb>();
        if (server_->display().empty())
            VN_SKIP_WITHOUT("Xvfb");
        char dir[] = "/tmp/vn-ice-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        setenv("ICEAUTHORITY", (dir_ + "/iceauth").c_str(), 1);

        int cmd[2], res[2], ids[2];
        ASSERT_EQ(pipe(cmd), 0);
        ASSERT_EQ(pipe(res), 0);
        ASSERT_EQ(pipe(ids), 0);
        // Forked before the backend is selected below, so the child gets no copy of the connection
        // that selection opens.
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            // Keeping its own copy of cmd[1] would stop the child from noticing that the test
            // closed the command pipe.
            close(cmd[1]);
            close(res[0]);
            close(ids[0]);
            g_results = res[1];
            RunManager(cmd[0], ids[1]);
        }
        close(cmd[0]);
        close(res[1]);
        // Without this the read below would hang if the child died before sending its id.
        close(ids[1]);
        commands_ = cmd[1];
        results_ = res[0];
        std::string id;
        char c;
        while (read(ids[0], &c, 1) == 1 && c)
            id += c;
        close(ids[0]);
        ASSERT_FALSE(id.empty()) << "the session manager did not start";
        // Must be set before the backend is selected, since this variable is how a session client
        // finds its manager.
        setenv("SESSION_MANAGER", id.c_str(), 1);

        user::Shutdown();
        std::string err;
        ASSERT_TRUE(user::SelectBackend("x11", &err)) << err;
        WNDCLASS wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "SessionProbe";
        ASSERT_TRUE(RegisterClass(&wc));
        hwnd_ = CreateWindowEx(0, "SessionProbe", "probe", WS_POPUP, 10, 10, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
        ShowWindow(hwnd_, SW_SHOW);
        // Registration must be complete before a test sends a command, or the manager would drop
        // it.
        ASSERT_EQ(Expect(), 'R');
        // These globals outlive a fixture, so each test starts from an empty record and no veto.
        g_seen.clear();
        g_veto = false;
    }

    void TearDown() override
    {
        // The client disconnects while the manager is still running; only then is the child told
        // to quit and reaped.
        user::Shutdown();
        unsetenv("SESSION_MANAGER");
        // TearDown also runs after a skipped or failed SetUp, where child_ may still be -1.
        if (child_ > 0) {
            (void)!write(commands_, "Q", 1);
            close(commands_);
            close(results_);
            waitpid(child_, nullptr, 0);
        }
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }

    // Runs the loop until done() or the time is up.
    bool Pump(const std::function<bool()>& done, int ms = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            MSG m;
            // The queue is emptied before done() is asked, so it sees the effect of every message
            // already waiting.
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&m);
            if (done())
                return true;
            // Sleeps at most 10 ms, because done() may depend on the results pipe, which this poll
            // does not watch.
            pollfd p{user::CurrentBackend().EventFd(), POLLIN, 0};
            poll(&p, 1, 10);
        }
        return done();
    }

    // The next fact the manager reports, while our loop keeps running.
    char Expect()
    {
        // Remains 0 when time runs out, which matches none of the reported letters.
        char c = 0;
        // The zero-timeout poll keeps read from blocking; the loop must keep running because the
        // client answers the manager from it.
        Pump([&] {
            pollfd p{results_, POLLIN, 0};
            return poll(&p, 1, 0) > 0 && read(results_, &c, 1) == 1;
        });
        return c;
    }

    void Command(char c) { ASSERT_EQ(write(commands_, &c, 1), 1); }

    std::unique_ptr<usertest::Xvfb> server_;
    std::string dir_;
    pid_t child_ = -1;
    int commands_ = -1;
    int results_ = -1;
    HWND hwnd_ = nullptr;
};

TEST_F(X11Session, ShutdownIsAskedAndAgreed)
{
    Command('S');
    // 'O' coming first also shows that the client reported no interaction.
    EXPECT_EQ(Expect(), 'O');
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].msg, WM_QUERYENDSESSION);
}

TEST_F(X11Session, VetoCancelsTheShutdown)
{
    g_veto = true;
    Command('S');
    // The veto travels back as a cancelled interaction, after which the save itself still counts
    // as successful.
    EXPECT_EQ(Expect(), 'V');
    EXPECT_EQ(Expect(), 'O');
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].msg, WM_QUERYENDSESSION);
    Command('C');
    ASSERT_TRUE(Pump([] { return g_seen.size() == 2; }));
    EXPECT_EQ(g_seen[1].msg, WM_ENDSESSION);
    EXPECT_EQ(g_seen[1].wp, WPARAM(FALSE));
}

TEST_F(X11Session, DieEndsTheSession)
{
    Command('D');
    ASSERT_TRUE(Pump([] { return !g_seen.empty(); }));
    // No save came before, so the end message is the first one seen, without a query.
    EXPECT_EQ(g_seen[0].msg, WM_ENDSESSION);
    EXPECT_EQ(g_seen[0].wp, WPARAM(TRUE));
}

TEST_F(X11Session, CheckpointAsksNothing)
{
    Command('N');
    EXPECT_EQ(Expect(), 'O');
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(X11Session, ClientMessagesCannotEndTheSession)
{
    // A second connection plays the part of an unrelated X program.
    Display* dpy = XOpenDisplay(server_->display().c_str());
    ASSERT_NE(dpy, nullptr);
    const Window w =
        Window(user::CurrentBackend().PlatformWindow(user::NativeWindow(hwnd_)));
    for (long number : {long(WM_QUERYENDSESSION), long(WM_ENDSESSION)}) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        // The Windows message number sits where a WM_PROTOCOLS message normally carries a protocol
        // atom.
        ev.xclient.data.l[0] = number;
        ev.xclient.data.l[1] = 1;
        XSendEvent(dpy, w, False, NoEventMask, &ev);
    }
    XFlush(dpy);
    // There is nothing to wait for, so the loop runs the full 300 ms to give the events time to
    // arrive.
    Pump([] { return false; }, 300);
    XCloseDisplay(dpy);
    EXPECT_TRUE(g_seen.empty());
}

}  // namespace
