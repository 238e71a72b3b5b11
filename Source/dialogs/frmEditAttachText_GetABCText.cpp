/*
 * Offers ready-made attach-text codes on tabbed pages and returns the chosen or hand-edited code
 * as text. A table of caption and code pairs is built once, and the constructor turns its pages
 * into tabs with radio buttons. Tab number, page table and Groups share one index, so a selected
 * button leads straight to its code, which goes into ledFinalText and from there into the preview.
 * The lines-and-curves page stands apart: it edits its own list of points, draws them in its own
 * picture and leaves the code text empty. SetHMIFromInfo has to run after construction, as it
 * fills the code line for the first time.
 */
#include "dialogs/frmEditAttachText_GetABCText.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/Vyx4.HMI.Common.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

using TAttachTextCodeItems = std::vector<std::pair<QString, QString>>;

// For plain phrases, where the text on the radio button is itself the code.
TAttachTextCodeItems AttachTextCodes_Same(std::initializer_list<const char *> ACaptions)
{
    TAttachTextCodeItems items;
    for (const char *c : ACaptions)
        items.emplace_back(QString::fromUtf8(c), QString::fromUtf8(c));
    return items;
}

// For entries whose readable caption differs from the code, for example caption "3/4" with code
// "{3/4}".
TAttachTextCodeItems AttachTextCodes_Pairs(std::initializer_list<std::pair<const char *, const char *>> APairs)
{
    TAttachTextCodeItems items;
    for (const auto &[caption, code] : APairs)
        items.emplace_back(QString::fromUtf8(caption), QString::fromUtf8(code));
    return items;
}

// The order of the add calls becomes the order of the tabs. LinesAndCurvesPageIndex must stay
// equal to the position of the lines-and-curves page, which is 9 counting from 0; a page inserted
// before it would put that page's controls on the wrong tab.
std::vector<TrecKvAttachTextCodePage> AttachTextCodes_Make()
{
    std::vector<TrecKvAttachTextCodePage> pages;
    // The page and group names become Qt object names and are read as Latin-1, so they must stay
    // ASCII-like, while captions and codes go through UTF-8. The items are taken by value and
    // moved into the page, so a list passed with std::move must not be used afterwards.
    auto add = [&pages](const char *ACaption, const char *APage, const char *AGroup, int AColumns,
                        TAttachTextCodeItems AItems) {
        pages.push_back({QString::fromUtf8(ACaption), QString::fromLatin1(APage), QString::fromLatin1(AGroup),
                         AColumns, std::move(AItems)});
    };
    add("常用短语", "tsOftenPhrase", "rdgOftenPhrase", 3,
        AttachTextCodes_Same({"渐强", "渐弱", "渐快", "渐慢", "稍快", "稍慢", "原速", "间奏略", "(男)", "(女)",
                              "(合)", "(独)", "男高", "男低", "女高", "女低", "领唱", "伴唱", "每分钟100拍"}));
    add("转调变速", "tsKeyAndTempo", "rdgKeyAndTempo", 3,
        AttachTextCodes_Pairs({{"转1=D", "转{1=D}"},
                               {"转1=bE (前3=后5)", "转{1=bE} (前{3}=后{5})"},
                               {"1=bB", "{1=bB}"},
                               {"3/4", "{3/4}"},
                               {"2/4 3/4", "{2/4,3/4}"},
                               {"1=D 2/4 3/4", "{1=D,2/4,3/4}"},
                               {"1=D 或 E", "{1=D} 或 {E}"},
                               {"1=D 或 E 3/4", "{1=D} 或 {E}  {3/4}"},
                               {"1=D 或 E 3/4 4/4", "{1=D} 或 {E}  {3/4,4/4}"},
                               {"每分钟60拍(4th)", "{J=60}"},
                               {"每分钟60拍(8th)", "{J_=60}"},
                               {"每分钟60拍(4thDot)", "{J.=60}"}}));
    add("倚音和弦", "tsGraceAndChord", "rdgGraceAndChord", 2,
        AttachTextCodes_Pairs({{"单个音符-中音b3,时值4分", "{b3}"},
                               {"单个音符-高音2,时值4分附点", "{2g.}"},
                               {"单个音符-低音#6,时值8分", "{#6d_}"},
                               {"单个音符-中音6,时值8分附点", "{6_.}"},
                               {"和弦-低音6中音1中音3", "{[6d13]}"},
                               {"和弦-低音6中音3 (压扁)", "{[6d3],SubStyleZip}"},
                               {"和弦-低音6中音3 (缩小)", "{[6d3],SubStyleSmallSize}"},
                               {"和弦-低音6中音3 (普通)", "{[6d3],SubStyleNormal}"},
                               {"前倚音-中音3,时值16分", "{qyy:3}"},
                               {"前倚音-低音7中音2,时值16分", "{qyy:7d2}"},
                               {"前倚音-中音3,时值8分", "{qyy:3,true}"},
                               {"前倚音-低音7中音2,时值8分", "{qyy:7d2,true}"},
                               {"后倚音-中音3,时值16分", "{hyy:3}"},
                               {"后倚音-低音7中音2,时值16分", "{hyy:7d2}"},
                               {"后倚音-中音3,时值8分", "{hyy:3,true}"},
                               {"后倚音-低音7中音2,时值8分", "{hyy:7d2,true}"}}));
    add("和弦名称", "tsChordName", "rdgChordName", 3,
        AttachTextCodes_Pairs({{"带圈数字2", "{cnn:[o2]}"},
                               {"带圈数字3m", "{cnn:[o3]m}"},
                               {"带圈数字5 (上标7)", "{cnn:[o5][7]}"},
                               {"带圈数字5 (下标7)", "{cnn:[o5][,7]}"},
                               {"#Am7 ", "{cnn:#Am7}"},
                               {"#Am7 (带框)", "{cnn:[frame0]#Am7}"},
                               {"bBm (带框)", "{cnn:[frame1]bBm}"},
                               {"Bb7 (带框)", "{cnn:[frame2]Bb7}"},
                               {"bB7 (标准效果,上标)", "{cnn:bB[7]}"},
                               {"B#7 (标准效果,下标)", "{cnn:B#[,7]}"},
                               {"Cm7--5(标准效果)", "{cnn:C[-5,m7]}"},
                               {"V7", "{cnn:V7}"},
                               {"IV7(上标)", "{cnn:[R4][7]}"},
                               {"III7(下标)", "{cnn:[R3][,7]}"},
                               {"IV46(上下标)", "{cnn:[R4][6,4]}"}}));

    TAttachTextCodeItems lines;
    // The position of a caption is the number written into its glh code, so reordering this list
    // changes what a caption inserts. The loop bound 18 must match its length.
    const char *lineCaptions[] = {"直线",           "虚线",           "点线",           "波浪线",
                                  "直线-带箭头",    "虚线-带箭头",    "波浪线-带箭头",  "直线-带单侧箭头",
                                  "波浪线-带tr",    "波浪线-带圆圈",  "虚线房子-完整",  "虚线房子-左半边",
                                  "虚线房子-右半边", "实线房子-完整", "实线房子-左半边", "实线房子-右半边",
                                  "无定次反复(眼镜)", "大括号"};
    // Entry 3 gives "{glh:3,20.0}", while entries 13 and 14 get two further values after the
    // length.
    for (int i = 0; i < 18; ++i) {
        // The solid voltas also carry their text and its position.
        const QString code = i == 13   ? QStringLiteral("{glh:13,20.0,1.,1}")
                             : i == 14 ? QStringLiteral("{glh:14,20.0,2.,2}")
                                       : QStringLiteral("{glh:%1,20.0}").arg(i);
        lines.emplace_back(QString::fromUtf8(lineCaptions[i]), code);
    }
    add("通用线条", "tsGeneralLine", "rdgGeneralLine", 3, std::move(lines));

    TAttachTextCodeItems framed;
    const char *frameShapes[] = {"矩形", "矩形-微圆角", "矩形-小圆角", "矩形-大圆角", "椭圆", "圆"};
    const char *frameKinds[] = {"", "-虚线", "-反白"};
    // Six shapes times three kinds: i % 6 picks the shape and i / 6 the kind. For i = 8 that is
    // shape 2 and kind 1, "矩形-小圆角-虚线", with code "{bny:045文字,8}". The circle, at i = 5, 11 and 17,
    // gets the single letter A as its sample text.
    for (int i = 0; i < 18; ++i) {
        const QString caption = QString::fromUtf8(frameShapes[i % 6]) + QString::fromUtf8(frameKinds[i / 6]);
        const QString code = i % 6 == 5 ? QStringLiteral("{bny:A,%1}").arg(i)
                                        : QStringLiteral("{bny:045文字,%1}").arg(i);
        framed.emplace_back(caption, code);
    }
    add("带框文字", "tsTextWithFrame", "rdgTextWithFrame", 3, std::move(framed));

    TAttachTextCodeItems circled;
    const char *circleShapes[] = {"椭圆，", "圆形，", "括号，"};
    const char *circlePitchCaptions[] = {"中音5", "高音5", "低音5", "倍高音#5"};
    const char *circlePitches[] = {"5", "5g", "5d", "#5gg"};
    // Three shapes times four pitches, with the pitch changing fastest. For i = 7 the shape is 7 /
    // 4 = 1 and the pitch 7 % 4 = 3, so "圆形，倍高音#5" gets "{nwc:#5gg,1}". The pitch captions and
    // codes must stay in the same order.
    for (int i = 0; i < 12; ++i)
        circled.emplace_back(QString::fromUtf8(circleShapes[i / 4]) + QString::fromUtf8(circlePitchCaptions[i % 4]),
                             QStringLiteral("{nwc:%1,%2}").arg(QString::fromLatin1(circlePitches[i % 4])).arg(i / 4));
    add("圆圈音符", "tsNoteWithCircle", "rdgNoteWithCircle", 3, std::move(circled));

    TAttachTextCodeItems figures = AttachTextCodes_Pairs({{"矩形-实线", "{rct:12.5,4.5,false}"},
                                                          {"矩形-虚线", "{rct:12.5,4.5,true}"},
                                                          {"矩形-填充", "{rct:12.5,4.5,false,true}"},
                                                          {"椭圆-实线", "{els:8.5,4.5,false}"},
                                                          {"椭圆-虚线", "{els:8.5,4.5,true}"},
                                                          {"椭圆-填充", "{els:8.5,4.5,false,true}"}});
    const char *rounded[] = {"微圆角矩形", "小圆角矩形", "大圆角矩形"};
    const char *roundedKinds[] = {"-实线", "-虚线", "-填充"};
    // The number follows the same scheme as the framed-text page, six per kind with the rounded
    // shapes at 1 to 3. For r = 2 and k = 1 it is 1 + 2 + 6 = 9, the large rounded rectangle with
    // a dashed frame. The inner braces hold a size in place of a text and keep its comma from
    // separating values.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            figures.emplace_back(QString::fromUtf8(rounded[r]) + QString::fromUtf8(roundedKinds[k]),
                                 QStringLiteral("{bny:{14.5,4.8},%1}").arg(1 + r + 6 * k));
    add("图形", "tsFigure", "rdgFigure", 3, std::move(figures));

    TAttachTextCodeItems arcs;
    const char *arcCaptions[] = {"圆顶尖头",     "圆顶尖头-箭头",     "圆顶尖头-圆点", "圆顶尖头-箭头-圆点",
                                 "圆顶尖头-横线", "平顶尖头",         "平顶尖头-箭头", "平顶尖头-圆点",
                                 "平顶尖头-箭头-圆点", "平顶尖头-横线"};
    // The caption position is again the code number: i = 6 gives "平顶尖头-箭头" with "{arc:12.5,6}".
    for (int i = 0; i < 10; ++i)
        arcs.emplace_back(QString::fromUtf8(arcCaptions[i]), QStringLiteral("{arc:12.5,%1}").arg(i));
    add("弧线", "tsArcs", "rdgArcs", 2, std::move(arcs));

    // The empty group name tells the constructor to make a bare tab without radio buttons; its
    // controls are added separately.
    add("折线曲线", "tsLinesAndCurves", "", 1, {});
    // The doubled backslashes put a literal backslash and the letter n into the code, not a line
    // break, so the whole code fits in the single-line edit.
    add("其他", "tsOthers", "rdgOthers", 2,
        AttachTextCodes_Pairs({{"多行文字-左对齐", "第一行\\n还有第二行"},
                               {"多行文字-右对齐", "{第一行\\n还有第二行}"},
                               {"分散对齐文字-单行", "{sct:32.5,分散对齐的文字}"},
                               {"分散对齐文字-多行", "{sct:32.5,分散对齐第一行;哈哈还有分散对齐第二行文字}"},
                               {"横线", "{slh:12.5}"},
                               {"竖线", "{slv:6.5}"},
                               {"横波浪线", "{wlh:12.5}"},
                               {"竖波浪线", "{wlv:12.5}"},
                               {"长休止", "{ims:0,20,4}"},
                               {"间隔", "Text1{gap:3.2}Text2"},
                               {"Unicode", "\\x0034\\x0043"}}));
    return pages;
}

// The cubic pieces of a cardinal spline (tension 0.5) through the points, open or closed.
QPainterPath AttachTextCodes_CardinalPath(const std::vector<QPointF> &APts, bool bClosed)
{
    // No points give an empty path, and one point gives a lone move without any segment.
    QPainterPath path;
    const int n = int(APts.size());
    if (n == 0)
        return path;
    path.moveTo(APts[0]);
    if (n == 1)
        return path;
    // A third of the tension, 1/6, scales the distance between a point's two neighbours to get its
    // control point. With open points (0,0), (6,0), (12,6), the first segment has c1 = (0,0) +
    // (6,0)/6 = (1,0) and c2 = (6,0) - (12,6)/6 = (4,-1).
    constexpr double Tension = 0.5;
    // Each segment also looks one point back and one ahead, which runs past the ends of the list.
    // A closed shape wraps around: with n = 5, index -1 becomes 4 and 6 becomes 1; n is added
    // because % gives a negative result for negative i. An open one repeats its end point.
    auto at = [&APts, n, bClosed](int i) {
        if (bClosed)
            return APts[size_t(((i % n) + n) % n)];
        return APts[size_t(std::clamp(i, 0, n - 1))];
    };
    // A closed shape has one segment more, from the last point back to the first.
    const int segments = bClosed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF p1 = at(i), p2 = at(i + 1);
        const QPointF c1 = p1 + (p2 - at(i - 1)) * (Tension / 3.0);
        const QPointF c2 = p2 - (at(i + 2) - p1) * (Tension / 3.0);
        path.cubicTo(c1, c2, p2);
    }
    if (bClosed)
        path.closeSubpath();
    return path;
}

} // namespace

// The table is made on the first call and kept until the program ends, so callers may hold the
// reference and its items.
const std::vector<TrecKvAttachTextCodePage> &AttachTextCodePages()
{
    static const std::vector<TrecKvAttachTextCodePage> pages = AttachTextCodes_Make();
    return pages;
}

// Turns the code text into the symbol record that UpdatePreview draws.
TrecVyx4SymbolAttachText TrecVyx4FormInfo_GetABCTextOfAttachText::ToRecVyx4SymbolAttachText() const
{
    TrecVyx4SymbolAttachText rec;
    rec.InitializeToNormalText(ABCText, fuAttachText1, 0);
    return rec;
}

// Builds the controls first and connects the tab and text signals last, because their handlers use
// ledFinalText and imgPreview, which do not exist while the pages are being made.
TFormVyx4GetABCTextOfAttachText::TFormVyx4GetABCTextOfAttachText(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TFormVyx4GetABCTextOfAttachText"));
    setWindowTitle(QStringLiteral("设置特殊文字"));
    setFixedSize(640, 470);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setGeometry(8, 6, 624, 250);
    for (const TrecKvAttachTextCodePage &page : AttachTextCodePages()) {
        auto *sheet = new QWidget;
        sheet->setObjectName(page.PageName);
        PageControl->addTab(sheet, page.Caption);
        if (page.GroupName.isEmpty()) {
            // The null entry keeps Groups in step with the tab numbers; without it the pages after
            // this one would look up the wrong group.
            Groups.push_back(nullptr);
            continue;
        }
        auto *group = new KvRadioGroup(page.GroupName, QString(), sheet);
        QStringList captions;
        for (const auto &item : page.Items)
            captions << item.first;
        group->SetItems(captions, page.Columns);
        group->setGeometry(4, 2, 612, 214);
        // Selecting the first item before connecting keeps the handler from running while
        // ledFinalText is still null.
        TQvMyUtilsVCL::RadioGroup_SetItemIndex(group->Buttons(), 0);
        connect(group, &KvRadioGroup::ItemIndexChanged, this, [this] { OnRadioGroupAndTabSheetClick(); });
        Groups.push_back(group);
    }

    // The lines-and-curves page: a test of smooth curves through editable points.
    QWidget *linesPage = PageControl->widget(LinesAndCurvesPageIndex);
    imgPreviewLinesAndCurves = new KvPictureBox(QStringLiteral("imgPreviewLinesAndCurves"), 300, 200, linesPage);
    imgPreviewLinesAndCurves->move(6, 6);
    auto *notice = new QLabel(QStringLiteral("此功能暂未实现"), linesPage);
    notice->setGeometry(316, 6, 200, 20);
    // The initial state is set before the connection, since the redraw reads all four check boxes
    // and the later ones are not yet created.
    auto check = [this, linesPage](const char *AName, const QString &ACaption, int ATop, bool bChecked) {
        auto *box = new QCheckBox(ACaption, linesPage);
        box->setObjectName(QString::fromLatin1(AName));
        box->setGeometry(316, ATop, 90, 22);
        box->setChecked(bChecked);
        connect(box, &QCheckBox::toggled, this, [this] { UpdateLinesAndCurvesPreview(); });
        return box;
    };
    cbLinesAndCurves_Curve = check("cbLinesAndCurves_Curve", QStringLiteral("曲线"), 30, true);
    cbLinesAndCurves_WithArrow = check("cbLinesAndCurves_WithArrow", QStringLiteral("箭头"), 54, false);
    cbLinesAndCurves_Closed = check("cbLinesAndCurves_Closed", QStringLiteral("封闭"), 78, false);
    cbLinesAndCurves_Fill = check("cbLinesAndCurves_Fill", QStringLiteral("填充"), 102, false);
    // The click action runs first and the redraw follows, so the point methods change data without
    // drawing. A new button gets its redraw the same way.
    auto button = [this, linesPage](const char *AName, const QString &ACaption, int ALeft, int ATop,
                                    std::function<void()> AClick) {
        auto *b = new QPushButton(ACaption, linesPage);
        b->setObjectName(QString::fromLatin1(AName));
        b->setAutoDefault(false);
        b->setGeometry(ALeft, ATop, 96, 24);
        connect(b, &QPushButton::clicked, this, [this, AClick] {
            AClick();
            UpdateLinesAndCurvesPreview();
        });
    };
    button("sbtnGoToPrevPt", QStringLiteral("前一个节点"), 414, 30, [this] { sbtnGoToPrevPtClick(); });
    button("sbtnGoToNextPt", QStringLiteral("后一个节点"), 514, 30, [this] { sbtnGoToNextPtClick(); });
    button("sbtnLinesAndCurves_MoveToLeft", QStringLiteral("节点左移"), 414, 58, [this] { MoveCurrentPoint(-1, 0); });
    button("sbtnLinesAndCurves_MoveToRight", QStringLiteral("节点右移"), 514, 58, [this] { MoveCurrentPoint(1, 0); });
    button("sbtnLinesAndCurves_MoveToUp", QStringLiteral("节点上移"), 414, 86, [this] { MoveCurrentPoint(0, -1); });
    button("sbtnLinesAndCurves_MoveToDown", QStringLiteral("节点下移"), 514, 86, [this] { MoveCurrentPoint(0, 1); });
    button("SpeedButton7", QStringLiteral("增加节点"), 414, 114, [this] { AddPointClick(); });
    button("SpeedButton8", QStringLiteral("删除节点"), 514, 114, [this] { DeletePointClick(); });
    // The empty action leaves just the redraw that the helper adds.
    button("btnTestLinesAndCurves", QStringLiteral("预览测试"), 414, 150, [] {});

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(8, 262, 500, 160);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 480, 96, gbPreview);
    imgPreview->move(10, 20);
    auto *lblFinal = new QLabel(QStringLiteral("ABC代码："), gbPreview);
    lblFinal->setGeometry(10, 124, 70, 22);
    ledFinalText = new QLineEdit(gbPreview);
    ledFinalText->setObjectName(QStringLiteral("ledFinalText"));
    ledFinalText->setGeometry(80, 124, 320, 22);
    btnPreview = new QPushButton(QStringLiteral("预        览"), gbPreview);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(408, 122, 82, 25);

    gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    gbRemark->setObjectName(QStringLiteral("gbRemark"));
    gbRemark->setGeometry(516, 262, 116, 160);
    auto *remark = new QLabel(QStringLiteral("添加了特殊文\n字之后，可以\n在扩展模式下\n双击修改，或\n者移动位置调\n整大小等。"),
                              gbRemark);
    remark->setGeometry(8, 20, 104, 130);
    remark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnRemove->hide();
    PlaceButtons(632, 434);

    // Coordinates are relative to the centre of the picture, in the units to which the preview
    // scales, with Y growing downwards. The points and the current index must be set before the
    // first redraw.
    FLinesAndCurves_Pts = {{-20, 5}, {-10, -10}, {0, 10}, {10, -15}, {20, 20}};
    FLinesAndCurves_CurrPtIndex = 1;
    UpdateLinesAndCurvesPreview();

    // Adding the first tab already changes the current index, so connecting earlier would call the
    // handler during construction.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { OnRadioGroupAndTabSheetClick(); });
    connect(ledFinalText, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
}

// Takes just the start page and the external-usage flag from AInfo; the code line starts with the
// code of that page's selected item, not with AInfo.ABCText.
void TFormVyx4GetABCTextOfAttachText::SetHMIFromInfo(const TrecVyx4FormInfo_GetABCTextOfAttachText &AInfo)
{
    setWindowTitle(QStringLiteral("设置特殊文字"));
    gbRemark->setVisible(AInfo.bForExternalUsage);
    // Setting the index signals a change only when the page really differs. Blocking it and
    // calling the handler below fills the code exactly once in both cases.
    const QSignalBlocker block(PageControl);
    // An index outside the tabs is moved to the nearest one, so -1 opens the first page and 99 the
    // last.
    PageControl->setCurrentIndex(std::clamp(AInfo.InitPageIndex, 0, PageControl->count() - 1));
    OnRadioGroupAndTabSheetClick();
}

// The reset comes first so that the text stored after it stays. Other values the caller had in
// AInfo are not carried over from the form.
void TFormVyx4GetABCTextOfAttachText::GetInfoFromHMI(TrecVyx4FormInfo_GetABCTextOfAttachText &AInfo)
{
    AInfo.SetToDefaultForInternalUsage();
    AInfo.ABCText = ledFinalText->text();
}

// Replaces the code line with the selected item's code, including any hand edits made there, so
// switching tabs discards them. A page without a group, or a group without a valid selection,
// leaves code empty and clears the line.
void TFormVyx4GetABCTextOfAttachText::OnRadioGroupAndTabSheetClick()
{
    const int page = PageControl->currentIndex();
    QString code;
    if (page >= 0 && size_t(page) < Groups.size() && Groups[size_t(page)]) {
        const int item = Groups[size_t(page)]->ItemIndex();
        const auto &items = AttachTextCodePages()[size_t(page)].Items;
        if (item >= 0 && size_t(item) < items.size())
            code = items[size_t(item)].second;
    }
    TQvMyUtilsVCL::ButtonedEdit_SetText(ledFinalText, code);
    UpdatePreview();
}

// Reads the text through GetInfoFromHMI, so the preview shows the same text the dialog hands back.
void TFormVyx4GetABCTextOfAttachText::UpdatePreview()
{
    TrecVyx4FormInfo_GetABCTextOfAttachText info;
    GetInfoFromHMI(info);
    const TrecVyx4SymbolAttachText rec = info.ToRecVyx4SymbolAttachText();
    const bool bEmpty = info.ABCText.isEmpty();
    // The function refers to local variables, so it must be called before UpdatePreview returns.
    // For an empty text it supplies no symbol.
    ShowSymbolPreview(imgPreview, [&rec, bEmpty]() -> std::unique_ptr<TVyx4Symbol> {
        if (bEmpty)
            return nullptr;
        return KvNewPreviewSymbol<TVyx4SymbolAttachText>(rec);
    });
}

void TFormVyx4GetABCTextOfAttachText::sbtnGoToPrevPtClick()
{
    const int n = int(FLinesAndCurves_Pts.size());
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs a lower
    // bound that does not exceed the upper. The step then stops at the first point instead of
    // wrapping.
    FLinesAndCurves_CurrPtIndex = std::clamp(FLinesAndCurves_CurrPtIndex, 0, std::max(0, n - 1));
    if (FLinesAndCurves_CurrPtIndex > 0)
        --FLinesAndCurves_CurrPtIndex;
}

void TFormVyx4GetABCTextOfAttachText::sbtnGoToNextPtClick()
{
    const int n = int(FLinesAndCurves_Pts.size());
    FLinesAndCurves_CurrPtIndex = std::clamp(FLinesAndCurves_CurrPtIndex, 0, std::max(0, n - 1));
    // With an empty list n - 1 is -1, so the index stays at 0; otherwise it stops at the last
    // point.
    if (FLinesAndCurves_CurrPtIndex < n - 1)
        ++FLinesAndCurves_CurrPtIndex;
}

// The buttons pass steps of one unit, and up is -1 because Y grows downwards. An index outside the
// list moves nothing.
void TFormVyx4GetABCTextOfAttachText::MoveCurrentPoint(float ADx, float ADy)
{
    const int i = FLinesAndCurves_CurrPtIndex;
    if (i < 0 || i >= int(FLinesAndCurves_Pts.size()))
        return;
    FLinesAndCurves_Pts[size_t(i)].X += ADx;
    FLinesAndCurves_Pts[size_t(i)].Y += ADy;
}

// Adds a point after the current one and makes it current. From the starting shape with index 1,
// the neighbours (-10,-10) and (0,10) give (-5,0) at index 2.
void TFormVyx4GetABCTextOfAttachText::AddPointClick()
{
    std::vector<TGPPointF> &pts = FLinesAndCurves_Pts;
    if (pts.empty())
        return;
    const int i = std::clamp(FLinesAndCurves_CurrPtIndex, 0, int(pts.size()) - 1);
    if (i < int(pts.size()) - 1) {
        // The neighbours are copied first, since the insertion may move the vector's storage.
        const TGPPointF a = pts[size_t(i)], b = pts[size_t(i) + 1];
        pts.insert(pts.begin() + i + 1, TGPPointF((a.X + b.X) / 2.0f, (a.Y + b.Y) / 2.0f));
    } else {
        // After the last point there is no next one to halve towards, so the new point lies 5
        // units to its right: (20,20) is followed by (25,20).
        pts.push_back(TGPPointF(pts.back().X + 5.0f, pts.back().Y));
    }
    FLinesAndCurves_CurrPtIndex = i + 1;
}

void TFormVyx4GetABCTextOfAttachText::DeletePointClick()
{
    std::vector<TGPPointF> &pts = FLinesAndCurves_Pts;
    // At least two points remain, the fewest for which the preview draws a path.
    if (pts.size() < 3)
        return;
    const int i = std::clamp(FLinesAndCurves_CurrPtIndex, 0, int(pts.size()) - 1);
    pts.erase(pts.begin() + i);
    FLinesAndCurves_CurrPtIndex = 0;
}

// Redraws the whole picture from the point list and the four check boxes: axes, then the path with
// its optional arrow, then the point markers on top.
void TFormVyx4GetABCTextOfAttachText::UpdateLinesAndCurvesPreview()
{
    QImage &image = imgPreviewLinesAndCurves->Image;
    image.fill(0xFFFFFFFF);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Pixels per unit, the inverse of the size of one pixel. At 0.25 per pixel the scale would be
    // 4, and a 300 pixel wide image would reach 37.5 units to either side of the centre.
    const double ppm = 1.0 / double(TVyx4HMICommon::Pixel2mm(1));
    p.translate(image.width() / 2.0, image.height() / 2.0);
    p.scale(ppm, ppm);
    // Width 0 is a cosmetic pen, one pixel wide whatever the scale; a width of 1 would grow with
    // it.
    QPen cross(QColor(128, 128, 128, 64), 0.0, Qt::DashLine);
    p.setPen(cross);
    const double halfW = image.width() / ppm / 2.0, halfH = image.height() / ppm / 2.0;
    p.drawLine(QPointF(-halfW, 0), QPointF(halfW, 0));
    p.drawLine(QPointF(0, -halfH), QPointF(0, halfH));

    std::vector<QPointF> pts;
    for (const TGPPointF &pt : FLinesAndCurves_Pts)
        pts.emplace_back(pt.X, pt.Y);
    const bool bCurve = cbLinesAndCurves_Curve->isChecked();
    const bool bClosed = cbLinesAndCurves_Closed->isChecked();
    const bool bFill = cbLinesAndCurves_Fill->isChecked();
    QPainterPath path;
    if (bCurve) {
        path = AttachTextCodes_CardinalPath(pts, bClosed);
    } else if (!pts.empty()) {
        path.moveTo(pts[0]);
        for (size_t i = 1; i < pts.size(); ++i)
            path.lineTo(pts[i]);
        if (bClosed)
            path.closeSubpath();
    }
    // An open shape cannot be filled: with "填充" it is not drawn.
    if (!(bFill && !bClosed) && pts.size() >= 2) {
        p.setPen(QPen(Qt::black, 0.25, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.setBrush(bFill ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        p.drawPath(path);
        // A closed shape has no end to carry an arrow.
        if (cbLinesAndCurves_WithArrow->isChecked() && !bClosed) {
            // The end cap: a triangle whose tip points along the path's last direction.
            const QPointF end = path.pointAtPercent(1.0);
            const double angle = path.angleAtPercent(1.0);
            p.save();
            p.translate(end);
            // Qt measures path angles counter-clockwise but rotates the painter clockwise, hence
            // the minus sign. The triangle is drawn pointing down, so another -90 turns it to the
            // right: a path ending rightwards has angle 0, and the tip (0,3) lands at (3,0).
            p.rotate(-angle - 90.0);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            // The origin is the path's end, so the tip reaches 3 units beyond the last point.
            const QPointF tri[] = {{-1.25, -3.0}, {0.0, 3.0}, {1.25, -3.0}};
            p.drawPolygon(tri, 3);
            p.restore();
        }
    }
    const QColor blue(0, 0, 255, 128);
    for (size_t i = 0; i < pts.size(); ++i) {
        const QRectF r(pts[i].x() - 1.0, pts[i].y() - 1.0, 2.0, 2.0);
        // The current point is a filled square and the others are outlines. The brush is cleared
        // for those, as it may still be black from a filled path.
        if (int(i) == FLinesAndCurves_CurrPtIndex) {
            p.fillRect(r, blue);
        } else {
            p.setPen(QPen(blue, 0.0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
    }
    // Painting on the image must end before the box is told that it changed.
    p.end();
    imgPreviewLinesAndCurves->Changed();
}
