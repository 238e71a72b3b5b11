// Fuzz target for the text token reader and the inline element notation.
//
// Input: byte 0 picks where the range starts inside the text (modulo its length) and, by
// its top bit, whether the text is read quoted; the rest is the text as UTF-16LE. Checks:
// nothing crashes; a failed reading reports -1 and an invalid record; a successful one
// ends inside the range, its header, token items and every element's range lie inside
// what it read, and the elements follow one another without gaps; the token the writer
// makes of a quoted text reads back to the same text and writes the same token again.
// The symbol's layout (measure only) runs on every text read. Any text put into an
// attached text item and written into a document reads back as the same characters.
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SymbolText.h"

#include <QGuiApplication>

#include "FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using kvfuzz::Check;
using kvfuzz::Fail;
using kvfuzz::Inside;

void CheckText(const QString &T, const TQvRange &R, bool bQuoted)
{
    TrecVyx4ABCParseInfo_Text info;
    int32_t e = 0;
    if (!ABC_ParseText(T, R, bQuoted, info, e)) {
        Check(e == -1, "failure with an end");
        Check(!info.IsValid() && info.ElementArrayWithParseInfo.empty(), "failure with a record");
        return;
    }
    Check(e >= R.StartIndex && e <= R.GetEndIndex(), "end outside the range");
    Check(info.Header.aType == pitText, "header kind");
    const TQvRange read = TQvRange::Create2(R.StartIndex, e);
    Check(info.Header.ABCTextRange == read, "header range");
    for (const TrecVyx4ABCTokenInfoItem &t : info.Header.TokenItems)
        Check(Inside(read, t.ABCTextRange), "token item outside the text");
    const bool multi = info.Value.Text_ABC.contains(QStringLiteral("\\n"));
    int32_t next = bQuoted ? R.StartIndex + 1 : R.StartIndex;
    for (const TrecVyx4ABCParseInfo_TextElement &el : info.ElementArrayWithParseInfo) {
        Check(el.Header.IsValid() && Inside(read, el.Header.ABCTextRange), "element range outside the text");
        Check(el.Element.aType != stetInvalid, "invalid element");
        for (const TrecVyx4ABCTokenInfoItem &t : el.Header.TokenItems)
            Check(Inside(read, t.ABCTextRange), "element token item outside the text");
        if (!multi) {
            Check(el.Header.ABCTextRange.StartIndex == next, "elements not one after another");
            next = el.Header.ABCTextRange.GetEndIndex() + 1;
        }
        Check(el.Element.GetNormalText().size() <= 1000, "normal text too long");
    }
    // The writer's token reads back to the same text and options.
    if (bQuoted) {
        const QString w = info.Value.ToABCText(false);
        TrecVyx4ABCParseInfo_Text again;
        int32_t e2 = -1;
        Check(ABC_ParseText(w, TQvRange::Create(0, int32_t(w.size())), true, again, e2), "written token does not read");
        Check(e2 == int32_t(w.size()) - 1, "written token reads short");
        Check(again.Value.Text_ABC == info.Value.Text_ABC, "text changed by writing");
        // Options are written rounded, so the second writing is compared with the first.
        Check(again.Value.ToABCText(false) == w, "token changed by writing it again");
    }
    // Measuring never crashes (short texts only: measuring is slow under the sanitizers).
    if (read.Length <= 64) {
        TGPRectF box;
        TVyx4SymbolText::CreatePath_Text_FromElementArray(info.GetElementArray(), TGPPointF(0.0f, 0.0f), fuText, box,
                                                          true);
    }
}

// The item writer escapes what would split the value or start a comment, so the text
// comes back whole (texts short enough that their escapes stay within 1000 characters).
void CheckAttachTextReadBack(const QString &T)
{
    if (T.size() > 160)
        return;
    TrecVyx4SectionItem_Attachments item;
    item.SetToDefaultForText();
    item.Text.SetABCText(T);
    const QString line = item.ToABCText();
    const TVyx4ABCBuffer doc(QStringLiteral(".Attachments\r") + line);
    Check(doc.Section_Attachments.GetCount() == 1, "attached text item does not read back");
    const TrecVyx4SymbolAttachText &back = doc.Section_Attachments.Buffer[0].Value.Text;
    Check(ABC_UnescapeText(back.GetABCText()) == ABC_UnescapeText(item.Text.GetABCText()),
          "attached text reads back changed");
    Check(back.bAutoColor && !back.bHide && back.Transform.IsDefault(), "values after the text read back changed");
    Check(doc.Section_Attachments.Buffer[0].Value.ToABCText() == line, "attached text item writes back changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    kvfuzz::TargetName() = "text";
    static int argc = 1;
    static char arg0[] = "kv-fuzz-text";
    static char *argv[] = {arg0, nullptr};
    static const bool ready = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv); // the text measuring needs the font machinery
        DocOptions().SetToDefault();
        PureNoteStyle_SetupAll();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        // The music font holds fonts of the toolkit, which must go before the toolkit's
        // own statics do at exit: make it now and free it first.
        TGPRectF box;
        TVyx4SymbolText::CreatePath_Text_FromABCText(QStringLiteral("a"), TGPPointF(0.0f, 0.0f), fuText, box, true);
        std::atexit([] { MusicFont_Free(); });
        return true;
    }();
    (void)ready;
    if (Size < 1)
        return 0;
    const uint8_t pick = Data[0];
    const QString T = kvfuzz::InputText(Data, Size);
    if (T.isEmpty() || T.size() > 2000)
        return 0;
    const bool quoted = (pick & 0x80) != 0;
    CheckText(T, TQvRange::Create(0, int32_t(T.size())), quoted);
    const int32_t start = int32_t((pick & 0x7F) % T.size());
    CheckText(T, TQvRange::Create2(start, int32_t(T.size()) - 1), quoted);
    CheckAttachTextReadBack(T);
    return 0;
}
