/*
 * Provides the shared frame and confirmation flag for simple payment dialogs. A subclass
 * constructor runs the base constructor, creates its own lines and then calls finishLayout, which
 * creates the buttons and completes the layout. For each use the caller runs prepare, executes the
 * dialog and reads qdbz.
 */
#include "checkout/singleway.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/format/numbers.h"
#include "platform/ui/dialoglook.h"
#include "shared/coderules.h"

// Rounds to money precision first, so floating-point residue does not show up in the shortest
// decimal text.
QString amountWithYuan(double amount) { return formatNumber(RoundMoney(amount)) + QStringLiteral(" 元"); }

TSingleWayForm::TSingleWayForm(const QString& objectName, const QString& caption, QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(objectName);
    setWindowTitle(caption);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_body = new QVBoxLayout;
    auto* first = new QHBoxLayout;
    first->addWidget(noteLabel(QStringLiteral("本次消费"), QStringLiteral("Label1"), this));
    first->addWidget(Label4);
    first->addStretch();
    m_body->addLayout(first);
}

void TSingleWayForm::finishLayout(const QList<QWidget*>& lines, const QString& hint) {
    for (QWidget* w : lines)
        m_body->addWidget(w);
    m_body->addSpacing(6);
    m_body->addWidget(noteLabel(hint, QStringLiteral("Label3"), this));
    layOutFieldsAndButtons(this, m_body, okCancelButtons(this, BitBtn1, BitBtn2));
    // Connected here because BitBtn1 does not exist until okCancelButtons has run. The call is
    // virtual, so a subclass override handles the click.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TSingleWayForm::prepare(double amount) {
    // The form is reused, and without this reset a cancelled run would still report the previous
    // confirmation.
    qdbz = false;
    Label4->setText(amountWithYuan(amount));
}

void TSingleWayForm::BitBtn1Click() {
    qdbz = true;
    accept();
}
