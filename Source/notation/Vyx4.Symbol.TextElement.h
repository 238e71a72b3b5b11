// The elements a text is made of: plain words, blanks, gaps and coded marks (chord names,
// bar numbers, tempo marks, small notes, lines, boxes, measure signs). A text of a text
// symbol, an attached text or a title item is read into a list of these records; the
// layout loop of the text symbol draws them left to right, each by the builder of its
// kind placed at a reference point on the text's middle line. Lengths in millimetres, Y
// downwards.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.Basic.Pitches.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

enum TVyx4TextElementType : uint8_t {
    stetInvalid,
    stetWhiteSpace,
    stetGap,
    stetNormalText,
    stetMultiLineRightAlignText,
    stetKeyAndMeters,
    stetPureNote,
    stetTempo,
    stetGrace,
    stetChord,
    stetBarNumber,
    stetWaveLine,
    stetSolidLine,
    stetGeneralLine,
    stetRectangle,
    stetEllipse,
    stetArc,
    stetInsideMeasure,
    stetChordName,
    stetNoteWithCircle,
    stetScatterText,
};
constexpr int32_t Vyx4TextElementTypeCount = 21;

// The fields of every kind side by side; only those of aType mean anything.
struct TRecVyx4TextElement
{
    TVyx4TextElementType aType = stetInvalid;
    int32_t WhiteSpaceCount = 0;
    float Gap = 0.0f;
    TVyx4CharArray2 NormalText{};
    TVyx4CharArray2 MultiLineRightAlignText{};
    TrecVyx4KeyAndMeters KeyAndMeters;
    TrecVyx4MusicPureNote PureNote;
    int32_t Tempo = 120;
    TVyx4TempoIsType TempoIsType = tit4th;
    bool bGraceIsRight = false;
    bool bGraceIs8th = false;
    TVyx4Pitches GracePitches;
    TVyx4Pitches ChordPitches;
    TVyx4NoteSubStyle ChordSubStyle = nssZip;
    QString BarNumber_Text;
    int32_t BarNumber_FrameType = 0;
    float Arc_Length = 0.0f;
    int32_t Arc_Style = 0;
    bool WaveLine_bVert = false;
    float WaveLine_Length = 10.0f;
    bool SolidLine_bVert = false;
    float SolidLine_Length = 0.0f;
    TVyx4GeneralLineType GeneralLine_Type = gltSolidLine;
    bool GeneralLine_bVert = false;
    float GeneralLine_Length = 0.0f;
    QString GeneralLine_Text;
    TVyx4FangZiTextPos GeneralLine_TextPos = fztpStart;
    TGPSizeF Rectangle_Size{10.0f, 5.0f};
    bool Rectangle_bDashed = false;
    bool Rectangle_bFilled = false;
    TGPSizeF Ellipse_Size{10.0f, 8.0f};
    bool Ellipse_bDashed = false;
    bool Ellipse_bFilled = false;
    int32_t InsideMeasure_type = 0; // 0 long rest bar, 1 bracketed zero, 2 measure glyph
    float InsideMeasure_Length = 0.0f;
    QString InsideMeasure_Text;
    QString ChordName_Text;
    QString NoteWithCircle_Text;
    QString ScatterText;

    TRecVyx4TextElement()
    {
        KeyAndMeters.SetToInvalid();
        PureNote.SetToDefault();
    }
    void SetToInvalid();

    // Each query is true for its kind and fills its values; otherwise false with the
    // values reset (0, false, empty; a tempo gives 120 and a quarter).
    bool IsArc(float &ALength, int32_t &AStyle) const;
    bool IsBarNumber(QString &AText, int32_t &AFrameType) const;
    bool IsChord(TVyx4Pitches &APitches, TVyx4NoteSubStyle &ASubStyle) const;
    bool IsChord_SingleNote(TrecVyx4Pitch &APitch, TVyx4NoteSubStyle &ASubStyle) const;
    bool IsChordName(QString &AText) const;
    bool IsEllipse(TGPSizeF &ASize, bool &bDashed, bool &bFilled) const;
    bool IsGeneralLine(TVyx4GeneralLineType &AType, bool &bVert, TVyx4FangZiTextPos &ATextPos, QString &AText,
                       float &ALength) const;
    bool IsInsideMeasure(int32_t &AType, float &ALength, QString &AText) const;
    bool IsKeyAndMeters(TrecVyx4KeyAndMeters &AValue) const;
    // A long-rest bar whose text is a whole number above 0: that count.
    bool IsLongRest(int32_t &ACount) const;
    bool IsNormalText(QString &AText) const;
    bool IsNoteWithCircle(QString &AText) const;
    bool IsPureNote(TrecVyx4MusicPureNote &AValue) const;
    bool IsRectangle(TGPSizeF &ASize, bool &bDashed, bool &bFilled) const;
    bool IsRightGrace() const { return aType == stetGrace && bGraceIsRight; }
    // A scatter text whose text reads.
    bool IsScatterText(float &AWidth, QStringList &ALines) const;
    bool IsSolidLine(bool &bVert, float &ALength) const;
    bool IsTempo(int32_t &ATempo, TVyx4TempoIsType &AType) const;
    bool IsWaveLine(bool &bVert, float &ALength) const;

    // Beats per minute counted in quarter notes; 0 for another kind.
    float GetTempo_BPM() const;
    // Cut to 1000 characters.
    void SetNormalText(const QString &AText);
    QString GetNormalText() const { return CharArray2_ToString(NormalText); }
    QString GetMultiLineRightAlignText() const { return CharArray2_ToString(MultiLineRightAlignText); }
};

using TVyx4TextElementArray = std::vector<TRecVyx4TextElement>;

// ---------------------------------------------------------------------------------
// Builders of single elements. Each takes the element's reference point (the running x
// on the text's middle line), gives its path (nil with bOnlyCalc or when nothing is
// drawn) and its box.

// The two end flags a general line of a text gives the line builder: a bracket line's
// hook at its start (AStartHook) and at its end (AEndHook). A left part hooks its start
// unless its text stands at the start, a right part hooks its end unless its text stands
// at the end, a full bracket hooks both, other lines neither.
void TextElement_GetGeneralLineEndFlags(TVyx4GeneralLineType AType, const QString &AText, TVyx4FangZiTextPos ATextPos,
                                        bool &AStartHook, bool &AEndHook);

// A box size when the text is "{w,h}" with two numbers above 0 (an empty box).
bool BarNumber_GetBoxSize(const QString &AText, TGPSizeF &ASize);
// The number with its left-bottom 0.7 right of the point, in a frame of type 0 to 17
// (outline, dashed outline, or filled with the text cut out).
IGPGraphicsPath CreatePath_BarNumber(const IGPGraphics &g, const TGPPointF &Pt, TVyx4FontUsage AFontUsage,
                                     const QString &AText, int32_t AFrameType, TGPRectF &ABounds, bool bOnlyCalc);
// Whether the solid and filled frames of bar numbers are kept per box and frame type (the
// same paths either way); on unless turned off. Tests turn it off to compare.
void BarNumber_SetFramesKept(bool bEnabled);
// Long-rest bar, bracketed zero or the measure glyph over the length (at least 5 mm).
IGPGraphicsPath CreatePath_InsideMeasure(const IGPGraphics &g, const TGPPointF &Pt, int32_t AType, float ALength,
                                         const QString &AText, TGPRectF &ABounds, bool bOnlyCalc);
IGPGraphicsPath CreatePath_InsideMeasure_LongRest(const IGPGraphics &g, const TGPPointF &Pt, float ALength,
                                                  const QString &AText, TGPRectF &ABounds, bool bOnlyCalc);
IGPGraphicsPath CreatePath_InsideMeasure_BracketZero(const IGPGraphics &g, const TGPPointF &Pt, float ALength,
                                                     TGPRectF &ABounds, bool bOnlyCalc);
IGPGraphicsPath CreatePath_InsideMeasure_Glyph(const IGPGraphics &g, const TGPPointF &Pt, float ALength,
                                               TGPRectF &ABounds, bool bOnlyCalc);

// A chord name: letters, accidental and quality glyphs, bracket groups "[sup,sub]" as
// small raised and lowered texts, and an optional "[frame0]".."[frame5]" / "[frame]"
// prefix (a framed name is shrunk to 85 %).
IGPGraphicsPath CreatePath_ChordName(const IGPGraphics &g, const TGPPointF &Pt, const QString &AText,
                                     TGPRectF &ABounds, bool bOnlyCalc);
// A note text, optionally "," and a style: 0 ellipse ring, 1 circle over the squeezed
// note, 2 bracket glyphs; other styles draw nothing. Shrunk to 80 %.
IGPGraphicsPath CreatePath_NoteWithCircle(const IGPGraphics &g, const TGPPointF &Pt, const QString &AText,
                                          TGPRectF &ABounds, bool bOnlyCalc);
// "width,line;line;..." : true with the least common width and the lines.
bool ScatterText_Parse(const QString &AText, float &AWidth, QStringList &ALines);
// The lines stacked, each spread to the common width, left edge at the point and
// vertically centred on it.
IGPGraphicsPath CreatePath_ScatterText(const IGPGraphics &g, const TGPPointF &Pt, TVyx4FontUsage AFontUsage,
                                       const QString &AText, TGPRectF &ABounds, bool bOnlyCalc);
