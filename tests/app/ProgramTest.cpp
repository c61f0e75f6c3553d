// The real program, started on a virtual X display of its own in a folder that holds a
// food database: its main window appears, and closing it ends the program. Its command
// line, and a start without a display, answer on the terminal without any window.
#include "support/TestDatabase.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Last: Xlib's macros (None, Bool, Status, ...) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int WaitMs = 60000; // a bound for a slow machine, not a measure

// An X server in memory, for the life of the object.
class VirtualDisplay final {
public:
    // Starts the server and learns its display name. Each early return leaves the name empty;
    // connect() then gives null and the test is skipped rather than failed.
    VirtualDisplay() {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty())
            return;
        // -displayfd: the server picks a free display and writes its number once it serves.
        m_server.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1024x768x24")});
        if (!m_server.waitForStarted(WaitMs))
            return;
        // Output may arrive in pieces, so this waits for a full line. The wait gives up when the
        // time runs out or the server ends, and the line read below may then be empty.
        while (!m_server.canReadLine() && m_server.waitForReadyRead(WaitMs)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        // The number 99 becomes the display name ":99".
        if (!number.isEmpty())
            m_name = ":" + number;
    }
    ~VirtualDisplay() {
        // The connection is closed before the server is stopped, since Xlib ends the whole process
        // when it finds its connection broken.
        if (m_display)
            XCloseDisplay(m_display);
        m_server.terminate();
        m_server.waitForFinished(WaitMs);
    }
    // Not copied: the object owns a running process and an open connection, which its destructor
    // ends.
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const QByteArray& name() const { return m_name; }
    ::Display* connect() {
        // Opened at the first call and kept. The object owns the connection, so callers must not
        // close it.
        if (!m_display && !m_name.isEmpty())
            m_display = XOpenDisplay(m_name.constData());
        return m_display;
    }
    // Takes what the server has written to standard error so far; a second call returns only what
    // came later.
    QString serverOutput() { return QString::fromLocal8Bit(m_server.readAllStandardError()); }

private:
    QProcess m_server;
    QByteArray m_name;
    ::Display* m_display = nullptr;
};

// Reads the title a window publishes as UTF-8 text, or returns an empty string when it has none of
// that kind.
std::string windowTitle(::Display* display, ::Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length is counted in units of four bytes, so up to 4096 bytes are read. A missing
    // property is also a Success, but with null data, hence the second test.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        // The count is in items, which are single bytes for this type, so a title with an umlaut
        // is taken whole.
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return title;
}

// The shown top-level window with this title.
std::optional<::Window> findShownWindow(::Display* display, const std::string& title) {
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    std::optional<::Window> found;
    // Looks at the direct children of the root only. That is enough here because the test starts
    // no window manager on this display, which might put windows into frames of its own.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // A window that exists but is not yet mapped is passed over, so the caller can poll until
        // it really shows.
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            windowTitle(display, children[i]) == title)
            found = children[i];
    }
    XFree(children);
    return found;
}

// What the close box does: ask the window to close, as a window manager would.
void requestClose(::Display* display, ::Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // The data is sent as 32-bit items, which Xlib takes from the array of longs.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask, the event goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    // Xlib buffers requests. The caller goes on to wait for the program, so the event has to be
    // pushed out now.
    XFlush(display);
}

// The desktop's language settings, and the main window's title in the language they ask for.
struct LanguageCase {
    std::vector<std::pair<const char*, const char*>> settings; // the value nullptr unsets it
    const char* title;
};

TEST(Program, ShowsTheMainWindowInTheDesktopsLanguageAndEndsWhenItCloses) {
    VirtualDisplay x;
    ::Display* display = x.connect();
    if (!display)
        GTEST_SKIP() << "no virtual X display could be started (is Xvfb installed?) "
                     << x.serverOutput().toStdString();

    // LANGUAGE goes before LANG: with LANG=de_DE.UTF-8 and LANGUAGE=en the title is the English
    // one. Where LANGUAGE is unset, LANG decides.
    const LanguageCase cases[] = {
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", nullptr}}, "Velora's Diet Database"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", nullptr}}, "Veloras Diät-Datenbank"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}}, "Veloras Diät-Datenbank"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en"}}, "Velora's Diet Database"},
    };
    for (const LanguageCase& c : cases) {
        // A fresh folder and database for each case, so nothing the program stores in one run
        // reaches the next.
        testing_support::ScopedWorkDir dir;
        testing_support::createSmallDatabase();
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(x.name()));
        // Names the X11 platform outright, so that a Wayland session on the machine cannot draw
        // the window elsewhere.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // LANG speaks for the language only where LC_ALL and LC_MESSAGES are not set.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        for (const auto& [name, value] : c.settings) {
            if (value)
                environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
            else
                environment.remove(QString::fromLatin1(name));
        }
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(dir.path().string()));
        program.start(QStringLiteral(NUTRIDEX_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(WaitMs)) << program.errorString().toStdString();

        std::optional<::Window> startup;
        // Polls for the window, but stops as soon as the program has ended, so an early exit does
        // not cost the full minute. In that case the wait succeeds without a window, which is why
        // both results are tested below.
        const bool shown = QTest::qWaitFor(
            [&] {
                startup = findShownWindow(display, c.title);
                return startup.has_value() || program.state() == QProcess::NotRunning;
            },
            WaitMs);
        ASSERT_TRUE(shown && startup)
            << "no window captioned " << c.title
            << "; the program said: " << program.readAllStandardError().toStdString();

        requestClose(display, *startup);
        ASSERT_TRUE(program.waitForFinished(WaitMs)) << "the program goes on after its main window closed";
        // Asked before the exit code, which means something only after a normal exit.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }
}

// What a run of the program left behind. The default of -1 stands for a run that timed out or
// crashed, and differs from the statuses 0, 1 and 2 that the tests expect.
struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program to its end with no display to show windows on, unless the environment
// given names one.
Finished runWithoutDisplay(const QStringList& arguments, const QStringList& settings = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Each setting is split at its first equals sign: QT_QPA_PLATFORM=xcb gives the name and xcb,
    // and a further sign would stay in the value.
    for (const QString& setting : settings)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NUTRIDEX_PROGRAM), arguments);
    // A program that never started, hangs or crashes ends up here. It is killed and waited for, so
    // that no process outlives the call.
    if (!program.waitForFinished(WaitMs) || program.exitStatus() != QProcess::NormalExit) {
        program.kill();
        program.waitForFinished(WaitMs);
        return {};
    }
    return {program.exitCode(), program.readAllStandardOutput().toStdString(),
            program.readAllStandardError().toStdString()};
}

TEST(Program, HelpAndVersionAnswerWithoutADisplay) {
    for (const char* option : {"--help", "-h"}) {
        const Finished help = runWithoutDisplay({QString::fromLatin1(option)});
        EXPECT_EQ(help.exitCode, 0) << option;
        // Searching backwards from position 0 can match at the start only, so this asks whether
        // the output begins with the usage line.
        EXPECT_EQ(help.out.rfind("Usage: nutridex [OPTION]\n", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("  -V, --version   show the version and exit\n"), std::string::npos)
            << help.out;
        EXPECT_EQ(help.err, "");
    }
    for (const char* option : {"--version", "-V"}) {
        const Finished version = runWithoutDisplay({QString::fromLatin1(option)});
        EXPECT_EQ(version.exitCode, 0) << option;
        // The version macro is a string literal, joined with its neighbours by the compiler.
        EXPECT_EQ(version.out, "nutridex " NUTRIDEX_VERSION "\n");
        EXPECT_EQ(version.err, "");
    }
}

TEST(Program, OtherArgumentsAreRefusedInOneLineWithStatus2) {
    // Letters after a single dash are read one by one: -hx is refused for its x, and the empty
    // output shows that the h before it printed no help. In the same way Qt's own -platform is
    // refused at its p. After a lone -- even --help is a plain argument.
    const std::pair<QStringList, std::string> cases[] = {
        {{QStringLiteral("--bogus")}, "unknown option '--bogus'"},
        {{QStringLiteral("-x")}, "unknown option '-x'"},
        {{QStringLiteral("-hx")}, "unknown option '-x'"},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen")}, "unknown option '-p'"},
        {{QStringLiteral("--help=all")}, "option '--help' takes no value"},
        {{QStringLiteral("nutridex.mde")}, "unexpected argument 'nutridex.mde'"},
        {{QStringLiteral("--"), QStringLiteral("--help")}, "unexpected argument '--help'"},
    };
    for (const auto& [arguments, message] : cases) {
        const Finished refused = runWithoutDisplay(arguments);
        EXPECT_EQ(refused.exitCode, 2) << message;
        // Compared as a whole, so any further line on standard error fails the test.
        EXPECT_EQ(refused.err, "nutridex: " + message + "; try 'nutridex --help'\n");
        EXPECT_EQ(refused.out, "");
    }
}

TEST(Program, WithoutADisplayItSaysSoInOneLineWithStatus1) {
    // A database is in place, so the lack of a display is what the start must fail on.
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    // The message lists what was found in the environment; the platform is named only where it is
    // set.
    const std::pair<QStringList, std::string> cases[] = {
        {{}, "DISPLAY is not set, WAYLAND_DISPLAY is not set"},
        {{QStringLiteral("QT_QPA_PLATFORM=xcb")},
         "QT_QPA_PLATFORM is 'xcb', DISPLAY is not set, WAYLAND_DISPLAY is not set"},
        // A platform that is not installed fails in Qt's own way, told in the same line.
        {{QStringLiteral("QT_QPA_PLATFORM=none-such")},
         "QT_QPA_PLATFORM is 'none-such', DISPLAY is not set, WAYLAND_DISPLAY is not set"},
    };
    for (const auto& [settings, found] : cases) {
        const Finished failed = runWithoutDisplay({}, settings);
        EXPECT_EQ(failed.exitCode, 1) << found;
        // The full text is compared, so a message of Qt's own beside this line would fail the
        // test.
        EXPECT_EQ(failed.err, "nutridex: cannot open a window: no usable display (" + found + ")\n");
        EXPECT_EQ(failed.out, "");
    }
}

} // namespace
