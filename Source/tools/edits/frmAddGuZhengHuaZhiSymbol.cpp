/*
 * Shows two radio buttons, each under a drawn example of its ornament, and carries the choice in
 * and out as a single byte. The constructor renders the pictures from the SVG texts and builds the
 * controls; SetHMIFromInfo then checks a button from the byte, and GetInfoFromHMI reads the
 * buttons back into it.
 */
#include "tools/edits/frmAddGuZhengHuaZhiSymbol.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>

namespace {

// The two ornaments as they stand in a score: a run of small notes rising to the main note,
// before its beat (the run ends at the bar's start) or on it (the run takes the beat).
const char *const GuZheng_SvgBanQianHua =
    "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80' viewBox='0 0 120 80'>"
    "<g font-family='sans-serif' fill='black'>"
    "<text x='8' y='52' font-size='12'>1 2 3 5 6</text>"
    "<path d='M8 58 Q34 66 62 58' fill='none' stroke='black' stroke-width='1.2'/>"
    "<line x1='74' y1='22' x2='74' y2='62' stroke='black' stroke-width='1.4'/>"
    "<text x='86' y='54' font-size='24' font-weight='bold'>1</text>"
    "</g></svg>";

// Here the barline stands at x = 12, ahead of the run; in the other picture it stands at x = 74,
// between the run and the main note. The main note is at x = 86 in both.
const char *const GuZheng_SvgZhengBanHua =
    "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80' viewBox='0 0 120 80'>"
    "<g font-family='sans-serif' fill='black'>"
    "<line x1='12' y1='22' x2='12' y2='62' stroke='black' stroke-width='1.4'/>"
    "<text x='22' y='52' font-size='12'>1 2 3 5 6</text>"
    "<path d='M22 58 Q48 66 76 58' fill='none' stroke='black' stroke-width='1.2'/>"
    "<text x='86' y='54' font-size='24' font-weight='bold'>1</text>"
    "</g></svg>";

QPixmap GuZheng_Picture(const char *ASvg)
{
    QSvgRenderer renderer{QByteArray(ASvg)};
    // The size equals the SVG's view box and the labels' size, so the drawing is shown unscaled. A
    // change to one needs the others changed too.
    QPixmap pixmap(120, 80);
    // A new pixmap has undefined content and the SVG paints no background, so the white must be
    // laid down first.
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    renderer.render(&p);
    return pixmap;
}

} // namespace

TVyx5FormAddGuZhengHuaZhiSymbol::TVyx5FormAddGuZhengHuaZhiSymbol(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx5FormAddGuZhengHuaZhiSymbol"));
    setWindowTitle(QStringLiteral("添加古筝花指符号"));
    setFixedSize(300, 200);

    auto *gbType = new QGroupBox(QStringLiteral("类型"), this);
    gbType->setGeometry(8, 4, 284, 150);
    imgZhengBanHua = new QLabel(gbType);
    imgZhengBanHua->setObjectName(QStringLiteral("imgZhengBanHua"));
    imgZhengBanHua->setGeometry(12, 22, 120, 80);
    imgZhengBanHua->setPixmap(GuZheng_Picture(GuZheng_SvgZhengBanHua));
    imgBanQianHua = new QLabel(gbType);
    imgBanQianHua->setObjectName(QStringLiteral("imgBanQianHua"));
    imgBanQianHua->setGeometry(152, 22, 120, 80);
    imgBanQianHua->setPixmap(GuZheng_Picture(GuZheng_SvgBanQianHua));
    rdbtnZhengBanHua = new QRadioButton(QStringLiteral("正板花"), gbType);
    rdbtnZhengBanHua->setObjectName(QStringLiteral("rdbtnZhengBanHua"));
    rdbtnZhengBanHua->setGeometry(40, 112, 90, 24);
    rdbtnBanQianHua = new QRadioButton(QStringLiteral("板前花"), gbType);
    rdbtnBanQianHua->setObjectName(QStringLiteral("rdbtnBanQianHua"));
    rdbtnBanQianHua->setGeometry(180, 112, 90, 24);
    // Checking one unchecks the other.
    auto *group = new QButtonGroup(this);
    group->addButton(rdbtnZhengBanHua);
    group->addButton(rdbtnBanQianHua);

    btnRemove->hide();
    // 292 is the right edge of the group (8 + 284), and 164 lies ten pixels below its bottom edge
    // (4 + 150).
    PlaceButtons(292, 164);
}

// A value other than ZhengBanHua checks the before-beat button, so an unknown 5 would be read back
// as 0.
void TVyx5FormAddGuZhengHuaZhiSymbol::SetHMIFromInfo(const uint8_t &AInfo)
{
    (AInfo == ZhengBanHua ? rdbtnZhengBanHua : rdbtnBanQianHua)->setChecked(true);
}

void TVyx5FormAddGuZhengHuaZhiSymbol::GetInfoFromHMI(uint8_t &AInfo) const
{
    // With neither button checked the result is ZhengBanHua, the same value InitInfo sets.
    AInfo = rdbtnBanQianHua->isChecked() ? BanQianHua : ZhengBanHua;
}
