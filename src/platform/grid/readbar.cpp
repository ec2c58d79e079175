/*
 * Shows a bar and a busy cursor when a dataset's read outlasts a delay, and removes both when it
 * ends. The start of a read only arms a single-shot timer; its timeout brings up the sign, and
 * later row signals refresh the text. The end stops the timer, so a read of 200 ms shows nothing.
 */
#include "platform/grid/readbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/db/dataset.h"

ReadBar::ReadBar(QWidget* host, QWidget* area)
    : QFrame(host), m_host(host), m_area(area ? area : host), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("ReadBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(6, 2, 2, 2);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("ReadLabel"));
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("ReadCancel"));
    // Transient: not a stop in the window's tab order.
    m_cancel->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(m_label);
    bar->addWidget(m_cancel);
    hide();
    m_timer->setSingleShot(true);
    m_timer->setInterval(kReadSignMs);
    connect(m_timer, &QTimer::timeout, this, &ReadBar::showSign);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_ds)
            m_ds->cancelRead();
    });
    // The bar is in no layout of the host, so it must hear of the host's resizes to follow the
    // area's foot.
    m_host->installEventFilter(this);
}

void ReadBar::setDataSet(db::DataSet* ds) {
    if (m_ds == ds)
        return;
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    // After the disconnect the earlier dataset's end of reading is no longer heard, so its timer,
    // bar and cursor are cleared here.
    onReading(false);
    m_ds = ds;
    if (!ds)
        return;
    connect(ds, &db::DataSet::readingChanged, this, &ReadBar::onReading);
    connect(ds, &db::DataSet::rowsAppended, this, &ReadBar::updateText);
    connect(ds, &db::DataSet::rowsReset, this, &ReadBar::updateText);
    // A read already under way sent its start signal before the connection; it is taken up here,
    // and the delay counts from now.
    onReading(ds->reading());
}

void ReadBar::onReading(bool reading) {
    if (reading) {
        m_timer->start();
        return;
    }
    m_timer->stop();
    hide();
    m_area->unsetCursor();
}

void ReadBar::showSign() {
    if (!m_ds || !m_ds->reading())
        return;
    m_area->setCursor(Qt::BusyCursor);
    updateText();
    place();
    show();
    raise();
}

void ReadBar::updateText() {
    if (!m_ds || !m_ds->reading())
        return;
    // While the engine looks for the first new row the rows shown are the
    // earlier ones: no count of them.
    m_label->setText(m_ds->awaitingFirstRows() ? QStringLiteral("正在查询，请稍候")
                                               : QStringLiteral("正在读取，已读 %1 行").arg(m_ds->loadedCount()));
    // A new text can change the bar's size. isVisibleTo() is true for a shown bar even while its
    // window is hidden, so the place stays right then too.
    if (isVisibleTo(m_host))
        place();
}

void ReadBar::place() {
    adjustSize();
    // geometry() counts from the area's parent, so an area other than the host has to be a direct
    // child of it, as a viewport is.
    const QRect area = m_area == m_host ? m_host->rect() : m_area->geometry();
    // With an area from 0 to 399 and a bar 30 high, the top is 399 - 30 - 4 = 365. When the bar is
    // taller than the area, max() holds it at the area's top.
    move(area.left() + 4, std::max(area.top(), area.bottom() - height() - 4));
}

bool ReadBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}
