/*
 * Builds the common frame of a dialog that edits one dataset row, and performs the write to that
 * row. A subclass constructor runs the base constructor first, lays out GroupBox1 and creates its
 * edits, then calls finishLayout. Before use, showLine stores a pointer to the dataset. On save,
 * the subclass asks line() whether there is still a row and passes its field assignments to
 * postLine.
 */
#include "settings/typelinedialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/widgets.h"

TypeLineDialog::TypeLineDialog(const QString& typeTitle, const QString& modeCaption, const QStringList& modes,
                               QWidget* parent)
    : QDialog(parent) {
    makeFixedDialog(this);

    GroupBox1 = new QGroupBox(typeTitle, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label3 = ui::valueLabel(QStringLiteral("Label3"), GroupBox1);
    Label4 = ui::valueLabel(QStringLiteral("Label4"), GroupBox1);
    for (QLabel* value : {Label3, Label4})
        value->setStyleSheet(QStringLiteral("color: blue;"));
    Label1 = ui::buddyLabel(typeTitle + QStringLiteral("："), Label3, QStringLiteral("Label1"), GroupBox1);
    Label2 = ui::buddyLabel(QStringLiteral("单价："), Label4, QStringLiteral("Label2"), GroupBox1);

    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    ComboBox1->addItems(modes);
    Label5 = ui::buddyLabel(modeCaption, ComboBox1, QStringLiteral("Label5"), this);
}

void TypeLineDialog::finishLayout(QLayout* fields, const QList<QWidget*>& edits, Buttons placement) {
    BitBtn1 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    QHBoxLayout* buttons = ui::buttonRow({BitBtn1, BitBtn2});
    if (placement == Buttons::Centred)
        buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // setTabOrder links two widgets at a time, so the chain is walked pairwise: with one edit it
    // runs ComboBox1, Edit1, BitBtn1, BitBtn2.
    QWidget* previous = ComboBox1;
    for (QWidget* w : edits + QList<QWidget*>{BitBtn1, BitBtn2}) {
        setTabOrder(previous, w);
        previous = w;
    }
    NextFieldOnEnter::install(this);
    fixSizeAndCentre(this);

    // save is virtual, so this connection made in the base reaches the subclass's override.
    connect(BitBtn1, &QPushButton::clicked, this, &TypeLineDialog::save);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TypeLineDialog::showLine(db::DataSet& line, const QString& type, const QString& priceText) {
    // Only the pointer is kept, so the dataset must outlive its use here.
    m_line = &line;
    Label3->setText(type);
    Label4->setText(priceText);
}

// Callers test this before postLine, which dereferences m_line without a check.
db::DataSet* TypeLineDialog::line() const {
    return m_line && m_line->isOpen() && !m_line->isEmpty() ? m_line : nullptr;
}

void TypeLineDialog::postLine(const std::function<void(db::DataSet&)>& fill) {
    m_line->edit();
    try {
        fill(*m_line);
        m_line->post();
    } catch (...) {
        // Ends the edit begun above. The rethrow skips accept(), so the dialog stays open with its
        // input.
        m_line->cancel();
        throw;
    }
    accept();
}
