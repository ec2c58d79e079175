#pragma once
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QWidget;

// Number edits of the commission windows.
namespace commissionedit {

// Reads the edit as a number. A text that is none (the key filter lets
// "1.2.3" through) shows the conversion error, puts the focus on the edit
// and returns false, so that the handler stops before it writes anything.
bool readNumber(QLineEdit* edit, double& value);
// An empty edit becomes "0" first.
bool readNumberOrZero(QLineEdit* edit, double& value);

// The rules of a card type or a package have one value for their three pairs.
bool hasSingleValue(const QString& kind);

// The three values of a rule, 轮单, 点单 and 其它, and their captions: Edit1..
// Edit3 and Label10..Label12 of both commission dialogs.
struct PairFields {
    std::array<QLabel*, 3> captions{};
    std::array<QLineEdit*, 3> edits{};

    // Each edit "0", 72 wide, taking amounts; the captions after the edits.
    // Each control is also handed back under the dialog's own name.
    static PairFields make(QWidget* parent, QLabel*& label10, QLineEdit*& edit1, QLabel*& label11, QLineEdit*& edit2,
                           QLabel*& label12, QLineEdit*& edit3);
    // With a single value the first pair alone shows, captioned "销售提成：".
    void showFor(bool singleValue) const;
    // The edits take values unless the method list stands on its first
    // entry, "不参与提成".
    void enableFor(int methodIndex) const;
    // The three values in order, an empty edit read as "0"; with a single
    // value the first stands for all three. False at the first edit that is
    // no number (see readNumber).
    bool read(bool singleValue, std::array<double, 3>& values) const;
};

} // namespace commissionedit
