/*
 * Draws a day's bookings as a scrolling grid, one row per line and one column per time slot, and
 * handles keyboard, mouse, tooltips and accessibility for it. setWindow() fixes the columns and
 * setLines() the rows; cell sizes are worked out from the viewport when needed, and cellRect() and
 * hitAt() turn cells into pixels and back. The current cell is a line key plus a slot number, so
 * the line survives new data as long as its key does. Keys and cell clicks meet in
 * setCurrentCell(), which emits lineClicked() when the line changes, while setCurrentKey() moves
 * the mark without that signal.
 */
#include "care/slotboard.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTime>
#include <QToolTip>
#include <algorithm>

#include "care/appointmentrules.h"
#include "platform/grid/accessibletable.h"
#include "platform/grid/paintgridcell.h"

namespace {

constexpr int kSlotSecs = SlotBoard::kSlotMinutes * 60;
constexpr int kDaySecs = 24 * 60 * 60;
// Cells begin at x 96 and y 34 of the viewport. Drawing, hit tests, scroll ranges and the page
// step take off these same two sizes, so a change here moves them together.
constexpr int kNameWidth = 96;
constexpr int kHeaderHeight = 34;
constexpr int kMinCellWidth = 26;

// Booked and occupied cells: a light fill that reads at a distance, the
// state's colour of the board grids for the edge and the label.
constexpr QColor kBookedFill = SlotBoard::kBookedFill;
constexpr QColor kOccupiedFill = SlotBoard::kOccupiedFill;
const QColor kBookedLabel(0, 0, 170);
const QColor kOccupiedLabel(180, 0, 0);
const QColor kHourLine(150, 150, 150);
const QColor kHalfHourLine(222, 222, 222);
const QColor kNameFill(242, 242, 242);
const QColor kStripe(250, 250, 250);

// Seconds since midnight, or -1 for text that does not parse. Midnight itself gives 0, a valid
// time, so callers have to test for a negative value and not for zero.
int secsOf(const QString& text) {
    const QTime t = QTime::fromString(text, care::kTimeFormat);
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1;
}

bool occupied(const care::BoardBooking& b) { return b.state == care::kOccupied; }

// 'HH:mm' of a moment of the day; the day's end reads 24:00.
QString clock(int secs) {
    // Plain arithmetic, because QTime has no 24:00: 86400 gives 86400 / 3600 = 24 and 1440 % 60 =
    // 0.
    return QStringLiteral("%1:%2").arg(secs / 3600, 2, 10, QLatin1Char('0')).arg(secs / 60 % 60, 2, 10, QLatin1Char('0'));
}

// The board on the bus: a row per line (its name the row's title), a column
// per slot (its hours the column's title).
class AccessibleSlotBoard : public AccessibleTable {
public:
    explicit AccessibleSlotBoard(SlotBoard* board) : AccessibleTable(board) {}
    SlotBoard* board() const { return static_cast<SlotBoard*>(widget()); }

    int rows() const override { return board()->lineCount(); }
    int columns() const override { return board()->slotCount(); }
    QString cellText(int row, int column) const override { return board()->cellText(row, column); }
    QString columnTitle(int column) const override { return board()->slotTitle(column); }
    bool hasRowTitles() const override { return true; }
    QString rowTitle(int row) const override { return board()->line(row).title; }
    // cellRect() answers in viewport coordinates; adding the viewport's position turns them into
    // the board's own, and cellAtPoint() goes the opposite way with mapFrom(). The two title areas
    // are moved likewise.
    QRect cellArea(int row, int column) const override {
        return board()->cellRect(row, column).translated(board()->viewport()->pos());
    }
    QRect columnTitleArea(int column) const override {
        return board()->slotTitleRect(column).translated(board()->viewport()->pos());
    }
    QRect rowTitleArea(int row) const override {
        return board()->lineTitleRect(row).translated(board()->viewport()->pos());
    }
    bool isCellSelected(int row, int column) const override { return isRowChosen(row); }
    bool isRowChosen(int row) const override { return row >= 0 && row == board()->currentLine(); }
    // Goes through setCurrentCell() and keeps the slot, so a line newly chosen by an assistive
    // tool emits lineClicked() just as a click on a cell does.
    bool chooseRow(int row) override {
        if (row < 0 || row >= rows())
            return false;
        board()->setCurrentCell(row, board()->currentSlot());
        return true;
    }
    QPoint currentCell() const override {
        const int line = board()->currentLine();
        return line >= 0 ? QPoint(board()->currentSlot(), line) : QPoint(-1, -1);
    }
    QPoint cellAtPoint(const QPoint& p) const override {
        return board()->cellAt(board()->viewport()->mapFrom(board(), p));
    }
};

QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("SlotBoard") && object && object->isWidgetType())
        return new AccessibleSlotBoard(static_cast<SlotBoard*>(object));
    return nullptr;
}

} // namespace

SlotBoard::SlotBoard(const QString& objectName, const QString& cornerTitle, QWidget* parent)
    : QAbstractScrollArea(parent), m_corner(cornerTitle) {
    // The static initialiser runs with the first board built, so the factory is registered once
    // for the process however many boards follow.
    static const bool accessible = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    (void)accessible;
    setObjectName(objectName);
    setAccessibleName(cornerTitle);
    // The whole day until a caller sets a window. This also gives m_slots a count of at least 1
    // before the first paint or key press.
    setWindow(QStringLiteral("00:00:00"), QStringLiteral("23:59:59"));
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
}

void SlotBoard::setWindow(const QString& start, const QString& end) {
    int from = secsOf(start);
    int to = secsOf(end);
    if (from < 0)
        from = 0;
    // The board ends with the slot of the window's last second (a window of
    // one moment has the one slot that holds it).
    const int last = to > from ? to - 1 : from;
    // The start is rounded down to a slot edge. With half-hour slots, 09:10 to 18:00 gives from =
    // 33000 and last = 64799; the first slot starts at 32400 (09:00) and the count is 32399 / 1800
    // + 1 = 18, so no empty 18:00 column is added. Since last is never before the first slot, the
    // count is at least 1, which the clamp below needs.
    m_firstSlot = from / kSlotSecs * kSlotSecs;
    m_slots = (std::min(last, kDaySecs - 1) - m_firstSlot) / kSlotSecs + 1;
    m_currentSlot = std::clamp(m_currentSlot, 0, m_slots - 1);
    updateScrollBars();
    viewport()->update();
    tellLinesChanged();
}

void SlotBoard::setLines(const QList<Line>& lines) {
    // The current key is kept even when no new line has it; currentLine() then answers -1 until a
    // line with that key returns.
    m_lines = lines;
    updateScrollBars();
    viewport()->update();
    tellLinesChanged();
}

void SlotBoard::setCurrentKey(const QString& key) {
    if (key == m_currentKey)
        return;
    m_currentKey = key;
    viewport()->update();
    tellCurrentCell();
}

int SlotBoard::currentLine() const {
    if (m_currentKey.isEmpty())
        return -1;
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).key == m_currentKey)
            return i;
    return -1;
}

void SlotBoard::setCurrentCell(int line, int slot) {
    if (line < 0 || line >= m_lines.size() || m_slots <= 0)
        return;
    slot = std::clamp(slot, 0, m_slots - 1);
    const QString key = m_lines.at(line).key;
    const bool moved = slot != m_currentSlot || key != m_currentKey;
    // The slot is stored before setCurrentKey(), which reports the current cell to assistive tools
    // from m_currentSlot; the other way round it would name the old slot. When the slot alone
    // changes, no lineClicked() goes out.
    m_currentSlot = slot;
    showCell(line, slot);
    if (key != m_currentKey) {
        setCurrentKey(key);
        emit lineClicked(key);
    } else if (moved) {
        viewport()->update();
        tellCurrentCell();
    }
}

void SlotBoard::showCell(int line, int slot) {
    const QRect cell = cellRect(line, slot);
    const QRect room(kNameWidth, kHeaderHeight, viewport()->width() - kNameWidth, viewport()->height() - kHeaderHeight);
    // cellRect() already has the scroll taken off, so the overshoot is the distance to add: a cell
    // ending 40 px past the right edge moves the bar by 40. The horizontal move does not change
    // top and bottom, so the same rectangle serves the vertical step.
    if (cell.left() < room.left())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (room.left() - cell.left()));
    else if (cell.right() > room.right())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + (cell.right() - room.right()));
    if (cell.top() < room.top())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (room.top() - cell.top()));
    else if (cell.bottom() > room.bottom())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + (cell.bottom() - room.bottom()));
}

void SlotBoard::tellCurrentCell() {
    const int line = currentLine();
    if (line >= 0)
        AccessibleTable::cellBecameCurrent(this, line, m_currentSlot);
}

void SlotBoard::tellLinesChanged() {
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent changed(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&changed);
}

void SlotBoard::openCurrentMenu() {
    // The menu of the current cell's appointment, beside the cell.
    const int line = currentLine();
    if (const care::BoardBooking* b = bookingAt(line, m_currentSlot))
        emit bookingMenuRequested(m_currentKey, b->id, viewport()->mapToGlobal(cellRect(line, m_currentSlot).center()));
}

void SlotBoard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        openCurrentMenu();
        return event->accept();
    }
    if (m_lines.isEmpty())
        return QAbstractScrollArea::keyPressEvent(event);
    const int line = std::max(0, currentLine());
    // A page is the full rows in view less one, so that a row of the old page stays visible: 200
    // px of rows at 20 px each gives 9. The outer max keeps the keys moving on a board too low for
    // two rows.
    const int page = std::max(1, (viewport()->height() - kHeaderHeight) / rowHeight() - 1);
    int toLine = line;
    int toSlot = m_currentSlot;
    switch (event->key()) {
    case Qt::Key_Up: toLine = line - 1; break;
    case Qt::Key_Down: toLine = line + 1; break;
    case Qt::Key_Left: toSlot = m_currentSlot - 1; break;
    case Qt::Key_Right: toSlot = m_currentSlot + 1; break;
    case Qt::Key_PageUp: toLine = line - page; break;
    case Qt::Key_PageDown: toLine = line + page; break;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier)
            toLine = 0;
        toSlot = 0;
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            toLine = int(m_lines.size()) - 1;
        toSlot = m_slots - 1;
        break;
    default: return QAbstractScrollArea::keyPressEvent(event);
    }
    setCurrentCell(std::clamp(toLine, 0, int(m_lines.size()) - 1), std::clamp(toSlot, 0, m_slots - 1));
    event->accept();
}

void SlotBoard::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The focus lands on a cell: the current line's, else the first line's.
    if (currentLine() < 0 && !m_lines.isEmpty())
        setCurrentCell(0, m_currentSlot);
    // Told once the toolkit has told of the board itself, so that the cell is the last word.
    QMetaObject::invokeMethod(this, &SlotBoard::tellCurrentCell, Qt::QueuedConnection);
    viewport()->update();
}

void SlotBoard::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

QString SlotBoard::slotStart(int slot) const {
    return QTime::fromMSecsSinceStartOfDay((m_firstSlot + slot * kSlotSecs) * 1000).toString(QStringLiteral("HH:mm"));
}

// Finds the slots a booking touches, cut to the board's window. False means it has no place there:
// it lies outside, a time does not parse, or the end is not after the start.
bool SlotBoard::slotSpan(const care::BoardBooking& b, int& first, int& last) const {
    const int s = secsOf(b.start);
    const int e = secsOf(b.end);
    if (s < 0 || e <= s)
        return false;
    const int boardEnd = m_firstSlot + m_slots * kSlotSecs;
    if (e <= m_firstSlot || s >= boardEnd)
        return false;
    first = std::max(0, (s - m_firstSlot) / kSlotSecs);
    // The end is exclusive, hence e - 1: on a board from 09:00, a booking from 09:30 to 10:30
    // gives first = 1800 / 1800 = 1 and last = 5399 / 1800 = 2, so slot 3, which starts at 10:30,
    // stays free. A booking begun before the board starts in slot 0.
    last = std::min(m_slots - 1, (e - 1 - m_firstSlot) / kSlotSecs);
    return first <= last;
}

// The pointer leads into m_lines, so it holds until setLines() replaces them. The search takes the
// first match in list order, so which of two bookings in one slot answers depends on how the list
// is sorted.
const care::BoardBooking* SlotBoard::bookingAt(int line, int slot) const {
    if (line < 0 || line >= m_lines.size() || slot < 0 || slot >= m_slots)
        return nullptr;
    // The earliest that takes the cell.
    for (const care::BoardBooking& b : m_lines.at(line).bookings) {
        int first = 0, last = 0;
        if (slotSpan(b, first, last) && first <= slot && slot <= last)
            return &b;
    }
    return nullptr;
}

QString SlotBoard::label(const care::BoardBooking& b) { return b.member.isEmpty() ? b.card : b.member; }

QStringList SlotBoard::facts(const care::BoardBooking& b) {
    QString who = label(b);
    if (!b.card.isEmpty() && !b.member.isEmpty())
        who += QStringLiteral("(") + b.card + QStringLiteral(")");
    QString where = QStringLiteral("技师：") + b.technicianName;
    if (!b.bed.isEmpty())
        where += QStringLiteral("  床位：") + b.bed;
    return {who, b.period + u' ' + b.itemName, where, QStringLiteral("状态：") + b.state};
}

QString SlotBoard::cellText(int line, int slot) const {
    if (const care::BoardBooking* b = bookingAt(line, slot))
        return facts(*b).join(QStringLiteral("，"));
    return care::kFree;
}

QString SlotBoard::slotTitle(int slot) const {
    const int from = m_firstSlot + slot * kSlotSecs;
    return clock(from) + u'-' + clock(from + kSlotSecs);
}

QRect SlotBoard::slotTitleRect(int slot) const {
    const int cw = cellWidth();
    return QRect(kNameWidth + slot * cw - horizontalScrollBar()->value(), 0, cw, kHeaderHeight);
}

QRect SlotBoard::lineTitleRect(int line) const {
    return QRect(0, kHeaderHeight + line * rowHeight() - verticalScrollBar()->value(), kNameWidth, rowHeight());
}

QPoint SlotBoard::cellAt(const QPoint& viewportPos) const {
    const Hit h = hitAt(viewportPos);
    return h.line >= 0 && h.slot >= 0 ? QPoint(h.slot, h.line) : QPoint(-1, -1);
}

int SlotBoard::rowHeight() const {
    // As tall as the room allows, so that a whole staff fits without scrolling
    // where it can, never so flat that a name is cut.
    const int least = std::max(18, fontMetrics().height() + 4);
    // std::clamp needs least <= most, which a large font would break without this max. With least
    // at 18 and 200 px for the rows, 10 lines get 20 px each, 5 lines get 26 and not 40, and 20
    // lines get 18 and scroll.
    const int most = std::max(least, 26);
    if (m_lines.isEmpty())
        return most;
    return std::clamp((viewport()->height() - kHeaderHeight) / int(m_lines.size()), least, most);
}

int SlotBoard::cellWidth() const {
    const int room = viewport()->width() - kNameWidth;
    // The slots share the width while that leaves them wide enough: 960 px over 18 slots gives 53
    // each, but 48 slots would get 20, so they take 26 and the board scrolls. The result is never
    // 0, so hitAt() can divide by it.
    return std::max(kMinCellWidth, m_slots > 0 ? room / m_slots : kMinCellWidth);
}

QRect SlotBoard::cellRect(int line, int slot) const {
    const int cw = cellWidth();
    return QRect(kNameWidth + slot * cw - horizontalScrollBar()->value(),
                 kHeaderHeight + line * rowHeight() - verticalScrollBar()->value(), cw, rowHeight());
}

void SlotBoard::updateScrollBars() {
    const int cw = cellWidth();
    const int contentWidth = m_slots * cw;
    const int contentHeight = int(m_lines.size()) * rowHeight();
    const int visibleWidth = std::max(0, viewport()->width() - kNameWidth);
    const int visibleHeight = std::max(0, viewport()->height() - kHeaderHeight);
    // The range is the part that does not fit: 48 slots of 26 px make 1248, and with 960 visible
    // 288 remain. When the whole board fits, the range is 0.
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - visibleWidth));
    horizontalScrollBar()->setPageStep(visibleWidth);
    horizontalScrollBar()->setSingleStep(cw);
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - visibleHeight));
    verticalScrollBar()->setPageStep(visibleHeight);
    verticalScrollBar()->setSingleStep(rowHeight());
}

void SlotBoard::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// A full repaint, because the names and the time scale stay put while the cells move beside them;
// shifting the viewport's pixels would drag them along.
void SlotBoard::scrollContentsBy(int, int) { viewport()->update(); }

SlotBoard::Hit SlotBoard::hitAt(const QPoint& p) const {
    Hit h;
    if (p.y() < kHeaderHeight)
        return h;
    const int line = (p.y() - kHeaderHeight + verticalScrollBar()->value()) / rowHeight();
    if (line < 0 || line >= m_lines.size())
        return h;
    h.line = line;
    if (p.x() >= kNameWidth) {
        // Adds the scroll back, the reverse of cellRect(): x = 200 scrolled by 60 with 26 px cells
        // gives 164 / 26 = 6. Over the names or right of the last slot, the slot is left unset
        // while the line still counts.
        const int slot = (p.x() - kNameWidth + horizontalScrollBar()->value()) / cellWidth();
        if (slot < m_slots)
            h.slot = slot;
    }
    return h;
}

void SlotBoard::mousePressEvent(QMouseEvent* event) {
    const Hit h = hitAt(event->position().toPoint());
    if (h.line >= 0 && h.slot >= 0) {
        setCurrentCell(h.line, h.slot);
    } else if (h.line >= 0) {
        // A click on a name keeps the slot, and it emits lineClicked() even when that line is
        // already current, unlike a click on a cell.
        setCurrentKey(m_lines.at(h.line).key);
        emit lineClicked(m_lines.at(h.line).key);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void SlotBoard::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard)
        return openCurrentMenu();
    const Hit h = hitAt(event->pos());
    if (h.line < 0)
        return;
    const QString key = m_lines.at(h.line).key;
    setCurrentKey(key);
    emit lineClicked(key);
    // Looked up after the signal, so that b comes from the new lines if a listener has just
    // replaced them. Over a name the slot is unset, bookingAt() answers null and no menu is
    // requested.
    if (const care::BoardBooking* b = bookingAt(h.line, h.slot))
        emit bookingMenuRequested(key, b->id, event->globalPos());
}

bool SlotBoard::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Hit h = hitAt(help->pos());
        if (const care::BoardBooking* b = bookingAt(h.line, h.slot)) {
            QToolTip::showText(help->globalPos(), facts(*b).join(u'\n'), viewport());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void SlotBoard::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const int cw = cellWidth();
    const int rh = rowHeight();
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const QFontMetrics fm = fontMetrics();
    p.fillRect(viewport()->rect(), palette().base());

    // --- the cells, scrolled under the names and the time scale -------------
    p.save();
    p.setClipRect(QRect(kNameWidth, kHeaderHeight, width - kNameWidth, height - kHeaderHeight));
    const int firstLine = std::max(0, dy / rh);
    const int lastLine = std::min(int(m_lines.size()) - 1, (dy + height - kHeaderHeight) / rh);
    for (int i = firstLine; i <= lastLine; ++i) {
        const int y = kHeaderHeight + i * rh - dy;
        if (i % 2)
            p.fillRect(QRect(kNameWidth, y, width - kNameWidth, rh), kStripe);
    }
    for (int s = 0; s <= m_slots; ++s) {
        const int x = kNameWidth + s * cw - dx;
        const bool hour = (m_firstSlot + s * kSlotSecs) % 3600 == 0;
        p.setPen(hour ? kHourLine : kHalfHourLine);
        p.drawLine(x, kHeaderHeight, x, kHeaderHeight + int(m_lines.size()) * rh - dy);
    }
    p.setPen(kHalfHourLine);
    for (int i = firstLine; i <= lastLine + 1 && i <= m_lines.size(); ++i) {
        const int y = kHeaderHeight + i * rh - dy;
        p.drawLine(kNameWidth, y, kNameWidth + m_slots * cw - dx, y);
    }
    for (int i = firstLine; i <= lastLine; ++i) {
        for (const care::BoardBooking& b : m_lines.at(i).bookings) {
            int first = 0, last = 0;
            if (!slotSpan(b, first, last))
                continue;
            // One block from the first cell to the last, drawn in a little on each side so that
            // grid lines and adjoining bookings stay apart.
            const QRect block = cellRect(i, first).united(cellRect(i, last)).adjusted(1, 2, -1, -2);
            const bool occ = occupied(b);
            p.setPen(occ ? PaintGridCell::kOccupiedText : PaintGridCell::kBookedText);
            p.setBrush(occ ? kOccupiedFill : kBookedFill);
            p.drawRoundedRect(block, 3, 3);
            // Each half hour stays a cell of its own.
            p.setPen(occ ? kOccupiedFill.darker(115) : kBookedFill.darker(115));
            for (int s = first + 1; s <= last; ++s) {
                const int x = cellRect(i, s).left();
                p.drawLine(x, block.top() + 1, x, block.bottom() - 1);
            }
            p.setPen(occ ? kOccupiedLabel : kBookedLabel);
            QString text = label(b);
            // The 6 px match the 3 px taken off each side where the text is drawn. The period is
            // added if it fits whole; otherwise the name stands alone and is shortened if need be.
            const int room = block.width() - 6;
            if (fm.horizontalAdvance(text + u' ' + b.period) <= room)
                text += u' ' + b.period;
            p.drawText(block.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(text, Qt::ElideRight, room));
        }
    }
    // The current cell, while the keyboard is on the board.
    if (hasFocus() && currentLine() >= 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(cellRect(currentLine(), m_currentSlot).adjusted(1, 1, -1, -1));
    }
    p.restore();

    // --- the time scale ----------------------------------------------------------
    p.save();
    p.setClipRect(QRect(kNameWidth, 0, width - kNameWidth, kHeaderHeight));
    p.fillRect(QRect(kNameWidth, 0, width - kNameWidth, kHeaderHeight), kNameFill);
    for (int s = 0; s < m_slots; ++s) {
        const int x = kNameWidth + s * cw - dx;
        const int secs = m_firstSlot + s * kSlotSecs;
        const bool hour = secs % 3600 == 0;
        p.setPen(hour ? kHourLine : kHalfHourLine);
        p.drawLine(x, hour ? 0 : kHeaderHeight / 2, x, kHeaderHeight);
        p.setPen(palette().color(QPalette::Text));
        const QString text = hour ? slotStart(s) : QStringLiteral(":30");
        // The hour label has the upper half of the scale and may run over two cells (48 px with 26
        // px cells), because the ":30" beside it sits in the lower half. ":30" is left out where
        // the cell is too narrow for it.
        const QRect r(x + 2, hour ? 2 : kHeaderHeight / 2, cw * (hour ? 2 : 1) - 4, kHeaderHeight / 2 - 2);
        if (hour || cw >= fm.horizontalAdvance(text) + 4)
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    p.setPen(kHourLine);
    p.drawLine(kNameWidth, kHeaderHeight - 1, width, kHeaderHeight - 1);
    p.restore();

    // --- the names -------------------------------------------------------------
    p.save();
    p.setClipRect(QRect(0, kHeaderHeight, kNameWidth, height - kHeaderHeight));
    for (int i = firstLine; i <= lastLine; ++i) {
        const QRect r(0, kHeaderHeight + i * rh - dy, kNameWidth, rh);
        // The test for an empty key matches currentLine(): without it, a line whose key is empty
        // would look current while none is chosen.
        const bool current = !m_currentKey.isEmpty() && m_lines.at(i).key == m_currentKey;
        p.fillRect(r, current ? PaintGridCell::kSelectedFill : kNameFill);
        p.setPen(current ? PaintGridCell::kSelectedText : palette().color(QPalette::Text));
        p.drawText(r.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(m_lines.at(i).title, Qt::ElideRight, kNameWidth - 10));
        p.setPen(kHalfHourLine);
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    p.restore();
    p.setPen(kHourLine);
    p.drawLine(kNameWidth - 1, 0, kNameWidth - 1, height);

    // --- the corner --------------------------------------------------------------
    const QRect corner(0, 0, kNameWidth - 1, kHeaderHeight - 1);
    p.fillRect(corner, kNameFill);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(corner, Qt::AlignCenter, m_corner);
    p.setPen(kHourLine);
    p.drawLine(0, kHeaderHeight - 1, kNameWidth, kHeaderHeight - 1);
}
