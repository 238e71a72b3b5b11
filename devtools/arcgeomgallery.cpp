// A picture of the arcs and voltas the score model makes from the voice: a few short
// scores compiled as the editor does, each laid-out line drawn under the one before with
// its notes, barlines, arcs (whole, or split at the line end) and voltas.
//   arcgeomgallery [out.png] [zoom x y]
#include "KvGallery.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

QString DocWithVoice(const QString &AVoice)
{
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + AVoice + QStringLiteral("\r\n"));
    return text;
}

// Draws every line of the model from ATop down, 16 mm apart; returns the next free Y.
float DrawModel(const IGPGraphics &G, TVyx4SimpleBuffer &M, float ATop)
{
    const float left = 10.0f;
    std::vector<TGPPointF> shift(size_t(M.GetLinesCount()));
    for (int32_t l = 0; l < M.GetLinesCount(); ++l) {
        const TVyx4Symbol *first = M.Line_GetSymbol_LineStart(l);
        // Each line from its own baseline, whatever page it stands on.
        shift[size_t(l)] = TGPPointF(left - (first ? first->Pos().X : 0.0f),
                                     ATop + 12.0f + 16.0f * float(l) - M.Line_GetLineBaseY(l));
    }
    // The places on the one long line, taken before any symbol moves onto the picture.
    std::vector<TGPPointF> placed(size_t(M.Basic_GetCount()));
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i)
        placed[size_t(i)] = M.Basic_GetSymbol(i)->Pos();
    auto at = [&](int32_t ABasicIndex, const TGPPointF &AOffset) {
        const int32_t line = M.GetLineIndexFromBasicIndex(ABasicIndex);
        if (line < 0 || !M.Basic_CheckIndex(ABasicIndex))
            return TGPPointF(-100.0f, -100.0f);
        const TGPPointF p = placed[size_t(ABasicIndex)];
        return TGPPointF(p.X + AOffset.X + shift[size_t(line)].X, p.Y + AOffset.Y + shift[size_t(line)].Y);
    };
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i) {
        TVyx4Symbol *s = M.Basic_GetSymbol(i);
        if (s->IsReturn())
            continue;
        s->SetPos(at(i, TGPPointF(0.0f, 0.0f)));
        s->Draw(G, 1.0f, 1.0f);
    }
    for (int32_t i = 0; i < M.Attach_GetCount(); ++i) {
        TVyx4Symbol *s = M.Attach_GetSymbol(i);
        if (!s->IsArc() && !s->IsFangZi() && !s->IsArticulation())
            continue;
        const TGPPointF p = at(M.Attach_GetBasicIndex(i), M.Attach_GetOffset(i));
        s->SetPos(p);
        // Arcs in blue, voltas in dark red, so the parts of one line tell apart.
        s->SetColor(s->IsArc() ? MakeColor(255, 20, 60, 200) : s->IsFangZi() ? MakeColor(255, 150, 20, 20)
                                                                             : s->Color());
        s->Draw(G, 1.0f, 1.0f);
        kvgallery::Cross(G, p);
    }
    return ATop + 16.0f * float(M.GetLinesCount()) + 6.0f;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("arcgeomgallery.png");
    QImage image;
    IGPGraphics g = kvgallery::NewPage(image, 200.0f, 230.0f, 200.0f);
    kvgallery::ApplyZoom(g, argc, argv, 2);
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    PureNoteStyle_SetupAll();

    const char *voices[] = {
        // Ties, slurs sharing a note, nested arcs, a high note under an arc, a tuplet.
        "(1 1) (2 (3) 4) ((5 6) 7) | (1 5'' 1) {(3}2_ 3_ 4_) (6.' 5') |",
        // A forced place, arcs over a line end (one forced), stacked ends.
        "{(,-1.00}1 2) 3 (4 $ 5) 6 ((7 1') 2') | 1 2 {(,-1.00}3 $ 4) 5 |",
        // Voltas: two meeting on one barline, one over an arc, one over a line end, one
        // over a line end with no part on its last line.
        "1 2 |[1. 3 4 :|[2. 5 (6 1'') || 7 |[1.+A0.50 1 2 :| 3 |",
        "1 2 |[1. 3 4 $ 5 6 :| 7 |[2.+D0.00 1 2 $ 3 4 :| 5 |",
    };
    float y = 0.0f;
    for (const char *v : voices) {
        TVyx4ABCBuffer buffer(DocWithVoice(QString::fromUtf8(v)));
        TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
        y = DrawModel(g, model, y);
    }
    return kvgallery::SavePng(g, image, out) ? 0 : 1;
}
