/*
 * Builds a window of fixed size from constant texts and a picture, and opens the web or mail
 * address behind a label when it is clicked. A link label carries its address as a dynamic
 * property and has the window as its event filter. eventFilter() reads the address back through
 * linkOf(), so it needs no case for the single labels.
 */
#include "app/bqxx.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/ui/accessnames.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/widgets.h"

TbqxxForm* bqxxForm = nullptr;

namespace {

// Product texts of the installation.
const QString kPublisher = QStringLiteral("溪檀软件工作室");
const QString kAddress = QStringLiteral("地址：请见随软件提供的联系方式");
const QString kTelephone = QStringLiteral("电话：请见随软件提供的联系方式");
const QString kWebAddress = QStringLiteral("http://www.example.com");
const QString kServiceMail = QStringLiteral("service@example.com");
const QString kSalesMail = QStringLiteral("sales@example.com");
const QString kTerms = QStringLiteral(
    "软件使用协议\n\n"
    "1. 本软件的著作权归发行者所有。购买者获得在一家门店内使用本软件的权利，"
    "不得出租、转让或以其他方式提供给第三方使用。\n\n"
    "2. 不得对本软件进行反向工程、反编译或修改，不得删除或修改本软件中的版权信息。\n\n"
    "3. 使用者应定期备份数据库文件。因硬件故障、误操作、病毒或其他非本软件原因造成的数据丢失，"
    "发行者不承担责任。\n\n"
    "4. 发行者为正式用户提供技术支持与升级服务，具体内容以购买时的约定为准。\n\n"
    "5. 安装或使用本软件，即表示您同意本协议的全部条款。");

// linkLabel() writes the property and linkOf() reads it, so both must use this one name.
const char* const kLinkProperty = "link";

// QLabel has no clicked signal, so the filter object has to catch the mouse release; the
// constructor passes the window itself.
QLabel* linkLabel(QWidget* parent, const QString& text, const QUrl& link, QObject* filter) {
    auto* label = new QLabel(text, parent);
    label->setProperty(kLinkProperty, link);
    label->setCursor(Qt::PointingHandCursor);
    // The transparent border reserves the pixel that the dotted focus border takes, so the text
    // does not shift when the label gets the focus.
    label->setStyleSheet(QStringLiteral("QLabel { color: blue; text-decoration: underline; border: 1px solid transparent; }"
                                        " QLabel:focus { border: 1px dotted blue; }"));
    label->installEventFilter(filter);
    ui::clickableByKeys(label);
    return label;
}

} // namespace

TbqxxForm::TbqxxForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("bqxxForm"));
    setWindowTitle(QStringLiteral("版权信息"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(250, 114);
    // Stretches the picture to 250 by 114 whatever its own proportions are.
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/assets/splash.jpg")));

    Label1 = new QLabel(kPublisher, this);
    Label2 = new QLabel(kAddress, this);
    Label3 = new QLabel(kTelephone, this);
    Label4 = linkLabel(this, kWebAddress, QUrl(kWebAddress), this);
    Label5 = linkLabel(this, kServiceMail, QUrl(QStringLiteral("mailto:") + kServiceMail), this);
    Label6 = linkLabel(this, kSalesMail, QUrl(QStringLiteral("mailto:") + kSalesMail), this);
    QLabel* labels[] = {Label1, Label2, Label3, Label4, Label5, Label6};
    auto* lines = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        // Names count from 1: index 0 becomes Label1, index 5 Label6.
        labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        lines->addWidget(labels[i]);
    }
    lines->addStretch();

    Memo1 = new QPlainTextEdit(kTerms, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Reads the title back, so setWindowTitle() has to come before this.
    ui::setCaption(Memo1, windowTitle());
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedSize(520, 200);

    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(lines);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Memo1);
    // Comes last, because it measures the finished layout.
    fixSizeAndCentre(this);
}

// A label without the property yields an invalid QVariant, which converts to an empty QUrl.
QUrl TbqxxForm::linkOf(const QLabel* label) { return label->property(kLinkProperty).toUrl(); }

bool TbqxxForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The null test must stay in front, since linkOf() dereferences the label. Releases of
        // other buttons go on to the base class.
        if (label && mouse->button() == Qt::LeftButton && !linkOf(label).isEmpty()) {
            QDesktopServices::openUrl(linkOf(label));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
