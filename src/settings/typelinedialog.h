#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;

namespace db {
class DataSet;
}

// The shape shared by the dialogs that change one line of a scheme dialog's
// per-type list ("修改优惠", "修改提成"): a box with the line's type and the
// item's price, the mode list, the subclass's value edits, 保存 and 取消. The
// dialog changes only the line it was prepared on; the rules table is
// written by the scheme dialog's save.
class TypeLineDialog : public QDialog {
    Q_OBJECT
public:
    QGroupBox* GroupBox1; // the type, e.g. 会员类型
    QLabel* Label1;
    QLabel* Label3;       // the type
    QLabel* Label2;
    QLabel* Label4;       // the price
    QLabel* Label5;       // the mode list's caption
    QComboBox* ComboBox1;
    QPushButton* BitBtn1 = nullptr; // 保存
    QPushButton* BitBtn2 = nullptr; // 取消

public slots:
    virtual void save() = 0;

protected:
    // The box titled typeTitle and the mode list; the subclass lays the box out.
    TypeLineDialog(const QString& typeTitle, const QString& modeCaption, const QStringList& modes, QWidget* parent);

    enum class Buttons { Centred, Right };
    // Once the subclass made its edits: the box, the fields and 保存 / 取消
    // beneath; Tab and Enter go from the mode list through the edits to the
    // buttons; the size is fixed.
    void finishLayout(QLayout* fields, const QList<QWidget*>& edits, Buttons buttons);

    // Binds the dialog to the line and shows its type and the item's price.
    void showLine(db::DataSet& line, const QString& type, const QString& priceText);
    // The line, while it still has a row; nullptr else.
    db::DataSet* line() const;
    // Writes the values into the line and closes the dialog; a failed post
    // leaves the line as it was.
    void postLine(const std::function<void(db::DataSet&)>& fill);

private:
    db::DataSet* m_line = nullptr;
};
