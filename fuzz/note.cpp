// Fuzz target for the note token reader.
//
// Input: byte 0 picks where the range starts inside the text (modulo its length), the
// rest is the text as UTF-16LE. Checks: nothing crashes; a failed reading reports -1 and
// an invalid record; a successful one ends inside the range, and every part's range and
// token item lies inside the note; the writer's text reads back as a whole note that
// writes the same text again; the note record made from it writes a token that reads
// back into a record that writes the same token. The readers that texts reuse (pure
// note, chord, grace notes, sub style) and the brace-group classifier run on the same
// range: each reports -1 on failure and an end inside the range on success.
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.Basic.PureNote.h"
#include "notation/Vyx4.Symbol.Note.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include "FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using kvfuzz::Check;
using kvfuzz::Fail;
using kvfuzz::Inside;

void CheckPart(const TrecVyx4ABCParseInfo_NotePartHeader &H, const TQvRange &Note)
{
    if (!H.IsValid())
        return;
    Check(Inside(Note, H.ABCTextRange), "part range outside the note");
    Check(H.TokenItem().aType != ttUnknown, "part without a token type");
}

void CheckNote(const QString &T, const TQvRange &R)
{
    TrecVyx4ABCParseInfo_Note n;
    int32_t e = 0;
    if (!ABC_ParseNote(T, R, n, e)) {
        Check(e == -1, "failure with an end");
        Check(!n.IsValid() && n.Pitches.Value.empty() && n.Header.TokenItems.empty(), "failure with a record");
        return;
    }
    Check(e >= R.StartIndex && e <= R.GetEndIndex(), "end outside the range");
    Check(n.Header.aType == pitNote && !n.Pitches.Value.empty(), "note without pitches");
    Check(n.Header.ABCTextRange == TQvRange::Create2(R.StartIndex, e), "note range");
    for (const TrecVyx4ABCTokenInfoItem &t : n.Header.TokenItems)
        Check(Inside(n.Header.ABCTextRange, t.ABCTextRange), "token item outside the note");
    for (const auto *h : {&n.ArcStartings.Header, &n.Articulations.Header, &n.Grace.Header, &n.Pitches.Header,
                          &n.Duration.Header, &n.ControlOptions.Header, &n.ArcEndings.Header})
        CheckPart(*h, n.Header.ABCTextRange);
    for (const auto &a : n.ArcStartings.Value)
        Check(Inside(n.Header.ABCTextRange, a.TextRange), "arc start outside the note");
    for (const auto &a : n.Articulations.Value)
        Check(Inside(n.Header.ABCTextRange, a.TextRange), "articulation outside the note");

    const QString w = n.ToABCText();
    TrecVyx4ABCParseInfo_Note back;
    int32_t we = -1;
    Check(ABC_ParseNote(w, TQvRange::Create(0, int32_t(w.size())), back, we), "written note does not read");
    Check(we == w.size() - 1, "written note reads only in part");
    Check(back.ToABCText() == w, "written note does not write back the same");

    TrecVyx4SymbolNote rec;
    n.ToSymbolRecNote(rec);
    const QString rw = rec.ToABCText();
    TrecVyx4SymbolNote rec2;
    Check(ABC_ParseNoteToSymbolRec(rw, rec2), "written record does not read");
    Check(rec2.ToABCText() == rw, "written record does not write back the same");
}

void CheckEnd(bool AOk, int32_t AEnd, const TQvRange &R, const char *what)
{
    if (AOk)
        Check(AEnd >= R.StartIndex && AEnd <= R.GetEndIndex(), what);
    else
        Check(AEnd == -1, what);
}

void CheckTextElementReaders(const QString &T, const TQvRange &R)
{
    int32_t e = 0;
    TrecVyx4PureNote pure;
    CheckEnd(ABC_ScanTextElement_PureNote(T, R, pure, e), e, R, "pure note end");

    TVyx4Pitches pitches;
    TVyx4NoteSubStyle sub = nssNormal;
    const bool chord = ABC_ScanTextElement_Chord(T, R, pitches, e, sub);
    CheckEnd(chord, e, R, "chord end");
    Check(chord != pitches.empty() && int32_t(sub) <= int32_t(nssItalicGrace), "chord result");

    bool right = true, eighth = true;
    const bool grace = ABC_ScanTextElement_Grace(T, R, right, e, pitches, eighth);
    CheckEnd(grace, e, R, "grace end");
    Check(grace != pitches.empty() && (grace || (!right && !eighth)), "grace result");

    CheckEnd(ABC_ScanNoteSubStyle(T, R, sub, e), e, R, "sub style end");

    int32_t close = 0;
    const int32_t kind = ABC_ClassifyBraceGroup(T, R, close);
    Check(kind >= bgkNone && kind <= bgkControlOptions, "brace group kind");
    CheckEnd(kind != bgkNone, close, R, "brace group close");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    kvfuzz::TargetName() = "note";
    kvfuzz::SetupDefaultNoteStyles();
    if (Size < 1)
        return 0;
    const uint8_t pick = Data[0];
    const QString T = kvfuzz::InputText(Data, Size);
    if (T.isEmpty())
        return 0;
    CheckNote(T, TQvRange::Create(0, int32_t(T.size())));
    const int32_t start = int32_t(pick % T.size());
    CheckNote(T, TQvRange::Create2(start, int32_t(T.size()) - 1));
    CheckTextElementReaders(T, TQvRange::Create2(start, int32_t(T.size()) - 1));
    return 0;
}
