#pragma once
#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QString>

#include "care/boards.h"

// A board read at a glance: one line per technician or bed, one cell per
// half hour of the time window; a cell that an appointment takes is coloured
// by its state (booked blue, occupied red) and each appointment is labelled
// with its member across its cells. The names and the time scale stay in
// place while the cells scroll.
//
// The keyboard moves a current cell (arrows, Home/End, Page Up/Down), whose
// line is the current line; the menu key opens the pop-up menu of its
// appointment. On the accessibility bus the board is a table: a row per
// line, a column per slot, each cell reading its appointment or 空闲.
class SlotBoard : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kSlotMinutes = 30;
    // The fills of taken cells: light, so that the label reads.
    static constexpr QColor kBookedFill{205, 222, 255};
    static constexpr QColor kOccupiedFill{255, 205, 205};

    struct Line {
        QString key;    // 员工编号 or 座号
        QString title;  // what the line is called on the board
        QList<care::BoardBooking> bookings;
    };

    // cornerTitle: the caption over the names ("技师", "床位").
    SlotBoard(const QString& objectName, const QString& cornerTitle, QWidget* parent = nullptr);

    // The window ('HH:mm:ss' texts); the slots run from the half hour at or
    // before the start to the one that holds the window's last second.
    void setWindow(const QString& start, const QString& end);
    void setLines(const QList<Line>& lines);
    // The line shown as current (the board grid's row); empty for none.
    void setCurrentKey(const QString& key);
    QString currentKey() const { return m_currentKey; }
    // The current cell: its line (-1 for none) and slot.
    int currentLine() const;
    int currentSlot() const { return m_currentSlot; }
    // Makes the cell current; its line becomes the current line (lineClicked).
    void setCurrentCell(int line, int slot);

    int lineCount() const { return int(m_lines.size()); }
    const Line& line(int i) const { return m_lines.at(i); }
    int slotCount() const { return m_slots; }
    // 'HH:mm' of a slot's start.
    QString slotStart(int slot) const;
    // The appointment that takes the cell, or null when it is free.
    const care::BoardBooking* bookingAt(int line, int slot) const;
    // Where a cell is drawn, in viewport coordinates (scrolling included).
    QRect cellRect(int line, int slot) const;
    // The label an appointment carries on the board.
    static QString label(const care::BoardBooking& b);
    // What is told of an appointment, a line each: who, when and what, where, its state.
    static QStringList facts(const care::BoardBooking& b);
    // What a cell reads: its appointment's facts, or 空闲.
    QString cellText(int line, int slot) const;
    // 'HH:mm-HH:mm' of a slot.
    QString slotTitle(int slot) const;
    // Where a slot's title and a line's name are drawn, in viewport coordinates.
    QRect slotTitleRect(int slot) const;
    QRect lineTitleRect(int line) const;
    // The cell at a point of the viewport; line -1 for none.
    QPoint cellAt(const QPoint& viewportPos) const;

signals:
    // A line was clicked (any of its cells or its name).
    void lineClicked(const QString& key);
    // The pop-up menu was asked for on an appointment's cell.
    void bookingMenuRequested(const QString& key, qint64 id, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Hit {
        int line = -1;
        int slot = -1;
    };
    Hit hitAt(const QPoint& viewportPos) const;
    int cellWidth() const;
    int rowHeight() const;
    void updateScrollBars();
    int firstSlotSecs() const { return m_firstSlot; }
    // The first and last slot an appointment takes; false when it is outside.
    bool slotSpan(const care::BoardBooking& b, int& first, int& last) const;

    QString m_corner;
    QList<Line> m_lines;
    void showCell(int line, int slot);
    void openCurrentMenu();
    void tellCurrentCell();
    void tellLinesChanged();

    QString m_currentKey;
    int m_currentSlot = 0;
    int m_firstSlot = 0; // seconds of the first slot's start
    int m_slots = 48;
};
