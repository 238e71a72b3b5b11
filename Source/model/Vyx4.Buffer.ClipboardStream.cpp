// The clipboards' byte form. Every field is written and read on its own: the layout is
// the one other copies of the program share, not this compiler's, so padding, the
// sender's data pointer of a branch and the branch's alignment cache go out as zeros and
// are skipped on reading.
#include "model/Vyx4.Buffer.ClipboardStream.h"

#include "model/Vyx4.Buffer.SimpleBuffer.Records.EditStatus.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

// Each attachment takes one block of this size whatever its kind. The offsets used below must stay
// inside it, since the item writer and reader do not check them; the branch reaches furthest, with
// its last written field at 4081.
constexpr int64_t ClipStream_ItemSize = Vyx4ClipboardStream_AttachmentsInfoItemSize;
// These counts are exclusive upper bounds for enum bytes on reading: with 6, bytes 0 to 5 pass and
// 6 fails the item. A value appended to one of these enums needs its count raised, or items
// carrying it are written but refused on reading.
constexpr int32_t ClipStream_LocationTypeCount = 6;
constexpr int32_t ClipStream_FangZiTypeCount = 5;
constexpr int32_t ClipStream_ContinueStyleCount = 3;
constexpr int32_t ClipStream_ArcShapeCount = 4;
constexpr int32_t ClipStream_ArrowStyleCount = 5;
constexpr int32_t ClipStream_BraceStyleCount = 8;
constexpr int32_t ClipStream_BraceDirectionCount = 4;
constexpr int32_t ClipStream_RotateTypeCount = 5;
constexpr int32_t ClipStream_HideLevelCount = 8;
constexpr int32_t ClipStream_UnderlineConnectCount = 3;
constexpr int32_t ClipStream_StyleCount = 8; // main and sub note styles

// --- writing

class ClipStreamWriter
{
public:
    QByteArray Bytes;

    // Lowest byte first on every machine: 258 goes out as 02 01 00 00. The shifts work on the
    // unsigned form, so -1 goes out as FF FF FF FF.
    void Int(int32_t AValue)
    {
        const uint32_t u = static_cast<uint32_t>(AValue);
        for (int i = 0; i < 4; ++i)
            Bytes.append(static_cast<char>((u >> (8 * i)) & 0xFF));
    }
    // The count is in UTF-16 units, not bytes, and no terminator follows: "AB" becomes 02 00 00 00
    // 41 00 42 00. An empty string is four zero bytes.
    void String(const QString &AValue)
    {
        Int(static_cast<int32_t>(AValue.size()));
        for (const QChar c : AValue) {
            Bytes.append(static_cast<char>(c.unicode() & 0xFF));
            Bytes.append(static_cast<char>(c.unicode() >> 8));
        }
    }
};

// One fixed-size item: fields are put at their offsets into a zeroed block.
class ClipStreamItemWriter
{
public:
    // The block is not owned and must already be zeroed: bytes that no field covers stay as they
    // are.
    explicit ClipStreamItemWriter(char *ABlock) : FBlock(ABlock) {}

    void Byte(int64_t AOffset, uint8_t AValue) { FBlock[AOffset] = static_cast<char>(AValue); }
    void Bool(int64_t AOffset, bool AValue) { Byte(AOffset, AValue ? 1 : 0); }
    void U32(int64_t AOffset, uint32_t AValue)
    {
        for (int i = 0; i < 4; ++i)
            FBlock[AOffset + i] = static_cast<char>((AValue >> (8 * i)) & 0xFF);
    }
    void Int(int64_t AOffset, int32_t AValue) { U32(AOffset, static_cast<uint32_t>(AValue)); }
    // Goes out as its 32 bits, lowest byte first: 1.0 has the bits 3F800000 and becomes 00 00 80
    // 3F.
    void Float(int64_t AOffset, float AValue)
    {
        uint32_t u = 0;
        std::memcpy(&u, &AValue, 4); // the bit pattern of one value, not a record
        U32(AOffset, u);
    }
    // The whole fixed array: the text, then zeros to its end.
    template <size_t N> void Chars(int64_t AOffset, const TVyx4CappedText<N> &AValue)
    {
        // Fills 2 * N bytes, so N must fit the gap before the next field: the extend item's text
        // starts at 30 and its transform at 2032, which leaves room for 1001 units.
        for (size_t i = 0; i < N; ++i) {
            const char16_t c = AValue.at(i);
            FBlock[AOffset + 2 * i] = static_cast<char>(c & 0xFF);
            FBlock[AOffset + 2 * i + 1] = static_cast<char>(c >> 8);
        }
    }
    void Style(int64_t AOffset, const TrecVyx4NoteStyleIndex &AValue)
    {
        Byte(AOffset, AValue.MainStyle);
        Byte(AOffset + 1, AValue.SubStyle);
    }
    // Spans 20 bytes. Two unused bytes follow the flags at 8 and 9, and three follow the rotate
    // type at 12, so a transform at 2036 ends right before the field at 2056.
    void Transform(int64_t AOffset, const TrecVyx4SymbolTransform2 &AValue)
    {
        Float(AOffset, AValue.Sx);
        Float(AOffset + 4, AValue.Sy);
        Bool(AOffset + 8, AValue.bMirror);
        Bool(AOffset + 9, AValue.bItalic);
        Byte(AOffset + 12, AValue.Rotate.aType);
        Float(AOffset + 16, AValue.Rotate.Angle);
    }

private:
    char *FBlock;
};

// The header fills bytes 0 to 27 and the body starts at 28, in a form chosen by the type byte at
// 4. ClipStream_ReadItem uses the same offsets, so a change to one of the two must be made in the
// other as well.
void ClipStream_WriteItem(ClipStreamItemWriter &W, int32_t ABasicIndex, const TrecVyx4SectionItem_Attachments &AItem)
{
    W.Int(0, ABasicIndex);
    W.Byte(4, AItem.Header.aType);
    const TrecVyx4HorzLocation &l = AItem.Header.HorzLocation;
    W.Byte(8, l.aType);
    // The location types share bytes 12 to 19, and the type at 8 tells the reader how to take
    // them: a barline has an integer at 12 and a flag at 16, a measure position a float at 12.
    // With hltNone they stay zero.
    switch (l.aType) {
    case hltAbsLocate_Barline:
        W.Int(12, l.AbsLocate_Barline_MeasurePos);
        W.Bool(16, l.AbsLocate_Barline_bLeft);
        break;
    case hltAbsLocate_MeasurePos: W.Float(12, l.AbsLocate_MeasurePos_MeasurePos); break;
    case hltAbsLocate_BarlineAndNote:
        W.Int(12, l.AbsLocate_BarlineAndNote_BarlinePos);
        W.Int(16, l.AbsLocate_BarlineAndNote_NotePos);
        break;
    case hltAbsLocate_BasicIndex: W.Int(12, l.AbsLocate_BasicIndex_BasicIndex); break;
    case hltRelLocate_BarlineAndNote:
        W.Int(12, l.RelLocate_BarlineAndNote_BarlinesCount);
        W.Int(16, l.RelLocate_BarlineAndNote_NotesCount);
        break;
    case hltNone: break;
    }
    W.Float(20, AItem.Header.OffsetCoef.X);
    W.Float(24, AItem.Header.OffsetCoef.Y);
    switch (AItem.Header.aType) {
    case satitText: {
        const TrecVyx4SymbolAttachText &v = AItem.Text;
        W.Style(28, v.NoteStyleIndex);
        W.Byte(30, v.FontUsage);
        W.Chars(32, v.Text_ABC);
        W.Transform(2036, v.Transform);
        W.Byte(2056, v.Ocupy);
        W.U32(2060, v.Color);
        W.Bool(2064, v.bAutoColor);
        W.Bool(2065, v.bHide);
        break;
    }
    case satitFangZi: {
        const TrecVyx4SymbolAttachFangZi &v = AItem.FangZi;
        W.Style(28, v.NoteStyleIndex);
        W.Byte(30, v.FangZiType);
        W.Byte(31, v.ContinueStyle);
        W.Float(32, v.Length);
        // From 36 to the flag at 638 there is room for 301 units of two bytes.
        W.Chars(36, v.Text_ABC);
        W.Bool(638, v.bOcupy);
        W.Bool(639, v.bAutoAlign);
        break;
    }
    case satitArc: {
        const TrecVyx4SymbolAttachArc &v = AItem.Arc;
        W.Style(28, v.NoteStyleIndex);
        W.Byte(30, v.ContinueStyle);
        W.Float(32, v.Length_Full);
        W.Float(36, v.Length_LeftOrRight);
        W.Byte(40, v.Shape);
        W.Int(44, v.TupletNumber);
        W.Bool(48, v.bAutoAlign);
        W.Bool(49, v.bOcupy);
        W.Byte(50, v.ArrowStyle);
        break;
    }
    case satitDynamic: {
        const TrecVyx4SymbolAttachDynamic &v = AItem.ADynamic;
        W.Style(28, v.NoteStyleIndex);
        W.Float(32, v.Length);
        W.Bool(36, v.bJianRuo);
        W.Bool(37, v.bPartial);
        W.Bool(38, v.bOcupy);
        W.U32(40, v.Color);
        W.Bool(44, v.bAutoColor);
        break;
    }
    case satitOften: {
        const TrecVyx4SymbolAttachOften &v = AItem.Often;
        W.Style(28, v.NoteStyleIndex);
        W.Byte(30, v.ItemType);
        W.Transform(32, v.Transform);
        W.Byte(52, v.Ocupy);
        W.U32(56, v.Color);
        W.Bool(60, v.bAutoColor);
        break;
    }
    case satitExtend: {
        const TrecVyx4SymbolAttachExtend &v = AItem.Extend;
        W.Style(28, v.NoteStyleIndex);
        W.Chars(30, v.Text_ABC);
        W.Transform(2032, v.Transform);
        W.Byte(2052, v.Ocupy);
        W.U32(2056, v.Color);
        W.Bool(2060, v.bAutoColor);
        break;
    }
    case satitBranch: {
        // The branch is held through a pointer, so an item of this type must have one when it is
        // written.
        const TrecVyx4SymbolAttachBranch &v = *AItem.Branch;
        // 28: the sender's data pointer, meaningless elsewhere: zeros.
        W.Chars(32, v.FABCText_Voice);
        // The voice text has the bytes from 32 up to here, 2002 in all or 1001 units, with no
        // padding in between.
        W.Style(2034, v.NoteStyleIndex);
        W.Int(2036, v.InitMeter.FenZi);
        W.Int(2040, v.InitMeter.FenMu);
        W.Int(2044, v.InitBeatPos_8thCount);
        W.Chars(2048, v.ABCText_Lyrics);
        W.Transform(4052, v.Transform);
        W.Byte(4072, v.Ocupy);
        W.Bool(4073, v.bForceUseSubStyle);
        W.Byte(4074, v.SubStyleToForceUse);
        W.Byte(4075, v.FontUsageForLyric);
        W.U32(4076, v.Color);
        W.Bool(4080, v.bAutoColor);
        W.Bool(4081, v.bAutoAlign);
        // 4084: the alignment cache, rebuilt by the receiver: zeros.
        break;
    }
    case satitBrace: {
        const TrecVyx4SymbolAttachBrace &v = AItem.Brace;
        W.Style(28, v.NoteStyleIndex);
        W.Float(32, v.ControlOptions.AWCoef.AWCoef);
        // There is room for seven floats: the last starts at 36 + 4 * 6 = 60, and the hide level
        // follows at 64. Entries of a longer array would be overwritten by the fields written
        // next.
        for (size_t i = 0; i < v.ControlOptions.AWCoef.RightLineSpacingCoefArray.size(); ++i)
            W.Float(36 + 4 * static_cast<int64_t>(i), v.ControlOptions.AWCoef.RightLineSpacingCoefArray[i]);
        W.Byte(64, v.ControlOptions.HideLevel);
        W.Byte(65, v.ControlOptions.UnderlineConnectType);
        W.Byte(68, v.Ocupy);
        W.Float(72, v.Length);
        W.Byte(76, v.Style);
        W.Byte(77, v.Direction);
        W.Float(80, v.Length_ExtraLine);
        break;
    }
    }
}

// --- reading

class ClipStreamReader
{
public:
    // A null pointer or a negative size counts as no bytes at all, so the first Int fails before
    // the pointer is followed.
    ClipStreamReader(const char *ABytes, int64_t ASize) : FPos(ABytes), FLeft(ABytes ? ASize : 0)
    {
        if (FLeft < 0)
            FLeft = 0;
    }

    int64_t Left() const { return FLeft; }
    // With fewer than four bytes left, nothing is consumed and AValue keeps its old value.
    bool Int(int32_t &AValue)
    {
        if (FLeft < 4)
            return false;
        uint32_t u = 0;
        // The step through uint8_t matters where char is signed: a byte of 0x80 or more would
        // otherwise be sign-extended and set the bits above it.
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(FPos[i])) << (8 * i);
        AValue = static_cast<int32_t>(u);
        Skip(4);
        return true;
    }
    // A count of units or records of AUnitSize bytes that the bytes left can hold.
    bool Count(int64_t AUnitSize, int32_t &ACount)
    {
        // Int consumes the number first, so FLeft is what follows it. The product is taken in 64
        // bits, because 2147483647 units of 2 bytes would overflow 32. With 10 bytes left a string
        // count of 5 passes and 6 fails.
        return Int(ACount) && ACount >= 0 && static_cast<int64_t>(ACount) * AUnitSize <= FLeft;
    }
    bool String(QString &AValue)
    {
        int32_t n = 0;
        if (!Count(2, n))
            return false;
        // Count has bounded n by the bytes left, so neither this resize nor the loop goes beyond
        // the data.
        AValue.resize(n);
        for (int32_t i = 0; i < n; ++i)
            AValue[i] = QChar(static_cast<char16_t>(static_cast<uint8_t>(FPos[2 * i]) |
                                                    (static_cast<uint8_t>(FPos[2 * i + 1]) << 8)));
        Skip(2 * static_cast<int64_t>(n));
        return true;
    }
    // The next ASize bytes, or null when fewer are left.
    const char *Block(int64_t ASize)
    {
        if (FLeft < ASize)
            return nullptr;
        const char *p = FPos;
        Skip(ASize);
        return p;
    }

private:
    const char *FPos;
    int64_t FLeft;

    void Skip(int64_t N)
    {
        FPos += N;
        FLeft -= N;
    }
};

// One fixed-size item read field by field; every field is checked.
class ClipStreamItemReader
{
public:
    explicit ClipStreamItemReader(const char *ABlock) : FBlock(ABlock) {}
    // Goes only from true to false, so a run of fields can be read without a test after each one;
    // a single look at the end tells whether one of them was bad.
    bool Ok = true;

    uint8_t Byte(int64_t AOffset) const { return static_cast<uint8_t>(FBlock[AOffset]); }
    // The enum's values must run from 0 to ACount - 1 without gaps. A byte outside them fails the
    // item and yields value 0, so the result can be used in a switch before Ok is tested.
    template <typename E> E Enum(int64_t AOffset, int32_t ACount)
    {
        const uint8_t b = Byte(AOffset);
        if (b >= ACount)
            Ok = false;
        return static_cast<E>(b < ACount ? b : 0);
    }
    // Accepts every byte but 0 as true, although the writer sends only 1.
    bool Bool(int64_t AOffset) const { return Byte(AOffset) != 0; }
    uint32_t U32(int64_t AOffset) const
    {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(Byte(AOffset + i)) << (8 * i);
        return u;
    }
    int32_t Int(int64_t AOffset) const { return static_cast<int32_t>(U32(AOffset)); }
    // An infinity or NaN fails the item and gives 0, so such a number never gets into a record.
    float Float(int64_t AOffset)
    {
        const uint32_t u = U32(AOffset);
        float f = 0.0f;
        std::memcpy(&f, &u, 4);
        if (!std::isfinite(f)) {
            Ok = false;
            return 0.0f;
        }
        return f;
    }
    // To the first 0; the last unit is always the terminator.
    template <size_t N> void Chars(int64_t AOffset, TVyx4CappedText<N> &AValue) const
    {
        QString s;
        // Stops after N - 1 units, so a field that holds no 0 still leaves AValue room for its
        // terminator. What lies behind the first 0 is ignored: the units 41 42 0 43 give "AB".
        for (size_t i = 0; i + 1 < N; ++i) {
            const char16_t c = static_cast<char16_t>(Byte(AOffset + 2 * static_cast<int64_t>(i)) |
                                                     (Byte(AOffset + 2 * static_cast<int64_t>(i) + 1) << 8));
            if (c == 0)
                break;
            s.append(QChar(c));
        }
        AValue = TVyx4CappedText<N>::FromString(s);
    }
    TrecVyx4NoteStyleIndex Style(int64_t AOffset)
    {
        TrecVyx4NoteStyleIndex s;
        s.MainStyle = Enum<TVyx4NoteMainStyle>(AOffset, ClipStream_StyleCount);
        s.SubStyle = Enum<TVyx4NoteSubStyle>(AOffset + 1, ClipStream_StyleCount);
        return s;
    }
    // A bad rotate type or a number that is not finite clears Ok; the transform is returned all
    // the same, and the caller's test of Ok rejects the item.
    TrecVyx4SymbolTransform2 Transform(int64_t AOffset)
    {
        TrecVyx4SymbolTransform2 t;
        t.Sx = Float(AOffset);
        t.Sy = Float(AOffset + 4);
        t.bMirror = Bool(AOffset + 8);
        t.bItalic = Bool(AOffset + 9);
        t.Rotate.aType = Enum<TVyx4RotateType>(AOffset + 12, ClipStream_RotateTypeCount);
        t.Rotate.Angle = Float(AOffset + 16);
        return t;
    }

private:
    const char *FBlock;
};

// Takes the fields from the offsets where ClipStream_WriteItem puts them. On false, ABasicIndex
// and AItem may be partly filled, so the caller has to drop them.
bool ClipStream_ReadItem(ClipStreamItemReader &R, int32_t &ABasicIndex, TrecVyx4SectionItem_Attachments &AItem)
{
    ABasicIndex = R.Int(0);
    AItem.Header.aType = R.Enum<TVyx4SectionAttachmentsItemType>(4, Vyx4SectionAttachmentsItemTypeCount);
    TrecVyx4HorzLocation &l = AItem.Header.HorzLocation;
    // Only the fields of the location type found at 8 are read below; this puts those of the other
    // types at their defaults.
    l = TrecVyx4HorzLocation();
    l.aType = R.Enum<TVyx4ABCHorzLocationType>(8, ClipStream_LocationTypeCount);
    switch (l.aType) {
    case hltAbsLocate_Barline:
        l.AbsLocate_Barline_MeasurePos = R.Int(12);
        l.AbsLocate_Barline_bLeft = R.Bool(16);
        break;
    case hltAbsLocate_MeasurePos: l.AbsLocate_MeasurePos_MeasurePos = R.Float(12); break;
    case hltAbsLocate_BarlineAndNote:
        l.AbsLocate_BarlineAndNote_BarlinePos = R.Int(12);
        l.AbsLocate_BarlineAndNote_NotePos = R.Int(16);
        break;
    case hltAbsLocate_BasicIndex: l.AbsLocate_BasicIndex_BasicIndex = R.Int(12); break;
    case hltRelLocate_BarlineAndNote:
        l.RelLocate_BarlineAndNote_BarlinesCount = R.Int(12);
        l.RelLocate_BarlineAndNote_NotesCount = R.Int(16);
        break;
    case hltNone: break;
    }
    AItem.Header.OffsetCoef.X = R.Float(20);
    AItem.Header.OffsetCoef.Y = R.Float(24);
    // A bad type byte has been turned into 0 by now, and the switch would read the body as that
    // kind. The item is lost in any case, so the body is not read.
    if (!R.Ok)
        return false;
    switch (AItem.Header.aType) {
    case satitText: {
        TrecVyx4SymbolAttachText &v = AItem.Text;
        v.NoteStyleIndex = R.Style(28);
        v.FontUsage = R.Enum<TVyx4FontUsage>(30, Vyx4FontUsageCount);
        R.Chars(32, v.Text_ABC);
        v.Transform = R.Transform(2036);
        v.Ocupy = R.Byte(2056);
        v.Color = R.U32(2060);
        v.bAutoColor = R.Bool(2064);
        v.bHide = R.Bool(2065);
        break;
    }
    case satitFangZi: {
        TrecVyx4SymbolAttachFangZi &v = AItem.FangZi;
        v.NoteStyleIndex = R.Style(28);
        v.FangZiType = R.Enum<TVyx4AttachFangZiType>(30, ClipStream_FangZiTypeCount);
        v.ContinueStyle = R.Enum<TVyx4LineSymbolContinueStyle>(31, ClipStream_ContinueStyleCount);
        v.Length = R.Float(32);
        R.Chars(36, v.Text_ABC);
        v.bOcupy = R.Bool(638);
        v.bAutoAlign = R.Bool(639);
        break;
    }
    case satitArc: {
        TrecVyx4SymbolAttachArc &v = AItem.Arc;
        v.NoteStyleIndex = R.Style(28);
        v.ContinueStyle = R.Enum<TVyx4LineSymbolContinueStyle>(30, ClipStream_ContinueStyleCount);
        v.Length_Full = R.Float(32);
        v.Length_LeftOrRight = R.Float(36);
        v.Shape = R.Enum<TVyx4SymbolArcShape>(40, ClipStream_ArcShapeCount);
        // Integers are taken as they are, whatever their value; what can fail an item is an enum
        // byte out of range or a float that is not finite.
        v.TupletNumber = R.Int(44);
        v.bAutoAlign = R.Bool(48);
        v.bOcupy = R.Bool(49);
        v.ArrowStyle = R.Enum<TVyx4ArcArrowStyle>(50, ClipStream_ArrowStyleCount);
        break;
    }
    case satitDynamic: {
        TrecVyx4SymbolAttachDynamic &v = AItem.ADynamic;
        v.NoteStyleIndex = R.Style(28);
        v.Length = R.Float(32);
        v.bJianRuo = R.Bool(36);
        v.bPartial = R.Bool(37);
        v.bOcupy = R.Bool(38);
        v.Color = R.U32(40);
        v.bAutoColor = R.Bool(44);
        break;
    }
    case satitOften: {
        TrecVyx4SymbolAttachOften &v = AItem.Often;
        v.NoteStyleIndex = R.Style(28);
        v.ItemType = R.Enum<TVyx4AttachmentsGroupItemType_Often>(30, Vyx4AttachmentsGroupItemTypeCount_Often);
        v.Transform = R.Transform(32);
        v.Ocupy = R.Byte(52);
        v.Color = R.U32(56);
        v.bAutoColor = R.Bool(60);
        break;
    }
    case satitExtend: {
        TrecVyx4SymbolAttachExtend &v = AItem.Extend;
        v.NoteStyleIndex = R.Style(28);
        R.Chars(30, v.Text_ABC);
        v.Transform = R.Transform(2032);
        v.Ocupy = R.Byte(2052);
        v.Color = R.U32(2056);
        v.bAutoColor = R.Bool(2060);
        break;
    }
    case satitBranch: {
        TrecVyx4SymbolAttachBranch &v = *AItem.Branch;
        R.Chars(32, v.FABCText_Voice);
        v.NoteStyleIndex = R.Style(2034);
        v.InitMeter.FenZi = R.Int(2036);
        v.InitMeter.FenMu = R.Int(2040);
        v.InitBeatPos_8thCount = R.Int(2044);
        R.Chars(2048, v.ABCText_Lyrics);
        v.Transform = R.Transform(4052);
        v.Ocupy = R.Byte(4072);
        v.bForceUseSubStyle = R.Bool(4073);
        // Checked even when bForceUseSubStyle is false, so a sender must put a valid style here
        // although it is not in force.
        v.SubStyleToForceUse = R.Enum<TVyx4NoteSubStyle>(4074, ClipStream_StyleCount);
        v.FontUsageForLyric = R.Enum<TVyx4FontUsage>(4075, Vyx4FontUsageCount);
        v.Color = R.U32(4076);
        v.bAutoColor = R.Bool(4080);
        v.bAutoAlign = R.Bool(4081);
        break;
    }
    case satitBrace: {
        TrecVyx4SymbolAttachBrace &v = AItem.Brace;
        v.NoteStyleIndex = R.Style(28);
        v.ControlOptions.AWCoef.AWCoef = R.Float(32);
        // The length comes from the receiver's array and is not in the stream: the first float is
        // at 36, the second at 40. A bad one clears Ok and the loop goes on.
        for (size_t i = 0; i < v.ControlOptions.AWCoef.RightLineSpacingCoefArray.size(); ++i)
            v.ControlOptions.AWCoef.RightLineSpacingCoefArray[i] = R.Float(36 + 4 * static_cast<int64_t>(i));
        v.ControlOptions.HideLevel = R.Enum<TVyx4SymbolHideLevel>(64, ClipStream_HideLevelCount);
        v.ControlOptions.UnderlineConnectType = R.Enum<TVyx4UnderlineConnectType>(65, ClipStream_UnderlineConnectCount);
        v.Ocupy = R.Byte(68);
        v.Length = R.Float(72);
        v.Style = R.Enum<TVyx4AttachBraceStyle>(76, ClipStream_BraceStyleCount);
        v.Direction = R.Enum<TVyx4AttachBraceDirection>(77, ClipStream_BraceDirectionCount);
        v.Length_ExtraLine = R.Float(80);
        break;
    }
    }
    // Ok still counts the header's fields too, as nothing sets it back to true.
    return R.Ok;
}

// Ends a read that stopped halfway: the record is emptied, so that no half-read content is left in
// it, and the false lets a caller return the call itself.
template <typename T> bool ClipStream_Fail(T &AData)
{
    AData.Clear();
    return false;
}

} // namespace

// The order is symbol count, voice text, number of attachments and their blocks, number of lyrics
// and their items. Nothing in the stream marks a field, so the reader must take them in the same
// order. With an empty text and no items it is 16 bytes: four integers.
QByteArray ClipBoardData_ToMemeoryStream(const TrecVyx4ClipBoardData_StandardMode &AData)
{
    ClipStreamWriter w;
    w.Int(AData.BasicSymbolCount);
    w.String(AData.ABCText_VoiceSection);
    w.Int(static_cast<int32_t>(AData.AttachmentsInfoArray.size()));
    for (const TrecVyx4ClipBoardData_StandardMode_AttachmentsInfoItem &item : AData.AttachmentsInfoArray) {
        // Kept as an offset because the append may move the buffer. The pointer is taken after it,
        // and nothing more is appended while iw is in use.
        const qsizetype at = w.Bytes.size();
        w.Bytes.append(QByteArray(ClipStream_ItemSize, '\0'));
        ClipStreamItemWriter iw(w.Bytes.data() + at);
        ClipStream_WriteItem(iw, item.BasicIndex, item.AttachmentsItem);
    }
    w.Int(static_cast<int32_t>(AData.LyricsInfoArray.size()));
    // Unlike the attachment blocks, lyric items differ in length: a text of 5 units takes 4 + 4 +
    // 4 + 10 = 22 bytes.
    for (const TrecVyx4ClipboardData_StandardMode_LyricsInfoItem &item : AData.LyricsInfoArray) {
        w.Int(item.VerseIndex);
        w.Int(item.StartOffset);
        w.String(item.ABCText);
    }
    return w.Bytes;
}

// The content is a single counted string: 3 units give 4 + 6 = 10 bytes.
QByteArray ClipBoardData_ToMemeoryStream(const TrecVyx4ClipBoardData_ExtendMode &AData)
{
    ClipStreamWriter w;
    w.String(AData.ABCText);
    return w.Bytes;
}

// The same text gives the same bytes as in the extend mode, so the stream alone does not tell the
// two apart.
QByteArray ClipBoardData_ToMemeoryStream(const TrecVyx4ClipBoardData_PageMode &AData)
{
    ClipStreamWriter w;
    w.String(AData.ABCText);
    return w.Bytes;
}

// The items go out as a count and one ABC text each, not as fixed blocks. The reader parses the
// texts again, so only what ToABCText puts into them gets across.
QByteArray ClipBoardData_ToMemeoryStream(const TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &AData)
{
    ClipStreamWriter w;
    w.Int(static_cast<int32_t>(AData.Items.size()));
    for (const TrecVyx4SectionItem_Attachments &item : AData.Items)
        w.String(item.ToABCText());
    return w.Bytes;
}

// Old content is dropped before the first byte is read, and a failure leaves the record empty.
// Bytes after the last lyric item are not looked at.
bool ClipBoardData_FromMemeoryStream(const char *ABytes, int64_t ASize, TrecVyx4ClipBoardData_StandardMode &AData)
{
    AData.Clear();
    ClipStreamReader r(ABytes, ASize);
    int32_t count = 0;
    // The calls run from left to right in stream order and stop at the first failure; swapping two
    // of them would read one field's bytes as another's.
    if (!r.Int(AData.BasicSymbolCount) || !r.String(AData.ABCText_VoiceSection) || !r.Count(ClipStream_ItemSize, count))
        return ClipStream_Fail(AData);
    AData.AttachmentsInfoArray.resize(static_cast<size_t>(count));
    for (TrecVyx4ClipBoardData_StandardMode_AttachmentsInfoItem &item : AData.AttachmentsInfoArray) {
        // Block does not return null here: Count has shown that all the blocks fit into the bytes
        // left, and each turn takes exactly one.
        ClipStreamItemReader ir(r.Block(ClipStream_ItemSize));
        if (!ClipStream_ReadItem(ir, item.BasicIndex, item.AttachmentsItem))
            return ClipStream_Fail(AData);
    }
    // Each lyric item takes at least its two integers and its string's count.
    if (!r.Count(12, count))
        return ClipStream_Fail(AData);
    // With 100 bytes left Count lets at most 8 items through, as 8 * 12 = 96, so the size asked
    // for stays in proportion to the data. The texts need bytes of their own, so an item can still
    // fail in the loop.
    AData.LyricsInfoArray.resize(static_cast<size_t>(count));
    for (TrecVyx4ClipboardData_StandardMode_LyricsInfoItem &item : AData.LyricsInfoArray)
        if (!r.Int(item.VerseIndex) || !r.Int(item.StartOffset) || !r.String(item.ABCText))
            return ClipStream_Fail(AData);
    return true;
}

bool ClipBoardData_FromMemeoryStream(const char *ABytes, int64_t ASize, TrecVyx4ClipBoardData_ExtendMode &AData)
{
    AData.Clear();
    ClipStreamReader r(ABytes, ASize);
    // ClipStream_Fail runs only when the string could not be read, and its false becomes the
    // result.
    return r.String(AData.ABCText) || ClipStream_Fail(AData);
}

bool ClipBoardData_FromMemeoryStream(const char *ABytes, int64_t ASize, TrecVyx4ClipBoardData_PageMode &AData)
{
    AData.Clear();
    ClipStreamReader r(ABytes, ASize);
    return r.String(AData.ABCText) || ClipStream_Fail(AData);
}

bool ClipBoardData_FromMemeoryStream(const char *ABytes, int64_t ASize,
                                     TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &AData)
{
    AData.Clear();
    ClipStreamReader r(ABytes, ASize);
    int32_t count = 0;
    // Each text brings at least its own four-byte count, so 4 is the least an item can take.
    if (!r.Count(4, count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        QString line;
        if (!r.String(line))
            return false;
        TrecVyx4SectiontItemWithParseInfo_Attachments parsed;
        int32_t end = 0;
        // The range covers the whole line, from 0 to its length; a line the parser refuses ends
        // the read.
        if (!ABC_ParseAttachmentsItem(line, TQvRange::Create(0, static_cast<int32_t>(line.size())), parsed, end))
            return false;
        AData.AddItem(parsed.Value);
    }
    return true;
}

// False means an unknown kind, and AStream is then empty. A clipboard without content still gives
// true, with its zero counts written, so the result does not tell whether there was anything to
// send.
bool ClipBoardData_ToMemeoryStream(const TrecVyx4SimpleBufferInternalStatus &AStatus, int32_t AKind,
                                   QByteArray &AStream)
{
    AStream.clear();
    switch (AKind) {
    case ckStandardMode: AStream = ClipBoardData_ToMemeoryStream(AStatus.ClipBoardData_StandardMode); return true;
    case ckExtendMode: AStream = ClipBoardData_ToMemeoryStream(AStatus.ClipBoardData_ExtendMode); return true;
    case ckPageMode: AStream = ClipBoardData_ToMemeoryStream(AStatus.ClipBoardData_PageMode); return true;
    case ckAttachmentsOfSingleBasicSymbol:
        AStream = ClipBoardData_ToMemeoryStream(AStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol);
        return true;
    default: return false;
    }
}

// AKind must be the kind the bytes were made with, since the stream does not name it. A known kind
// replaces only its own record, which a failed read has already cleared of its old content; an
// unknown one returns false and leaves AStatus as it was.
bool ClipBoardData_FromMemeoryStream(TrecVyx4SimpleBufferInternalStatus &AStatus, int32_t AKind,
                                     const char *ABytes, int64_t ASize)
{
    switch (AKind) {
    case ckStandardMode: return ClipBoardData_FromMemeoryStream(ABytes, ASize, AStatus.ClipBoardData_StandardMode);
    case ckExtendMode: return ClipBoardData_FromMemeoryStream(ABytes, ASize, AStatus.ClipBoardData_ExtendMode);
    case ckPageMode: return ClipBoardData_FromMemeoryStream(ABytes, ASize, AStatus.ClipBoardData_PageMode);
    case ckAttachmentsOfSingleBasicSymbol:
        return ClipBoardData_FromMemeoryStream(ABytes, ASize,
                                               AStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol);
    default: return false;
    }
}
