// Developer tool: renders the voice-line kinds beside a few notes (the eight barline
// styles, also in the script face, meters, accompaniment markers, Returns, articulation
// marks, keys, tempo marks and key-and-meters groups) to a PNG for people to look at,
// with each symbol's layout bounds in grey and its reference point as a red cross.
//   kindgallery out.png
#include "model/KvEngineState.h"
#include "KvGallery.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.Articulation.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.KeySignature.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

IGPGraphics G;

void Show(TVyx4Symbol &S, float X, float Y)
{
    kvgallery::ShowSymbol(G, S, {X, Y});
}

void ShowNote(const char *AToken, float X, float Y)
{
    TrecVyx4SymbolNote rec;
    if (!ABC_ParseNoteToSymbolRec(QString::fromUtf8(AToken), rec))
        return;
    auto note = SymbolNote_CreateFromRec(rec);
    Show(*note, X, Y);
}

void ShowPath(const IGPGraphicsPath &APath, const TGPRectF &ABounds, const TGPPointF &AAt)
{
    TQvGDIPlusPath::PathStroke_Rectangle(G, ABounds, MakeColor(200, 200, 200), 0.05f);
    TQvGDIPlusPath::PathFill(G, APath, MakeColor(255, 0, 0, 0));
    kvgallery::Cross(G, AAt);
}

// A row of the eight barline styles between notes.
void BarlineRow(float Y)
{
    float x = 10.0f;
    for (int s = 0; s < Vyx4BarlineStyleCount; ++s) {
        ShowNote("5", x, Y);
        TrecVyx4SymbolBarline rec;
        rec.Initialize(TVyx4BarlineStyle(s));
        auto b = SymbolBarline_Create(rec);
        Show(*b, x + 6.0f, Y);
        x += 20.0f;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("kindgallery.png");
    KvResetEngineState();
    ViewStatus().AuxInfo.bShowReturnSymbol = true;
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();

    const float dpi = 300.0f;
    QImage image;
    G = kvgallery::NewPage(image, 180.0f, 150.0f, dpi);

    // Barlines: | |: :| |] || :: :|: [|]
    BarlineRow(14.0f);

    // Meters, a free meter, markers around notes, Returns.
    float x = 10.0f;
    const float y2 = 34.0f;
    for (auto [fenZi, fenMu] : {std::pair{4, 4}, {3, 8}, {12, 8}, {0, 4}}) {
        TrecVyx4SymbolMeter rec;
        rec.Initialize(TrecVyx4Meter::Create(fenZi, fenMu), 1.0f);
        auto m = SymbolMeter_Create(rec);
        Show(*m, x, y2);
        ShowNote("1", x + 9.0f, y2);
        x += 16.0f;
    }
    for (TVyx4SymbolAccompMarkerType t : {sctStart, sctEnd}) {
        TrecVyx4SymbolAccompMarker rec;
        rec.aType = t;
        auto a = SymbolAccompMarker_Create(rec);
        Show(*a, x, y2);
        if (t == sctStart) {
            ShowNote("3", x + 3.5f, y2);
            ShowNote("5", x + 8.5f, y2);
            x += 12.0f;
        }
    }
    x += 6.0f;
    for (bool section : {false, true}) {
        ShowNote("6", x, y2);
        TrecVyx4SymbolReturn rec;
        rec.PrivateOptions.bNewSection = section;
        auto r = SymbolReturn_Create(rec);
        Show(*r, x + 3.0f, y2);
        x += 14.0f;
    }

    // Articulation marks over notes.
    x = 10.0f;
    const float y3 = 56.0f;
    for (int a = 0; a < 8; ++a) {
        ShowNote("5", x, y3);
        auto mark = SymbolArticulation_Create(TVyx4Articulation(a), 1.0f);
        Show(*mark, x, y3 - 5.0f);
        x += 12.0f;
    }

    // Keys, tempo marks and a key-and-meters group, placed at a point like texts do.
    x = 10.0f;
    const float y4 = 74.0f;
    const struct
    {
        int mainKey, accidental;
        bool oneIs;
    } keys[] = {{0, 0, false}, {0, 0, true}, {2, -1, true}, {3, 1, false}, {6, -1, false}};
    for (const auto &k : keys) {
        TrecVyx4SymbolKeySignature rec;
        TrecVyx4KeySignature key;
        key.MainKey = k.mainKey;
        key.Accidental = k.accidental;
        key.bWithOneIs = k.oneIs;
        rec.Initialize(key, 1.0f);
        TGPRectF bounds;
        float centre = 0.0f;
        IGPGraphicsPath path = CreatePath_KeySignature(G, rec, bounds, centre, false);
        TQvGDIPlusPath::PathTranslate(path, x, y4);
        bounds.Offset(x, y4);
        ShowPath(path, bounds, {x, y4});
        x += bounds.Width + 6.0f;
    }
    ShowNote("1", x, y4);

    x = 10.0f;
    const float y5 = 92.0f;
    for (auto [bpm, type] : {std::pair{120, tit4th}, {60, tit8th}, {96, tit4thDot}, {72, tit2th}, {40, tit2thDot}}) {
        TGPRectF bounds;
        float centre = 0.0f;
        IGPGraphicsPath path = CreatePath_Tempo(G, bpm, type, {x, y5}, false, centre, bounds);
        ShowPath(path, bounds, {x, y5});
        x += bounds.Width + 5.0f;
    }

    // A key-and-meters group, then the same at the application's scale 150 %: both stay
    // at their own place.
    TrecVyx4KeyAndMeters km;
    km.Key.MainKey = 4;
    km.Key.bWithOneIs = true;
    km.Meters = {TrecVyx4Meter::Create(2, 4), TrecVyx4Meter::Create(3, 4)};
    const float y6 = 112.0f;
    TGPRectF bounds;
    IGPGraphicsPath path = CreatePath_KeyAndMeters(G, km, {10.0f, y6}, bounds, false);
    ShowPath(path, bounds, {10.0f, y6});
    ApplicationOptions().General.ScaleForKeyAndMeter = 1.5f;
    ApplicationOptions().General.ScaleForTempo = 1.5f;
    path = CreatePath_KeyAndMeters(G, km, {60.0f, y6}, bounds, false);
    ShowPath(path, bounds, {60.0f, y6});
    float centre = 0.0f;
    path = CreatePath_Tempo(G, 120, tit4th, {120.0f, y6}, false, centre, bounds);
    ShowPath(path, bounds, {120.0f, y6});
    ApplicationOptions().General.ScaleForKeyAndMeter = 1.0f;
    ApplicationOptions().General.ScaleForTempo = 1.0f;

    // The script face.
    DocOptions().Param_MainDigit.Face = dfFace3;
    PureNoteStyle_SetupAll();
    BarlineRow(136.0f);

    return kvgallery::SavePng(G, image, out) ? 0 : 1;
}
