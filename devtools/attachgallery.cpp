// Developer tool: renders the attachment kinds of the ".Attachments" section at host
// notes to a PNG for people to look at: attached texts (words, codes, boxes, lines,
// turned and scaled), extend characters, braces in their styles and directions, the 49
// often-used marks, attached arcs (whole, tuplet, end marks, parts) and hairpins. Each
// symbol's layout bounds are grey, its reference point a red cross.
//   attachgallery out.png [x y w h]   (a part of the page, in mm, to look closer)
#include "KvGallery.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "model/KvEngineState.h"
#include "notation/Vyx4.Symbol.AttachArc.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "notation/Vyx4.Symbol.AttachDynamic.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

IGPGraphics G;

void Show(TVyx4Symbol &S, float X, float Y)
{
    kvgallery::ShowSymbol(G, S, {X, Y});
}

void Note(const char *AToken, float X, float Y)
{
    TrecVyx4SymbolNote rec;
    if (!ABC_ParseNoteToSymbolRec(QString::fromUtf8(AToken), rec))
        return;
    auto note = SymbolNote_CreateFromRec(rec);
    Show(*note, X, Y);
}

// An attached text above a note.
float TextAt(const char *AText, float X, float Y, float ASx = 1.0f, TVyx4RotateType ARotate = rtNone)
{
    Note("5", X, Y);
    TrecVyx4SymbolAttachText rec;
    rec.SetToDefault();
    rec.SetABCText(QString::fromUtf8(AText));
    rec.Transform.Initialize(ASx, 1.0f, false, false, ARotate, 0.0f);
    auto s = SymbolAttachText_CreateFromRec(rec);
    Show(*s, X, Y - 7.0f);
    return s->Bounds().Width;
}

void ExtendAt(const QString &AData, float X, float Y, float AScale = 1.0f)
{
    Note("3", X, Y);
    TrecVyx4SymbolAttachExtend rec;
    rec.Initialize(AData, AScale, AScale, 0, false, false, rtNone);
    auto s = SymbolAttachExtend_CreateFromRec(rec);
    Show(*s, X, Y - 7.0f);
}

void BraceAt(TVyx4AttachBraceStyle AStyle, TVyx4AttachBraceDirection ADirection, float ALength, float AExtra, float X,
             float Y)
{
    TrecVyx4SymbolAttachBrace rec;
    rec.Initialize(ALength, AStyle, ADirection, AExtra);
    auto s = SymbolAttachBrace_CreateFromRec(rec);
    Show(*s, X, Y);
}

void ArcAt(TVyx4LineSymbolContinueStyle APart, TVyx4SymbolArcShape AShape, float ALength, int32_t ATuplet,
           TVyx4ArcArrowStyle AArrow, float X, float Y)
{
    TrecVyx4SymbolAttachArc rec;
    rec.Initialize(APart, AShape, ALength, ATuplet, false, AArrow, true);
    // A whole arc or a left part starts at its note; a right part ends at it.
    Note("1", X, Y);
    auto s = SymbolAttachArc_CreateFromRec(rec);
    Show(*s, X, Y - 5.0f);
    if (APart == lscsFull)
        Note("2", X + ALength, Y);
}

void HairpinAt(bool AbJianRuo, bool AbPartial, float X, float Y)
{
    TrecVyx4SymbolAttachDynamic rec;
    rec.Initialize(AbJianRuo, AbPartial, false, 14.0f);
    Note("6", X, Y);
    auto s = SymbolAttachDynamic_CreateFromRec(rec);
    Show(*s, X, Y + 4.0f);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("attachgallery.png");
    KvResetEngineState();
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();

    const float dpi = 300.0f;
    QImage image;
    G = kvgallery::NewPage(image, 200.0f, 200.0f, dpi);

    // Attached texts: a word, codes, boxes, lines, a scaled and a turned text.
    float x = 12.0f;
    const float y1 = 18.0f;
    for (const char *t : {"rit.", "{cnn:Am[,7]}", "{bny:12,1}", "{rct:6,3,false,false}", "{rct:6,3,true,false}",
                          "{els:6,3,false,true}", "{wlh:10}", "{glh:10,12,3,2}", "{arc:10,1}", "{ims:0,12,4}"}) {
        const float w = TextAt(t, x, y1);
        x += std::max(w, 6.0f) + 5.0f;
    }
    x = 12.0f;
    const float y2 = 38.0f;
    TextAt("Allegro", x, y2, 1.5f);
    TextAt("Turned", x + 30.0f, y2, 1.0f, rt90);
    TextAt("{1=G}", x + 45.0f, y2);
    TextAt("V:41", x + 60.0f, y2);

    // Extend characters: a line glyph, the square bracket, a two-item composition.
    x = 100.0f;
    ExtendAt(QStringLiteral("{\\xf00c}"), x, y2);
    ExtendAt(QStringLiteral("{\\xf0d4}"), x + 15.0f, y2);
    ExtendAt(QStringLiteral("{{\\x0071}, {0, 3, \\x0074, 0.8, 0.8}}"), x + 35.0f, y2);
    ExtendAt(QStringLiteral("{\\x00a8}"), x + 55.0f, y2, 2.0f);

    // Braces: the four styles pointing right, with and without an extra line, then the
    // square bracket in the four directions.
    x = 12.0f;
    const float y3 = 50.0f;
    for (TVyx4AttachBraceStyle s : {absZhiKuoHao, absHuaKuoHao, absHuaKuoHao2, absHuaKuoHao3}) {
        BraceAt(s, abdRight, 15.0f, 0.0f, x, y3);
        BraceAt(s, abdRight, 15.0f, 4.0f, x + 8.0f, y3);
        x += 20.0f;
    }
    BraceAt(absZhiKuoHao, abdUp, 15.0f, 0.0f, x, y3);
    BraceAt(absZhiKuoHao, abdDown, 15.0f, 0.0f, x, y3 + 6.0f);
    BraceAt(absZhiKuoHao, abdLeft, 15.0f, 0.0f, x + 22.0f, y3);
    BraceAt(absHuaKuoHao, abdUp, 15.0f, 0.0f, x + 30.0f, y3 + 10.0f);

    // The often-used marks, each above its note.
    const float y4 = 82.0f;
    for (int32_t i = 0; i < Vyx4AttachmentsGroupItemTypeCount_Often; ++i) {
        const float ox = 12.0f + 11.0f * float(i % 16);
        const float oy = y4 + 14.0f * float(i / 16);
        Note("5", ox, oy);
        TrecVyx4SymbolAttachOften rec;
        rec.Initialize(TVyx4AttachmentsGroupItemType_Often(i));
        auto s = SymbolAttachOften_CreateFromRec(rec);
        Show(*s, ox, oy - 6.0f);
    }

    // Attached arcs: whole filled and stroked, a tuplet, end marks, parts.
    x = 12.0f;
    const float y5 = 150.0f;
    ArcAt(lscsFull, assEllipseFill, 12.0f, 0, aasNone, x, y5);
    ArcAt(lscsFull, assEllipseStroke, 12.0f, 0, aasNone, x + 18.0f, y5);
    ArcAt(lscsFull, assEllipseFill, 14.0f, 3, aasNone, x + 36.0f, y5);
    ArcAt(lscsFull, assFlatFill, 12.0f, 0, aasArrow, x + 56.0f, y5);
    ArcAt(lscsFull, assEllipseFill, 12.0f, 0, aasArrowAndDot, x + 74.0f, y5);
    ArcAt(lscsFull, assEllipseFill, 12.0f, 0, aasHorzLine, x + 92.0f, y5);
    ArcAt(lscsLeft, assEllipseFill, 10.0f, 0, aasNone, x + 112.0f, y5);
    ArcAt(lscsRight, assEllipseFill, 10.0f, 0, aasNone, x + 140.0f, y5);

    // Hairpins: crescendo, diminuendo, and their partial forms.
    x = 12.0f;
    const float y6 = 172.0f;
    HairpinAt(false, false, x, y6);
    HairpinAt(true, false, x + 22.0f, y6);
    HairpinAt(false, true, x + 44.0f, y6);
    HairpinAt(true, true, x + 66.0f, y6);

    G->detachPainter();
    G.reset();
    if (argc > 5) {
        const auto px = [&](int i) { return int(std::atof(argv[i]) / 25.4 * double(dpi)); };
        image = image.copy(px(2), px(3), px(4), px(5));
    }
    return kvgallery::SavePng(G, image, out) ? 0 : 1;
}
