// Developer tool: renders branch attachments (a small score each: notes, barlines, beams,
// tuplets, ties and slurs, accompaniment parentheses, articulations, lyric verses with
// extension lines, the compressed sub style, a scaled and a rotated transform) to a PNG
// for people to look at, each with its bounds in grey and its origin as a red cross.
//   branchgallery out.png [dpi]
#include "model/KvEngineState.h"
#include "KvGallery.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace {

IGPGraphics G;

// Draws the branch at APos; returns the bottom of its bounds.
float Show(TrecVyx4SymbolAttachBranch &ARec, const TGPPointF &APos)
{
    auto symbol = std::make_unique<TVyx4SymbolAttachBranch>();
    symbol->Init(ARec);
    kvgallery::ShowSymbol(G, *symbol, APos);
    const TGPRectF b = symbol->BoundsWithPos();
    return b.Y + b.Height;
}

TrecVyx4SymbolAttachBranch Branch(const char *AVoice, const char *ALyrics = "")
{
    TrecVyx4SymbolAttachBranch rec;
    rec.SetABCText_Voice(QString::fromUtf8(AVoice));
    rec.SetABCText_Lyrics(QString::fromUtf8(ALyrics));
    return rec;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("branchgallery.png");
    const float dpi = argc > 2 ? std::strtof(argv[2], nullptr) : 300.0f;
    KvResetEngineState();
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();

    const TGPRectF page(0.0f, 0.0f, 180.0f, 150.0f);
    QImage image;
    G = kvgallery::NewPage(image, page.Width, page.Height, dpi);

    float y = 14.0f;
    auto row = [&y](TrecVyx4SymbolAttachBranch ARec, float AX = 10.0f) { y = Show(ARec, {AX, y}) + 12.0f; };
    // Plain notes, barlines, beams, a dotted note and a final barline.
    row(Branch("1 2 3_ 4_ | 5. 6_ 1'__2'__3'__4'__ 5' |]"));
    // Tuplet, tie and slur, accompaniment parentheses, articulations.
    row(Branch("{(3}1_ 2_ 3_) (5 5) | (6_ 5_ 3) ( 2 ) {DunYin}1 {ChanYin}2"));
    // Lyrics: two verses, the second with extension lines across beamed notes.
    row(Branch("1_ 2_ 3 5 | 6-", "la la la la la\\nW2: {[o]_} {[h]_} {[a]_} b c"));
    // Compressed sub style and a meter change.
    {
        TrecVyx4SymbolAttachBranch rec = Branch("1 2 3 | 3/4 4 5 6");
        rec.bForceUseSubStyle = true;
        rec.SubStyleToForceUse = nssZip;
        row(rec);
    }
    // Scaled by 0.6, coloured, and rotated by 10 degrees.
    {
        TrecVyx4SymbolAttachBranch rec = Branch("1 2 3 4 | 5 - - -");
        rec.Transform.Initialize(0.6f, 0.6f, false, false, rtNone, 0.0f);
        rec.bAutoColor = false;
        rec.Color = MakeColor(0, 90, 200);
        Show(rec, {10.0f, y});
        TrecVyx4SymbolAttachBranch turned = Branch("1 2 3 4 | 5 - - -");
        turned.Transform.Initialize(1.0f, 1.0f, false, false, rtAny, 10.0f);
        row(turned, 80.0f);
    }

    return kvgallery::SavePng(G, image, out) ? 0 : 1;
}
