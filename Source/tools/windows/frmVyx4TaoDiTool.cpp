/*
 * Offers a modeless tool window that changes no document itself: each button and each colour
 * choice is turned into a message posted to the host. A button sends its action number together
 * with the current radio choices packed into one value; a colour choice goes out as a message of
 * its own. One shared pointer holds the window and clears itself when it is destroyed, so the
 * create function either returns the existing window or builds a new one.
 */
#include "tools/windows/frmVyx4TaoDiTool.h"

#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "gui/KvDialogHost.h"
#include "platform/shell/Messages.h"

#include <QGroupBox>
#include <QHideEvent>
#include <QPushButton>
#include <QPointer>
#include <QToolButton>

namespace {

// The guarded pointer is what lets TaoDiTool_Create notice that the window has been destroyed and
// build another.
QPointer<TVyx4FormTaoDiTool> &TaoDiTool_Instance()
{
    static QPointer<TVyx4FormTaoDiTool> instance;
    return instance;
}

} // namespace

QString TaoDiTool_HelpText()
{
    return QStringList{
        QStringLiteral("陶笛谱制谱过程："),
        QString(),
        QStringLiteral("(1) 录入标题以及旋律。"),
        QStringLiteral("(2) 点击菜单“工具-->陶笛谱”，调出陶笛窗口."),
        QStringLiteral("(3) 标准模式，选中要添加陶笛指法的音符. 如果想对整个文档进行操作，就无需选区."),
        QStringLiteral("(4) 选择孔数(12孔/6孔)以及指法(自动识别/全按做1/全按做5/全按做4)."),
        QStringLiteral("(5) 点击“添加指法”按钮，就自动给每个音符添加了相应的陶笛指法."),
        QStringLiteral("(6) 如果想删除陶笛指法，就选中音符，点击“删除指法”按钮."),
        QStringLiteral("(7) 还可以修改陶笛指法(放大/缩小/上移/下移/修改颜色，均有相应的按钮)."),
        QString(),
        QStringLiteral("注意："),
        QStringLiteral("(1) 上述所有操作，均是在标准模式下进行。并且，如果没有选区，操作范围就是整个文档."),
        QStringLiteral("(2) 指法当中的“自动识别”，指的是依据标题当中的调号(以及转调标记)来自动识别所需的指法. "
                       "如果没有标题，就是C调."),
    }
        .join(QLatin1Char('\n'));
}

TVyx4FormTaoDiTool::TVyx4FormTaoDiTool(QWidget *AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormTaoDiTool"));
    TVyx4HMICommon::GeneralSetupForCreatingModalForm(this);
    // A tool window on top of the main window, never modal.
    setModal(false);
    // Replaces the whole set of flags, so it has to follow the general setup for these to be the
    // ones that stand.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("陶笛谱工具"));
    setFixedSize(270, 330);

    auto *gbAdd = new QGroupBox(QStringLiteral("添加"), this);
    gbAdd->setGeometry(6, 4, 258, 164);
    rdgStyle = new KvRadioGroup(QStringLiteral("rdgStyle"), QStringLiteral("孔数"), gbAdd);
    rdgStyle->SetItems({QStringLiteral("12孔"), QStringLiteral("6孔")}, 2);
    rdgStyle->setGeometry(8, 18, 242, 44);
    // Preselecting the first entry in both groups means that an action always has a choice to
    // send, even if the user touches neither.
    rdgStyle->SetItemIndex(0);
    rdgFinger = new KvRadioGroup(QStringLiteral("rdgFinger"), QStringLiteral("指法"), gbAdd);
    rdgFinger->SetItems({QStringLiteral("自动识别"), QStringLiteral("全按做1 (C)"), QStringLiteral("全按做5 (F)"),
                         QStringLiteral("全按做4 (G)")},
                        2);
    rdgFinger->setGeometry(8, 64, 242, 62);
    rdgFinger->SetItemIndex(0);

    // AAction is the number the host receives, from 0 for adding to 7 for mirroring. The numbers
    // are part of the message, so changing one here changes what the receiver is told. The inner
    // AParent hides the constructor's and is the group box that holds the button.
    const auto makeButton = [this](QWidget *AParent, const char *AName, const QString &ACaption, int ALeft, int ATop,
                                   int AWidth, int AAction) {
        auto *b = new QPushButton(ACaption, AParent);
        b->setObjectName(QString::fromLatin1(AName));
        b->setAutoDefault(false);
        b->setGeometry(ALeft, ATop, AWidth, 25);
        connect(b, &QPushButton::clicked, this, [this, AAction] { ActionClick(AAction); });
        return b;
    };
    btnAdd = makeButton(gbAdd, "btnAdd", QStringLiteral("添加指法"), 8, 132, 242, 0);

    auto *gbChange = new QGroupBox(QStringLiteral("修改"), this);
    gbChange->setGeometry(6, 172, 258, 120);
    btnDelete = makeButton(gbChange, "btnDelete", QStringLiteral("删除指法"), 8, 20, 118, 1);
    btnEnlarge = makeButton(gbChange, "btnEnlarge", QStringLiteral("放大"), 132, 20, 56, 2);
    btnNarrow = makeButton(gbChange, "btnNarrow", QStringLiteral("缩小"), 194, 20, 56, 3);
    btnMoveUp = makeButton(gbChange, "btnMoveUp", QStringLiteral("上移"), 8, 50, 56, 4);
    btnMoveDown = makeButton(gbChange, "btnMoveDown", QStringLiteral("下移"), 70, 50, 56, 5);
    btnRotate180 = makeButton(gbChange, "btnRotate180", QStringLiteral("翻转"), 132, 50, 56, 6);
    btnMirror = makeButton(gbChange, "btnMirror", QStringLiteral("镜像"), 194, 50, 56, 7);
    auto *gbColor = new QGroupBox(QStringLiteral("颜色"), gbChange);
    gbColor->setGeometry(8, 76, 242, 40);
    ColorBox = new KvColorBox(QStringLiteral("ColorBox"), gbColor);
    ColorBox->setGeometry(8, 14, 226, 22);

    sbtnHelp = new QToolButton(this);
    sbtnHelp->setObjectName(QStringLiteral("sbtnHelp"));
    sbtnHelp->setText(QStringLiteral("帮 助"));
    sbtnHelp->setGeometry(6, 298, 258, 26);
    connect(sbtnHelp, &QToolButton::clicked, this,
            [this] { TQvMyUtilsWindows::MyMessageBox_OK(TaoDiTool_HelpText(), windowTitle()); });
    // Connected last, so index changes made while the box is being set up post nothing.
    connect(ColorBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ColorBoxChange(); });
}

// Packs both choices into one number, the style in the low byte and the fingering above it. The
// second style with the third fingering gives 1 + 256 * 2 = 513; the receiver gets them back as
// 513 % 256 = 1 and 513 / 256 = 2. A group without a selection reports a negative index, which
// counts as 0 so that it cannot disturb the other part.
intptr_t TVyx4FormTaoDiTool::ActionLParam() const
{
    return intptr_t(std::max(0, rdgStyle->ItemIndex())) + 256 * intptr_t(std::max(0, rdgFinger->ItemIndex()));
}

// The radio choices go along with every action, not just with adding.
void TVyx4FormTaoDiTool::ActionClick(int AAction)
{
    KvPostToHost(new plat::shell::UserMessageEvent(plat::shell::msg::MyWM_TaoDiToolButtonClick, AAction, ActionLParam()));
}

void TVyx4FormTaoDiTool::ColorBoxChange()
{
    const int index = ColorBox->currentIndex();
    // Only entries after AutoIndex carry a colour of their own; that entry, or no selection, is
    // sent as 0.
    const TGPColor color = index > KvColorBox::AutoIndex ? ColorBox->ItemColor(index) : 0;
    KvPostToHost(new plat::shell::UserMessageEvent(plat::shell::msg::MyWM_TaoDiColorButtonClick, 0, intptr_t(color)));
}

void TVyx4FormTaoDiTool::hideEvent(QHideEvent *AEvent)
{
    QDialog::hideEvent(AEvent);
    // A minimised desktop hides it too; only a hide of the window itself is reported.
    if (!AEvent->spontaneous())
        KvPostToHost(new plat::shell::UserMessageEvent(plat::shell::msg::MyWM_TaoDiToolFormHide, 0, 0));
}

TVyx4FormTaoDiTool *TaoDiToolForm() { return TaoDiTool_Instance(); }

// Returns the window without showing it. When one exists already, AParent is ignored and the
// window keeps the parent it was built with.
TVyx4FormTaoDiTool *TaoDiTool_Create(QWidget *AParent)
{
    if (!TaoDiTool_Instance())
        TaoDiTool_Instance() = new TVyx4FormTaoDiTool(AParent);
    return TaoDiTool_Instance();
}
