#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QDateEdit;
class QLabel;

// The period presets of the query windows, left to right on the strip.
enum class DatePreset { All, LastMonth, ThisMonth, Days30, Days7, DayBeforeYesterday, Yesterday, Today, Custom };

// A whole-day range; both days count.
struct DayRange {
    QDate first;
    QDate last;
};

namespace dateperiod {

// The preset whose label lies at X pixels from the strip's left edge, or none
// for the gaps between labels (and left of the first).
std::optional<DatePreset> presetAt(int x);
// The days a preset stands for on the given day (Custom has none: invalid dates).
DayRange rangeOf(DatePreset preset, const QDate& today);
// A preset's label on the strip ("所有", "上月", ...).
QString labelOf(DatePreset preset);
// The label's place on the strip: [left, right] in pixels, both included.
std::pair<int, int> spanOf(DatePreset preset);

// Days as the statements and fields hold them.
QString dayText(const QDate& day);
// The statement parameters of a day range: time1 = first + " 00:00:00",
// time2 = last + " 23:59:59", so that both end days count whole.
QVariantMap timeParams(const QString& firstDay, const QString& lastDay);

// The day the presets count from: today, unless a test fixed another.
QDate today();
// Fixes "today" (nullptr: the real date again).
void setClock(std::function<QDate()> clock);

} // namespace dateperiod

// The period strip above the result grid of a query window: a picture with a
// clock and the nine preset labels, and two date edits with "至" between
// them that show only while 指定时间 is chosen.
//
// Each label of the picture is also a button of its own over the label's
// place, for the keyboard and screen readers: it reads its label, takes the
// focus by Tab (the arrows move between the labels), chooses its preset on
// Space or Enter, and the highlighted label's button is the checked one. The
// mouse goes through the buttons to the picture, which picks by X alone.
//
// The window owns the stored range, its two 'yyyy-MM-dd' fields, shared by
// all its strips, and connects queryRequested() to its query step, which
// reads the stored range (storedParams()). Its own 查询 button reads the date
// edits instead (typedParams()) and leaves the stored range alone.
//
//   Strip1 = new DatePresetStrip(&ksrq, &jsrq, {"Image1", "DateEdit1", "DateEdit2", "Label1"}, this);
//   connect(Strip1, &DatePresetStrip::queryRequested, this, &TxxxForm::runQuery);
class DatePresetStrip : public QWidget {
    Q_OBJECT
public:
    // objectNames of the strip's picture, date edits and "至" label.
    struct Names {
        QString picture = QStringLiteral("Image1");
        QString startEdit = QStringLiteral("DateEdit1");
        QString endEdit = QStringLiteral("DateEdit2");
        QString toLabel = QStringLiteral("Label1");
    };

    static constexpr int kWidth = 410;
    static constexpr int kHeight = 38;

    DatePresetStrip(QString* ksrq, QString* jsrq, const Names& names, QWidget* parent = nullptr);

    // A mouse-down on the picture at X pixels from its left edge.
    void clickAt(int x);
    // What the window's opener does before the first query: 今天 shown, the
    // date edits hidden, today in the edits and in the stored range. The
    // opener then runs its query itself.
    void resetToToday();

    // The highlighted label.
    DatePreset current() const { return m_current; }
    QWidget* picture() const { return m_picture; }
    // The button over a preset's label.
    QAbstractButton* presetButton(DatePreset preset) const;
    QDateEdit* startEdit() const { return m_start; }
    QDateEdit* endEdit() const { return m_end; }
    QLabel* toLabel() const { return m_to; }

    // The highlighted label with the stored range: a window puts back the
    // one whose rows it shows when the read of another period is cancelled.
    struct Mark {
        DatePreset preset = DatePreset::Today;
        QString first;
        QString last;
    };
    Mark mark() const { return {m_current, *m_ksrq, *m_jsrq}; }
    void restore(const Mark& m);

    // time1/time2 of the stored range.
    QVariantMap storedParams() const;
    // time1/time2 of the two date edits (the window's 查询).
    QVariantMap typedParams() const;

signals:
    // The stored range was set (or kept by a click between labels): the
    // window runs its query over it.
    void queryRequested();

private:
    void showRangeInEdits();
    void setCustomVisible(bool on);
    void highlight(DatePreset preset);
    void addPresetButtons(const QString& pictureName);

    QString* m_ksrq;
    QString* m_jsrq;
    QWidget* m_picture;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QLabel* m_to;
    QButtonGroup* m_presets;
    DatePreset m_current = DatePreset::Today;
    // The strip itself marks its buttons: no choice of the user.
    bool m_marking = false;
};
