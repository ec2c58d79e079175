/*
 * Builds the habits dialog and turns its ticks and notes into one text. The constructor creates
 * the inputs from the caption tables; openFor then stores the target memo, resets the inputs and
 * runs the one shared dialog modally. Saving composes the text and puts it in the target in place
 * of what was there. The target's earlier text is not read back into the inputs.
 */
#include "members/jfqk.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "members/memberdialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

TjfqkForm* jfqkForm = nullptr;

namespace {

// Position matters: entry k becomes CheckBox[k], and the treatments follow from index 10. The two
// tables together must hold exactly 16 captions, the size of CheckBox: more would index past its
// end, fewer would leave null pointers for prepare to dereference.
const char* const kBadHabits[] = {"有吃零食习惯", "肌肉型", "有甜食习惯", "有慢性疾病", "局部型",
                                  "经期不正常",   "脂肪型", "排泄不正常", "水肿型",     "激素型"};
const char* const kTreatments[] = {"全身", "瘦脸", "瘦腿", "瘦手臂", "瘦腰腹", "瘦臀"};
const int kBadHabitCount = int(std::size(kBadHabits));

const QString kTick = QStringLiteral("；");

} // namespace

TjfqkForm::TjfqkForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jfqkForm"));
    setWindowTitle(QStringLiteral("编辑个人习惯"));
    makeFixedDialog(this);

    const auto group = [this](int i, const char* caption) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(i + 1));
        GroupBox[size_t(i)] = box;
        return box;
    };
    const auto checkGroup = [this](QGroupBox* box, int first, const char* const* captions, int count, int columns) {
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(8, 4, 8, 4);
        grid->setHorizontalSpacing(12);
        for (int k = 0; k < count; ++k) {
            QCheckBox* c = ui::checkBox(QString::fromUtf8(captions[k]), QStringLiteral("CheckBox%1").arg(first + k + 1), box);
            CheckBox[size_t(first + k)] = c;
            // Fills row by row: with 5 columns, k = 7 lands in row 1, column 2.
            grid->addWidget(c, k / columns, k % columns);
        }
    };
    const auto memoGroup = [this](QGroupBox* box, const char* name) {
        auto* memo = new QPlainTextEdit(box);
        memo->setObjectName(QString::fromLatin1(name));
        memo->setFixedHeight(60);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(8, 4, 8, 6);
        l->addWidget(memo);
        return memo;
    };

    QGroupBox* habits = group(0, "个人不好的习惯");
    checkGroup(habits, 0, kBadHabits, kBadHabitCount, 5);
    QGroupBox* treatment = group(1, "治疗方案");
    checkGroup(treatment, kBadHabitCount, kTreatments, int(std::size(kTreatments)), 6);
    Memo1 = memoGroup(group(2, "减肥史综述"), "Memo1");
    Memo2 = memoGroup(group(3, "保健品及口服品记录"), "Memo2");
    Memo3 = memoGroup(group(4, "生活习惯及饮食习惯"), "Memo3");

    // Sets BitBtn1 and BitBtn2 through references. They have no value before this call, so the
    // connect must come after it.
    QHBoxLayout* buttons = members::confirmCancelRow(this, QStringLiteral("保存"), BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TjfqkForm::save);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    for (QGroupBox* box : GroupBox)
        layout->addWidget(box);
    layout->addLayout(buttons);
    setMinimumWidth(520);
    fixSizeAndCentre(this);
}

void TjfqkForm::prepare() {
    for (QCheckBox* c : CheckBox)
        c->setChecked(false);
    for (QPlainTextEdit* m : {Memo1, Memo2, Memo3})
        m->clear();
}

void TjfqkForm::openFor(QPlainTextEdit* memo) {
    if (!jfqkForm)
        return;
    jfqkForm->target = memo;
    jfqkForm->prepare();
    ui::execDialog(jfqkForm);
}

QString TjfqkForm::composedText() const {
    // Appends the separator after each ticked caption, the last one included: 全身 and 瘦腿 give
    // "全身；瘦腿；", and no ticks give an empty string.
    const auto ticked = [this](int first, int count) {
        QString out;
        for (int k = first; k < first + count; ++k)
            if (CheckBox[size_t(k)]->isChecked())
                out += CheckBox[size_t(k)]->text() + kTick;
        return out;
    };
    return QStringList{
        QStringLiteral("个人不好的习惯：") + ticked(0, kBadHabitCount),
        QStringLiteral("治疗方案：") + ticked(kBadHabitCount, int(CheckBox.size()) - kBadHabitCount),
        QStringLiteral("减肥史综述：") + Memo1->toPlainText().trimmed(),
        QStringLiteral("保健品及其他口服品记录：") + Memo2->toPlainText().trimmed(),
        QStringLiteral("生活习惯及饮食习惯：") + Memo3->toPlainText().trimmed(),
    }.join(u'\n');
}

void TjfqkForm::save() {
    // The QPointer turns null when the memo is destroyed, so the text is then dropped and the
    // dialog still closes as accepted.
    if (target)
        target->setPlainText(composedText());
    accept();
}
