/*
 * Lists the installed input methods, records a chosen one on certain text fields and switches to
 * it while such a field has the focus. ApplyInputMethod() walks the existing top-level windows,
 * stores the name as a property on the fields a table lists for each window class, and puts one
 * shared event filter on them. The filter reads that property at each focus change and runs the
 * command-line tool of fcitx5 or ibus. Windows created later get nothing until the next call.
 */
#include "platform/input/inputmethods.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVariant>
#include <QWidget>

namespace input {

namespace {

// "Edit1".."Edit5" and the like.
QStringList numbered(const QString& prefix, int first, int last) {
    QStringList names;
    // Both ends count: 1 to 3 gives three names, and a last below first gives an empty list.
    for (int i = first; i <= last; ++i)
        names << prefix + QString::number(i);
    return names;
}

QStringList edits(int first, int last) { return numbered(QStringLiteral("Edit"), first, last); }

// Runs a program (never through a shell) and returns its standard output,
// or a null string when it is not installed, fails or does not answer in time.
QString runTool(const QString& program, const QStringList& args, int timeoutMs = 3000) {
    // The waits below block the caller. At worst the start and the run take timeoutMs each and the
    // kill another second: about 2 seconds with the 500 ms of a focus change, 7 with the default.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return QString();
    QProcess p;
    // Error output stays apart, so a tool's warnings cannot end up in a name or a list.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(path, args, QIODevice::ReadOnly);
    if (!p.waitForStarted(timeoutMs))
        return QString();
    if (!p.waitForFinished(timeoutMs)) {
        // A program that does not answer is ended here, so that the QProcess does not leave scope
        // while it still runs.
        p.kill();
        p.waitForFinished(1000);
        return QString();
    }
    // A crash or a nonzero exit code counts as no answer, even when something was printed.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// XDG_CONFIG_HOME set to /x gives /x/fcitx5/profile; unset or empty, the path starts at .config in
// the home directory.
QString fcitx5ProfilePath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/fcitx5/profile");
}

// How the focused field's input method is put in force.
enum class Switcher { None, Fcitx5, Ibus };

// The environment matters only when both tools are installed. Then "fcitx" in either variable, in
// any case of letters, picks Fcitx5, and anything else picks Ibus. With one tool installed that
// one is taken, and with neither the result is None.
Switcher detectSwitcher() {
    const QString im = (qEnvironmentVariable("QT_IM_MODULE") + qEnvironmentVariable("XMODIFIERS")).toLower();
    const bool fcitx = !QStandardPaths::findExecutable(QStringLiteral("fcitx5-remote")).isEmpty();
    const bool ibus = !QStandardPaths::findExecutable(QStringLiteral("ibus")).isEmpty();
    if (fcitx && (im.contains(QLatin1String("fcitx")) || !ibus))
        return Switcher::Fcitx5;
    if (ibus)
        return Switcher::Ibus;
    return Switcher::None;
}

// The tools end their answer with a line break, so it is trimmed to compare equal to a recorded
// name. An empty result means the current method is not known.
QString currentInputMethod(Switcher s) {
    switch (s) {
    case Switcher::Fcitx5: return runTool(QStringLiteral("fcitx5-remote"), {QStringLiteral("-n")}, 500).trimmed();
    case Switcher::Ibus: return runTool(QStringLiteral("ibus"), {QStringLiteral("engine")}, 500).trimmed();
    case Switcher::None: break;
    }
    return QString();
}

// The tool's result is not looked at: a failed switch leaves the field usable with the method in
// force.
void switchInputMethod(Switcher s, const QString& name) {
    if (name.isEmpty())
        return;
    switch (s) {
    case Switcher::Fcitx5: runTool(QStringLiteral("fcitx5-remote"), {QStringLiteral("-s"), name}, 500); break;
    case Switcher::Ibus: runTool(QStringLiteral("ibus"), {QStringLiteral("engine"), name}, 500); break;
    case Switcher::None: break;
    }
}

// Puts a field's input method in force while it has the focus and the
// user's previous one back when it loses it.
class FocusSwitcher : public QObject {
public:
    FocusSwitcher(Switcher s, QObject* parent) : QObject(parent), m_switcher(s) {}

    // Suppose the user has method A and the field wants B. FocusIn stores A and switches to B;
    // FocusOut switches back to A and clears the store. One store serves all fields because Qt
    // sends the old field's FocusOut before the new field's FocusIn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const QString wanted = watched->property(kInputMethodProperty).toString();
            if (!wanted.isEmpty()) {
                // Asked at each FocusIn, so a method the user picked between two fields is the one
                // restored.
                m_previous = currentInputMethod(m_switcher);
                if (m_previous != wanted)
                    switchInputMethod(m_switcher, wanted);
            }
        } else if (event->type() == QEvent::FocusOut) {
            const QString wanted = watched->property(kInputMethodProperty).toString();
            // No switch back when the earlier method is unknown or was already the wanted one,
            // which also saves running the tool.
            if (!wanted.isEmpty() && !m_previous.isEmpty() && m_previous != wanted)
                switchInputMethod(m_switcher, m_previous);
            m_previous.clear();
        }
        // The event is only watched; false lets the field handle its focus as usual.
        return false;
    }

private:
    Switcher m_switcher;
    QString m_previous;
};

// The switcher given at creation stays in use; later calls return the same object and their
// argument has no effect. The application owns it, and QPointer turns null once it is deleted.
FocusSwitcher* focusSwitcher(Switcher s) {
    static QPointer<FocusSwitcher> instance;
    if (!instance)
        instance = new FocusSwitcher(s, qApp);
    return instance;
}

} // namespace

QStringList parseFcitx5Profile(const QString& text) {
    // Only item sections name input methods. "Name=pinyin" under [Groups/0/Items/0] is taken,
    // while the Name line under [Groups/0] is the group's own and is skipped.
    static const QRegularExpression itemSection(QStringLiteral("^\\[Groups/\\d+/Items/\\d+\\]$"));
    QStringList names;
    bool inItem = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each section line sets the flag anew, so a section of another kind ends the item
            // before it.
            inItem = itemSection.match(line).hasMatch();
            continue;
        }
        if (inItem && line.startsWith(QLatin1String("Name="))) {
            // 5 is the length of "Name=". A method listed in several groups is kept once, at its
            // first place.
            const QString name = line.mid(5).trimmed();
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
    }
    return names;
}

QStringList parseIbusEngineList(const QString& output) {
    // Engines stand indented under "language: ..." lines as "name - description".
    QStringList names;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        // An unindented line is a language heading, not an engine.
        if (line.isEmpty() || !line.at(0).isSpace())
            continue;
        const QString entry = line.trimmed();
        // Cut at the first dash with spaces around it: "  ab-c - Some - text" gives "ab-c", as the
        // inner hyphen has no spaces. A line without such a dash is a name as a whole.
        const int dash = entry.indexOf(QLatin1String(" - "));
        const QString name = (dash < 0 ? entry : entry.left(dash)).trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

// The fcitx5 names come first, then the ibus ones not yet listed. A missing profile or tool adds
// nothing, so with neither the list is empty. The ibus call may block for seconds.
QStringList installedInputMethods() {
    QStringList names;
    QFile profile(fcitx5ProfilePath());
    if (profile.open(QIODevice::ReadOnly | QIODevice::Text))
        names = parseFcitx5Profile(QString::fromUtf8(profile.readAll()));
    const QString ibus = runTool(QStringLiteral("ibus"), {QStringLiteral("list-engine")});
    for (const QString& name : parseIbusEngineList(ibus))
        if (!names.contains(name))
            names << name;
    return names;
}

const std::vector<WindowFields>& inputMethodFields() {
    // Windows and fields are found by these exact texts, so renaming a window class or a field's
    // object name means changing its entry too. The table is static, which keeps the returned
    // reference valid.
    static const std::vector<WindowFields> table = {
        {"TcpckForm", {"Edit1"}},
        {"TcpglForm", {"Edit1", "Edit2"}},
        {"TcprkForm", {"Edit1"}},
        {"TcprkxxForm", {"Edit2"}},
        {"TcpxxForm", edits(1, 5)},
        {"TcwxxForm", {"Edit1", "Edit2"}},
        {"TcxfaglForm", {"Edit1", "Edit2"}},
        {"TdhjfForm", {"Edit2"}},
        {"TdyhfForm", {"Edit1", "Memo1"}},
        {"TfsdxForm", {"Edit3", "Edit4", "Memo1", "Memo2"}},
        {"TfwlbszsForm", {"Edit1"}},
        {"TfwxmszForm", {"Edit1"}},
        {"TfwxmszsForm", {"Edit2", "Edit4"}},
        {"TgdForm", {"Edit1"}},
        {"TgzrysingleForm", {"Edit1"}},
        {"ThkForm", {"Edit1"}},
        {"ThljhForm", {"Memo1"}},
        {"ThyczForm", {"Edit1"}},
        {"ThyhfForm", {"Edit1", "Edit2"}},
        {"ThyjftjForm", edits(1, 3)},
        {"ThykxxForm", {"Edit1", "Edit4"}},
        {"ThytkForm", {"Edit1"}},
        {"ThytxForm", {"Edit2"}},
        {"ThyxftjForm", edits(1, 9)},
        {"ThyxxForm", {"Edit1"}},
        {"ThyxxsForm", {"Edit1", "Edit2", "Edit5", "Edit11", "Edit12", "Edit13", "Memo1", "Memo2"}},
        {"ThyyyForm", {"Edit1"}},
        {"ThyyysForm", edits(1, 4)},
        {"TjfdhtjForm", {"Edit1"}},
        {"TjfqkForm", numbered(QStringLiteral("Memo"), 1, 3)},
        {"TjfspszForm", {"Edit1"}},
        {"TkcbdmxForm", {"Edit1"}},
        {"TkctjForm", {"Edit1"}},
        {"TmainForm", {"Edit1", "Edit2"}},
        {"TpflxForm", {"Memo1"}},
        {"TpfzkForm", {"Edit1"}},
        {"TqcjcspForm", {"Edit2"}},
        {"TskForm", {"Edit1"}},
        {"TspjcForm", {"Edit1"}},
        {"TtcclForm", {"Edit1"}},
        {"TtcszForm", {"Edit1"}},
        {"TtcxftjxmForm", {"Edit1", "Edit4"}},
        {"TtcxfxztcForm", {"Edit1"}},
        {"TtcxxForm", edits(1, 4)},
        {"TtjjcForm", edits(1, 5)},
        {"TtjxfForm", edits(1, 4)},
        {"TtjygtcForm", {"Edit1"}},
        {"TttcForm", {"Edit1"}},
        {"TtzzhcpForm", {"Edit1"}},
        {"TuserinfoForm", edits(1, 5)},
        {"TxffxForm", edits(1, 4)},
        {"TxfhfForm", {"Memo1"}},
        {"TxzhdForm", {"Edit1"}},
        {"TxzzpForm", {"Edit1", "Memo1"}},
        {"TygglForm", {"Edit1"}},
        {"TygtctjForm", edits(1, 3)},
        {"TygxxForm", edits(1, 4)},
        {"TyxhyForm", {"Edit1"}},
        {"TyxhysForm", {"Edit1", "Edit2", "Edit3", "Edit6"}},
        {"TzjtxForm", {"Memo1"}},
    };
    return table;
}

namespace {

// The listed fields that window (of class windowClass) has.
QList<QWidget*> listedFieldsOf(QWidget* window, const QString& windowClass) {
    QList<QWidget*> found;
    if (!window)
        return found;
    // A class is looked for until its first entry, so a second entry for the same class would not
    // be read. A listed field that the window lacks is passed over, and the count returned by the
    // callers leaves it out.
    for (const WindowFields& entry : inputMethodFields()) {
        if (windowClass != QLatin1String(entry.windowClass))
            continue;
        for (const QString& field : entry.fields)
            if (QWidget* w = window->findChild<QWidget*>(field))
                found << w;
        break;
    }
    return found;
}

} // namespace

// Records the name only. Switching also needs the event filter, which ApplyInputMethod() installs,
// and a field that already has the focus takes up the new name at its next FocusIn.
int applyInputMethodTo(QWidget* window, const QString& windowClass, const QString& name) {
    const QList<QWidget*> fields = listedFieldsOf(window, windowClass);
    // An empty name is recorded too: the field then imposes none.
    for (QWidget* w : fields)
        w->setProperty(kInputMethodProperty, QVariant(name.isNull() ? QStringLiteral("") : name));
    return int(fields.size());
}

int ApplyInputMethod(const QString& name) {
    // An empty name needs no tool, so none is looked for and no filter is added. Filters from an
    // earlier call stay, but find an empty property and switch nothing.
    const Switcher switcher = name.isEmpty() ? Switcher::None : detectSwitcher();
    int recorded = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QString cls = QString::fromLatin1(window->metaObject()->className());
        recorded += applyInputMethodTo(window, cls, name);
        if (switcher == Switcher::None)
            continue;
        // Qt keeps an event filter once per object however often it is installed, so repeated
        // calls do not make a field switch twice.
        for (QWidget* w : listedFieldsOf(window, cls))
            w->installEventFilter(focusSwitcher(switcher));
    }
    return recorded;
}

} // namespace input
