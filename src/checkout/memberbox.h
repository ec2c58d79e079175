#pragma once
#include <QDialog>
#include <QLabel>
#include <QString>

#include "shared/session.h"

class QGroupBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace checkout {

// A money dialog on one member: its objectName and title (also its accessible
// name), fixed border or not, and the member box "会员资料" on top: Label5 …
// Label8 with their captions Label1 … Label4.
class MemberDialog : public QDialog {
public:
    enum class Border { Fixed, Sizeable };
    MemberDialog(QWidget* parent, const QString& objectName, const QString& title, Border border,
                 const QString& caption3 = QStringLiteral("联系电话："),
                 const QString& caption4 = QStringLiteral("卡内金额："));

    QGroupBox* GroupBox1;
    QLabel *Label5, *Label6, *Label7, *Label8;

protected:
    // The member box's four values.
    void showMember(const QString& card, const QString& name, const QString& third, const QString& fourth);
    // The member box over the dialog's own fields (body), then 确定 / 取消
    // (created here); Enter moves to the next field.
    void layOutBelowMember(QVBoxLayout* body, QPushButton*& ok, QPushButton*& cancel);
    // The fee receipt's head: the member shown, and who booked it.
    template <class Receipt>
    void fillReceiptHead(Receipt& r, const QString& cardType, const QString& remark, const QString& employee) const {
        r.card = Label5->text();
        r.name = Label6->text();
        r.cardType = cardType;
        r.remark = remark.trimmed();
        r.employee = employee;
        r.operatorName = CurrentOperator();
    }
};

// After a booking on a member: the member list (from 1) shows the member's row
// again, and the main panel rewrites the parts named when it shows him.
void ShowBookedMember(int from, const QString& card, MemberPanelHost::PanelParts parts);
// The member list, when it is open, read again and on the member's row.
void ReopenMemberList(const QString& card);

// "0.00元".
QString yuan(double amount);

} // namespace checkout
