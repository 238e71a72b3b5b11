// Developer tool: renders note symbols (durations, octaves, accidentals, chords, grace
// groups, italic and small styles, hidden and highlighted, the chord modes of the right-hand
// marks, the script face) to a PNG for people to look at, with each symbol's layout
// bounds in grey.
//   notegallery out.png
#include "KvGallery.h"
#include "model/KvEngineState.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("notegallery.png");
    KvResetEngineState();
    DocOptions().bAutoBeam = false; // each note draws its own underlines here
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();

    const float dpi = 300.0f;
    QImage image;
    IGPGraphics g = kvgallery::NewPage(image, 180.0f, 160.0f, dpi);

    const char *rows[][9] = {
        {"1", "2_", "3__", "4___", "5.", "6_.", "7-", "1--", "0---"},
        {"1'", "2''", "3,", "4,,_", "#5", "b6'", "#b7,", "x3", "X"},
        {"[135]", "[135]_", "[1'35]--", "[#13b5].", "[15]-", "[1,5]__", "{12}5", "{;12}5-", "{3,}5"},
        {"{1234}5", "{1,1}5", "{1,,1}5", "{56}5_", "5{C:0,Other}", "5_{C:0,DigitExclude}", "5-{C:0,None}",
         "[135]{C:0,DigitExclude}", "5"},
    };
    float y = 18.0f;
    for (int r = 0; r < 4; ++r, y += 24.0f) {
        float x = 10.0f;
        for (int c = 0; c < 9; ++c, x += 19.0f) {
            TrecVyx4SymbolNote rec;
            if (!ABC_ParseNoteToSymbolRec(QString::fromUtf8(rows[r][c]), rec))
                continue;
            auto note = SymbolNote_CreateFromRec(rec);
            if (r == 3 && c == 8)
                note->SetHighlighted(true);
            note->Update(false);
            note->SetPos({x, y});
            TQvGDIPlusPath::PathStroke_Rectangle(g, note->BoundsWithPos(), MakeColor(200, 200, 200), 0.05f);
            note->Draw(g, 1.0f, 1.0f);
        }
    }
    // Italic and small sub styles of one note.
    float x = 10.0f;
    for (TVyx4NoteSubStyle sub : {nssNormal, nssItalicNormal, nssSmallSize, nssItalicSmallSize, nssGrace}) {
        TrecVyx4SymbolNote rec;
        ABC_ParseNoteToSymbolRec(QStringLiteral("#4'_."), rec);
        auto note = SymbolNote_CreateFromRec(rec);
        note->SetSubStyle(sub);
        note->Update(false);
        note->SetPos({x, 102.0f});
        note->Draw(g, 1.0f, 1.0f);
        x += 19.0f;
    }
    // Chords under the four right-hand-mark modes: own marks, common and centred, common at
    // the lowest pitch, common lines with own dots.
    x = 10.0f;
    for (TVyx4ChordRightDurationStyle mode :
         {crdsAllNoCommon, crdsAllCommon_AllMiddle, crdsAllCommon_AllBottom, crdsLineCommon_DotNoCommon}) {
        DocOptions().Param_Chord.SetChordRightDurationStyle(mode);
        for (const char *token : {"[135]--", "[135]."}) {
            TrecVyx4SymbolNote rec;
            if (!ABC_ParseNoteToSymbolRec(QString::fromUtf8(token), rec))
                continue;
            auto note = SymbolNote_CreateFromRec(rec);
            note->SetPos({x, 130.0f});
            TQvGDIPlusPath::PathStroke_Rectangle(g, note->BoundsWithPos(), MakeColor(200, 200, 200), 0.05f);
            note->Draw(g, 1.0f, 1.0f);
            x += token[5] == '-' ? 22.0f : 14.0f;
        }
    }
    DocOptions().Param_Chord.SetToDefault();
    // The script face.
    DocOptions().Param_MainDigit.Face = dfFace3;
    PureNoteStyle_SetupAll();
    x = 10.0f;
    for (const char *token : {"1", "2_", "3'__", "4,_.", "5-", "6.", "#7", "{12}5", "[135]_"}) {
        TrecVyx4SymbolNote rec;
        if (!ABC_ParseNoteToSymbolRec(QString::fromUtf8(token), rec))
            continue;
        auto note = SymbolNote_CreateFromRec(rec);
        note->SetPos({x, 150.0f});
        TQvGDIPlusPath::PathStroke_Rectangle(g, note->BoundsWithPos(), MakeColor(200, 200, 200), 0.05f);
        note->Draw(g, 1.0f, 1.0f);
        x += 19.0f;
    }
    return kvgallery::SavePng(g, image, out) ? 0 : 1;
}
