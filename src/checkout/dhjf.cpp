/*
 * Lets a member redeem points, starting from the figures the main panel displays. openFromMain()
 * turns the panel's texts into the dialog's starting state and keeps the points in dqhyjf.
 * Edit1Exit() only previews the remainder, while BitBtn1Click() has the exchange booked and then
 * refreshes the panel.
 */
#include "checkout/dhjf.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "checkout/amounts.h"
#include "checkout/memberbox.h"
#include "checkout/moneyrules.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/session.h"

TdhjfForm* dhjfForm = nullptr;

namespace {

// Whole points of a text of digits; a number too long to hold counts as more
// than anybody has.
qint64 pointsOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // A sign or a decimal point is no digit, so "-5" and "1.5" both give 0. With such text out of
    // the way, a failed conversion below is taken as a number too large.
    for (QChar c : t)
        if (!c.isDigit())
            return 0; // not a number of points: refused as none
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? n : std::numeric_limits<qint64>::max();
}

} // namespace

TdhjfForm::TdhjfForm(QWidget* parent)
    : MemberDialog(parent, QStringLiteral("dhjfForm"), QStringLiteral("兑换积分"), Border::Fixed,
                   QStringLiteral("累计消费："), QStringLiteral("会员积分：")) {
    Edit1 = ui::countEdit(QStringLiteral("Edit1"), this, 140);
    Label12 = ui::valueLabel(QStringLiteral("Label12"), this, 140);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this, 140);
    auto* grid = new QGridLayout;
    checkout::captionRows(grid,
                          {{QStringLiteral("兑换积分："), Edit1},
                           {QStringLiteral("剩余积分："), Label12},
                           {QStringLiteral("备    注："), Edit2}},
                          9, this);
    auto* body = new QVBoxLayout;
    body->addLayout(grid);
    layOutBelowMember(body, BitBtn1, BitBtn2);

    connect(Edit1, &QLineEdit::editingFinished, this, &TdhjfForm::Edit1Exit);
    connect(BitBtn1, &QPushButton::clicked, this, &TdhjfForm::BitBtn1Click);
}

// Returns silently when there is no dialog, no panel or no current card.
void TdhjfForm::openFromMain() {
    MemberPanelHost* panel = memberPanel();
    if (!dhjfForm || !panel || panel->currentCard().isEmpty())
        return;
    using F = MemberPanelHost::Field;
    TdhjfForm& f = *dhjfForm;
    QString consumed = panel->memberText(F::Consumed);
    consumed.remove(QStringLiteral("消费总额："));
    const QString points = panel->memberText(F::Points);
    f.showMember(panel->currentCard(), panel->memberText(F::Name), consumed, points);
    f.Edit1->clear();
    f.Edit2->clear();
    // The unit is stripped so that the text converts: "350分" shows as 350 and sets dqhyjf to 350.
    // Text that is still not a number would give 0.
    QString bare = points;
    bare.remove(QStringLiteral("分"));
    f.Label12->setText(bare.trimmed());
    f.dqhyjf = bare.trimmed().toLongLong();
    f.Edit1->setFocus();
    ui::execDialog(&f);
}

void TdhjfForm::Edit1Exit() {
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    const qint64 n = pointsOf(Edit1->text());
    // With 350 points, typing 100 shows 250. Typing 400 shows the full 350 instead of a negative
    // remainder; the refusal itself is left to the booking.
    Label12->setText(n > dqhyjf ? QString::number(dqhyjf) : QString::number(dqhyjf - n));
}

void TdhjfForm::BitBtn1Click() {
    // Filled in here as well, so the booking does not depend on Edit1Exit() having run.
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    const money::PointsExchangeResult r =
        money::BookPointsExchange(Label5->text(), pointsOf(Edit1->text()), dqhyjf, Edit2->text());
    // A refusal keeps the dialog open with the number selected, ready to be typed over.
    if (!r.booked()) {
        ui::warn(r.refusal, this);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    if (MemberPanelHost* panel = memberPanel()) {
        using P = MemberPanelHost::PanelPart;
        panel->RefreshMemberPanel(P::Points | P::PointsJournal);
    }
    accept();
}
