#include "shared/datepresetstrip.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <array>

#include "platform/ui/accessnames.h"
#include "platform/ui/widgets.h"

namespace dateperiod {

namespace {

struct PresetSpan {
    DatePreset preset;
    int left;
    int right;
    const char16_t* label;
};

// The labels' places on the picture, in the order they are looked up.
constexpr int kFarRight = 1 << 20;
const std::array<PresetSpan, 9> kSpans{{
    {DatePreset::All, 36, 59, u"所有"},
    {DatePreset::LastMonth, 76, 99, u"上月"},
    {DatePreset::ThisMonth, 111, 139, u"本月"},
    {DatePreset::Days30, 146, 179, u"30天"},
    {DatePreset::Days7, 186, 209, u"7天"},
    {DatePreset::DayBeforeYesterday, 221, 249, u"前天"},
    {DatePreset::Yesterday, 261, 289, u"昨天"},
    {DatePreset::Today, 301, 329, u"今天"},
    {DatePreset::Custom, 336, kFarRight, u"指定时间"},
}};

const PresetSpan& spanEntry(DatePreset preset) { return kSpans[size_t(preset)]; }

std::function<QDate()>& clockFunction() {
    static std::function<QDate()> clock;
    return clock;
}

} // namespace

std::optional<DatePreset> presetAt(int x) {
    for (const PresetSpan& s : kSpans)
        if (x >= s.left && x <= s.right)
            return s.preset;
    return std::nullopt;
}

DayRange rangeOf(DatePreset preset, const QDate& today) {
    const QDate firstOfMonth(today.year(), today.month(), 1);
    switch (preset) {
    case DatePreset::All:
        return {QDate(2010, 1, 1), today};
    case DatePreset::LastMonth:
        // addMonths(-1) of the 1st gives December of the year before in January.
        return {firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1)};
    case DatePreset::ThisMonth:
        return {firstOfMonth, today};
    case DatePreset::Days30:
        return {today.addDays(-30), today};
    case DatePreset::Days7:
        return {today.addDays(-7), today};
    case DatePreset::DayBeforeYesterday:
        return {today.addDays(-2), today.addDays(-2)};
    case DatePreset::Yesterday:
        return {today.addDays(-1), today.addDays(-1)};
    case DatePreset::Today:
        return {today, today};
    case DatePreset::Custom:
        break;
    }
    return {};
}

QString labelOf(DatePreset preset) { return QString::fromUtf16(spanEntry(preset).label); }

std::pair<int, int> spanOf(DatePreset preset) {
    const PresetSpan& s = spanEntry(preset);
    return {s.left, preset == DatePreset::Custom ? DatePresetStrip::kWidth - 6 : s.right};
}

QString dayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

QVariantMap timeParams(const QString& firstDay, const QString& lastDay) {
    return {{QStringLiteral("time1"), firstDay + QStringLiteral(" 00:00:00")},
            {QStringLiteral("time2"), lastDay + QStringLiteral(" 23:59:59")}};
}

QDate today() {
    const auto& clock = clockFunction();
    return clock ? clock() : QDate::currentDate();
}

void setClock(std::function<QDate()> clock) { clockFunction() = std::move(clock); }

} // namespace dateperiod

namespace {

const QColor kBand(255, 165, 50);
const QColor kBandEdge(230, 120, 20);
const QColor kLabelText(90, 40, 0);
const QColor kHighlightBox(220, 30, 30);

// The strip's picture: a clock, then the nine labels on an orange band, the
// chosen one white on red. Drawn from the strip's state, so one drawing
// serves every preset.
class StripPicture : public QWidget {
public:
    StripPicture(DatePresetStrip* strip) : QWidget(strip), m_strip(strip) {
        setFixedSize(DatePresetStrip::kWidth, DatePresetStrip::kHeight);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("选择查询时间段"));
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { m_strip->clickAt(int(e->position().x())); }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF band(1.5, 5.5, width() - 3, height() - 11);
        QLinearGradient fill(band.topLeft(), band.bottomLeft());
        fill.setColorAt(0, kBand.lighter(125));
        fill.setColorAt(1, kBand);
        p.setPen(QPen(kBandEdge, 1));
        p.setBrush(fill);
        p.drawRoundedRect(band, 6, 6);
        drawClock(p, QPointF(18, height() / 2.0), 11);

        QFont f = font();
        f.setPixelSize(13);
        for (int i = 0; i <= int(DatePreset::Custom); ++i) {
            const auto preset = DatePreset(i);
            const auto [left, right] = dateperiod::spanOf(preset);
            const QRectF box(left, band.top() + 3, right - left + 1, band.height() - 6);
            const bool chosen = preset == m_strip->current();
            f.setBold(chosen);
            p.setFont(f);
            if (chosen) {
                p.setPen(Qt::NoPen);
                p.setBrush(kHighlightBox);
                p.drawRoundedRect(box.adjusted(-2, 0, 2, 0), 3, 3);
                p.setPen(Qt::white);
            } else {
                p.setPen(kLabelText);
            }
            p.drawText(box, Qt::AlignCenter, dateperiod::labelOf(preset));
        }
    }

private:
    static void drawClock(QPainter& p, QPointF c, double r) {
        p.setPen(QPen(QColor(120, 60, 0), 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(c, r, r);
        p.drawLine(c, c + QPointF(0, -r * 0.7));
        p.drawLine(c, c + QPointF(r * 0.5, 0));
        p.setBrush(QColor(120, 60, 0));
        p.drawEllipse(c, 1.5, 1.5);
    }

    DatePresetStrip* m_strip;
};

// A preset's button over its label on the picture. The picture draws the
// label and its highlight; the button adds only the focus frame, and the
// mouse passes through it to the picture. A click never changes its checked
// state by itself: the strip checks the button of the highlighted label.
class PresetButton : public QToolButton {
public:
    PresetButton(DatePreset preset, QWidget* picture) : QToolButton(picture), m_span(dateperiod::spanOf(preset)) {
        setText(dateperiod::labelOf(preset));
        setCheckable(true);
        setAutoRaise(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        place();
    }
    // The picture writes the label: the button needs the label's place, no more.
    QSize sizeHint() const override { return size(); }
    QSize minimumSizeHint() const override { return size(); }

protected:
    void nextCheckState() override {}
    // The labels are one stop of Tab, as a group of radio buttons is: Tab
    // (or a window opening on the strip) comes in on the highlighted label,
    // the arrows go on from there.
    void focusInEvent(QFocusEvent* e) override {
        if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
            e->reason() == Qt::ActiveWindowFocusReason)
            if (QAbstractButton* chosen = checkedSibling(); chosen && chosen != this && chosen->isEnabled()) {
                chosen->setFocus(e->reason());
                return;
            }
        QToolButton::focusInEvent(e);
    }
    // The arrows go to the label beside, and stop at either end.
    void keyPressEvent(QKeyEvent* e) override {
        const int step = e->key() == Qt::Key_Left || e->key() == Qt::Key_Up      ? -1
                         : e->key() == Qt::Key_Right || e->key() == Qt::Key_Down ? 1
                                                                                 : 0;
        if (!step || (e->modifiers() & ~Qt::KeypadModifier)) {
            QToolButton::keyPressEvent(e);
            return;
        }
        if (QAbstractButton* beside = group()->button(group()->id(this) + step))
            beside->setFocus(Qt::OtherFocusReason);
    }

    void paintEvent(QPaintEvent*) override {
        if (!hasFocus())
            return;
        QPainter p(this);
        p.setPen(QPen(isChecked() ? Qt::white : kLabelText, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }

    void changeEvent(QEvent* e) override {
        QToolButton::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            place();
    }

private:
    // Over the label's place, and as wide as the label at the button's own
    // font, so that the frame holds the whole label; the gaps leave room.
    void place() {
        const auto [left, right] = m_span;
        const int width = std::max(right - left + 5, fontMetrics().horizontalAdvance(text()) + 8);
        setGeometry((left + right + 1 - width) / 2, 8, width, DatePresetStrip::kHeight - 16);
    }

    std::pair<int, int> m_span;

    QAbstractButton* checkedSibling() const {
        for (QAbstractButton* b : group()->buttons())
            if (b->isChecked())
                return b;
        return nullptr;
    }
};

QDateEdit* makeDateEdit(QWidget* parent, const QString& objectName) {
    QDateEdit* e = ui::dateEdit(objectName, parent);
    e->setDate(dateperiod::today());
    return e;
}

} // namespace

DatePresetStrip::DatePresetStrip(QString* ksrq, QString* jsrq, const Names& names, QWidget* parent)
    : QWidget(parent), m_ksrq(ksrq), m_jsrq(jsrq) {
    m_picture = new StripPicture(this);
    m_picture->setObjectName(names.picture);
    addPresetButtons(names.picture);
    m_start = makeDateEdit(this, names.startEdit);
    m_end = makeDateEdit(this, names.endEdit);
    m_to = ui::buddyLabel(QStringLiteral("至"), m_end, names.toLabel, this);
    // The strip's "指定时间" is what the two edits give.
    ui::setCaption(m_start, QStringLiteral("指定时间"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_picture);
    row->addWidget(m_start);
    row->addWidget(m_to);
    row->addWidget(m_end);
    // The edits keep their room while hidden: showing them never pushes the
    // window's other controls aside or off the window.
    for (QWidget* w : std::initializer_list<QWidget*>{m_start, m_to, m_end}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }
    setCustomVisible(false);
    highlight(m_current);
}

// Ahead of the date edits in the focus chain: Tab goes from the labels to them.
void DatePresetStrip::addPresetButtons(const QString& pictureName) {
    m_presets = new QButtonGroup(this);
    // The strip checks the highlighted label's button itself (highlight()),
    // also where no button was pressed: a click between labels keeps it.
    m_presets->setExclusive(false);
    for (int i = 0; i <= int(DatePreset::Custom); ++i) {
        const auto preset = DatePreset(i);
        auto* b = new PresetButton(preset, m_picture);
        b->setObjectName(QStringLiteral("%1_%2").arg(pictureName).arg(i));
        m_presets->addButton(b, i);
        const auto [left, right] = dateperiod::spanOf(preset);
        const int x = (left + right) / 2;
        connect(b, &QAbstractButton::clicked, this, [this, x] { clickAt(x); });
        // An assistive tool may toggle the button rather than press it.
        connect(b, &QAbstractButton::toggled, this, [this, x] {
            if (!m_marking)
                clickAt(x);
        });
    }
}

QAbstractButton* DatePresetStrip::presetButton(DatePreset preset) const { return m_presets->button(int(preset)); }

void DatePresetStrip::clickAt(int x) {
    const std::optional<DatePreset> preset = dateperiod::presetAt(x);
    if (preset == DatePreset::Custom) {
        // A free range: the operator types it and queries with 查询.
        highlight(DatePreset::Custom);
        setCustomVisible(true);
        showRangeInEdits();
        return;
    }
    if (preset) {
        highlight(*preset);
        setCustomVisible(false);
        const DayRange r = dateperiod::rangeOf(*preset, dateperiod::today());
        *m_ksrq = dateperiod::dayText(r.first);
        *m_jsrq = dateperiod::dayText(r.last);
    }
    // Also between labels: the stored range goes back into the edits and is queried again.
    showRangeInEdits();
    emit queryRequested();
}

void DatePresetStrip::resetToToday() {
    highlight(DatePreset::Today);
    setCustomVisible(false);
    *m_ksrq = *m_jsrq = dateperiod::dayText(dateperiod::today());
    showRangeInEdits();
}

void DatePresetStrip::restore(const Mark& m) {
    highlight(m.preset);
    setCustomVisible(m.preset == DatePreset::Custom);
    *m_ksrq = m.first;
    *m_jsrq = m.last;
    showRangeInEdits();
}

QVariantMap DatePresetStrip::storedParams() const { return dateperiod::timeParams(*m_ksrq, *m_jsrq); }

QVariantMap DatePresetStrip::typedParams() const {
    return dateperiod::timeParams(dateperiod::dayText(m_start->date()), dateperiod::dayText(m_end->date()));
}

void DatePresetStrip::showRangeInEdits() {
    const QString format = QStringLiteral("yyyy-MM-dd");
    // An empty stored range (a window never opened) leaves the edits as they are.
    if (const QDate d = QDate::fromString(*m_ksrq, format); d.isValid())
        m_start->setDate(d);
    if (const QDate d = QDate::fromString(*m_jsrq, format); d.isValid())
        m_end->setDate(d);
}

void DatePresetStrip::setCustomVisible(bool on) {
    m_start->setVisible(on);
    m_to->setVisible(on);
    m_end->setVisible(on);
}

void DatePresetStrip::highlight(DatePreset preset) {
    m_current = preset;
    m_marking = true;
    for (QAbstractButton* b : m_presets->buttons())
        b->setChecked(m_presets->id(b) == int(preset));
    m_marking = false;
    m_picture->update();
}
