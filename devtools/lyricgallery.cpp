// Developer tool: renders lyric verses under a row of notes (Chinese with prefixes,
// postfixes, verse numbers and underlines; English with hyphens; scaled and compressed
// words) and memos (two lines, aligned within a width, framed) to a PNG for people to
// look at. The verses are read from ".Words" text, so the picture also shows the reader.
//   lyricgallery out.png
#include "KvGallery.h"
#include "model/KvEngineState.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.Symbol.Lyric.h"
#include "notation/Vyx4.Symbol.Memo.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// Draws one row of notes from the tokens and the verses of AWords under them, one word
// per note (skip marks move on by notes only here).
void DrawRow(const IGPGraphics &g, float ATop, const char *ANotes, const QString &AWords,
             TVyx4LyricCompressType ACompress = lctNormal)
{
    const QStringList tokens = QString::fromUtf8(ANotes).split(u' ', Qt::SkipEmptyParts);
    const float step = 14.0f;
    float x = 14.0f;
    std::vector<float> noteX;
    for (const QString &t : tokens) {
        TrecVyx4SymbolNote rec;
        if (!ABC_ParseNoteToSymbolRec(t, rec))
            continue;
        auto note = SymbolNote_CreateFromRec(rec);
        note->Update(false);
        note->SetPos({x, ATop});
        note->Draw(g, 1.0f, 1.0f);
        noteX.push_back(x);
        x += step;
    }
    const TVyx4ABCBuffer buffer(QStringLiteral(".Words\r") + AWords);
    float lineTop = ATop + 5.0f;
    for (const TrecVyx4ABCParseInfo_Lyrics_Verse &verse : buffer.Section_Lyrics.VerseBuffer) {
        size_t at = 0;
        bool bFirst = true;
        for (const TrecVyx4ABCParseInfo_Lyric &item : verse.LyricsArray) {
            if (at >= noteX.size())
                break;
            TrecVyx4SymbolLyric rec;
            rec.Data = item.Text.Data;
            rec.ExtraData = verse.VersePrefix.Value.ExtraInfo;
            rec.ExtraData.CompressType = ACompress;
            if (bFirst)
                rec.VerseNumberText = verse.GetVerseNumberText();
            bFirst = false;
            TrecVyx4AttachBufferItem attach;
            attach.InitializeForLyric(int32_t(at), rec, lineTop);
            if (attach.Symbol) {
                attach.Symbol->SetPos({noteX[at], lineTop});
                TQvGDIPlusPath::PathStroke_Rectangle(g, attach.Symbol->BoundsWithPos(), MakeColor(200, 200, 200),
                                                     0.05f);
                attach.Symbol->Draw(g, 1.0f, 1.0f);
                // Each word's own underlines (the score model joins runs across words).
                for (TGPRectF r : TVyx4SymbolLyric::Underline_GetRectArray(rec)) {
                    r.Offset(noteX[at], lineTop);
                    TQvGDIPlusPath::PathFill_Rectangle(g, r, MakeColor(255, 0, 0, 0));
                }
            }
            at += 1 + size_t(std::max(0, item.RightLocation.NotesCount));
        }
        lineTop += 7.0f;
    }
}

void DrawMemo(const IGPGraphics &g, const TGPPointF &APos, const QString &AText, float AWidth,
              TVyx4TextAlignType AAlign, bool bFrame)
{
    TrecVyx4SymbolMemo rec;
    rec.SetToDefault();
    rec.PrivateOptions.SetABCText(AText);
    rec.PrivateOptions.LayoutWidth = AWidth;
    rec.PrivateOptions.Align = AAlign;
    rec.PrivateOptions.bWithFrame = bFrame;
    auto memo = SymbolMemo_Create(rec);
    memo->Update(true);
    memo->SetPos(APos);
    if (AWidth > 0.0f)
        TQvGDIPlusPath::PathStroke_Rectangle(g, TGPRectF(APos.X, APos.Y - 1.0f, AWidth, 0.3f), MakeColor(0, 160, 0),
                                             0.05f);
    memo->Draw(g, 1.0f, 1.0f);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("lyricgallery.png");
    KvResetEngineState();
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();

    const float dpi = 300.0f;
    QImage image;
    IGPGraphics g = kvgallery::NewPage(image, 180.0f, 170.0f, dpi);

    // Chinese: verse numbers, an opening quote as prefix, closing marks, underlined
    // syllables sharing a note, a skip mark; two verses.
    DrawRow(g, 12.0f, "1 2 3 5 6 5 3 2 1",
            QString::fromUtf8("W1(True)@1,1: “天 地 人 和， {我_们_} 爱/ 你。\r"
                              "W2(True)@1,1: 春 {花__开__} 《秋 月》 {“[明_]，} 星 光 好"));
    // English: hyphenated syllables, words with closing marks, a scaled verse.
    DrawRow(g, 42.0f, "1 1 5 5 6 6 5 4 4",
            QString::fromUtf8("W1(True)@1,1: Twin- kle twin- kle lit- tle star, how I\r"
                              "W2(True)@1,1(True,Lyric,1.30,0): Up a- bove the world so high!"));
    // Compressed in width, then in height.
    DrawRow(g, 72.0f, "3 3 4 5", QString::fromUtf8("W1: 宽 字 width test"), lctCompressX);
    DrawRow(g, 90.0f, "3 3 4 5", QString::fromUtf8("W1: 高 字 height test"), lctCompressY);

    // Memos: two lines, no wrapping; wrapped and right-aligned within 60 mm with a
    // frame; centred within 80 mm.
    DrawMemo(g, {10.0f, 110.0f}, QString::fromUtf8("备注：第一行\\n第二行 Memo line two"), 0.0f, matNear, true);
    DrawMemo(g, {100.0f, 110.0f},
             QString::fromUtf8("A memo wrapped at sixty millimetres and aligned right, 中文也一样换行。"), 60.0f, matFar,
             true);
    DrawMemo(g, {10.0f, 140.0f}, QString::fromUtf8("居中的备注\\nCentred memo"), 80.0f, matCenter, false);

    return kvgallery::SavePng(g, image, out) ? 0 : 1;
}
