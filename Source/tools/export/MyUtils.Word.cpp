/*
 * Builds a .docx document step by step through static calls that share one hidden state. The order
 * is OpenApplication, NewDoc, the calls that add content, SaveDoc and ExitApplication. The content
 * calls fetch the writer through WordDoc and return false when there is none.
 */
#include "tools/export/MyUtils.Word.h"

#include "platform/office/DocxWriter.h"

#include <memory>

namespace {

// Being open and having a document are separate: after OpenApplication alone, bOpen is true and
// Doc is still null.
struct TWordState
{
    bool bOpen = false;
    std::unique_ptr<plat::office::DocxWriter> Doc;
    QString LastError;
};

TWordState &WordState()
{
    static TWordState state;
    return state;
}

// Null before OpenApplication as well as before NewDoc, so one test in the callers covers both.
plat::office::DocxWriter *WordDoc()
{
    TWordState &s = WordState();
    return s.bOpen ? s.Doc.get() : nullptr;
}

} // namespace

bool TQvMyUtilsWord::OpenApplication(QString &ExceptionMsg)
{
    ExceptionMsg.clear();
    WordState().bOpen = true;
    return true;
}

bool TQvMyUtilsWord::BuildIsDocx(const QString &ABuild)
{
    // "16.0" gives 16 and passes, "11.0" fails as 11 is not above 11, and "16" fails for lack of a
    // point.
    const qsizetype point = ABuild.indexOf(u'.');
    if (point < 0)
        return false;
    bool ok = false;
    const int major = ABuild.left(point).toInt(&ok);
    return ok && major > 11;
}

bool TQvMyUtilsWord::GetVersion(bool &bIsDocx, QString &Version)
{
    bIsDocx = false;
    Version.clear();
    if (!WordState().bOpen)
        return false;
    Version = QString::fromLatin1(WriterBuild);
    bIsDocx = BuildIsDocx(Version);
    return true;
}

bool TQvMyUtilsWord::NewDoc()
{
    TWordState &s = WordState();
    if (!s.bOpen)
        return false;
    // Replaces an earlier document, whose unsaved content is lost.
    s.Doc = std::make_unique<plat::office::DocxWriter>();
    return true;
}

bool TQvMyUtilsWord::AddText(const QString &AText)
{
    plat::office::DocxWriter *doc = WordDoc();
    if (!doc)
        return false;
    doc->AddText(AText);
    return true;
}

bool TQvMyUtilsWord::LineFeed()
{
    plat::office::DocxWriter *doc = WordDoc();
    if (!doc)
        return false;
    doc->LineFeed();
    return true;
}

bool TQvMyUtilsWord::AddLineText(const QString &AText)
{
    return AddText(AText) && LineFeed();
}

bool TQvMyUtilsWord::AddPageBreak()
{
    plat::office::DocxWriter *doc = WordDoc();
    if (!doc)
        return false;
    doc->AddPageBreak();
    return true;
}

bool TQvMyUtilsWord::SetPageSize(float AWidthMm, float AHeightMm)
{
    plat::office::DocxWriter *doc = WordDoc();
    if (!doc)
        return false;
    doc->SetPageSize(AWidthMm, AHeightMm);
    return true;
}

bool TQvMyUtilsWord::AddPicture(const QByteArray &APng, float AWidthMm, float AHeightMm)
{
    plat::office::DocxWriter *doc = WordDoc();
    if (!doc || APng.isEmpty())
        return false;
    doc->AddPicture(APng, AWidthMm, AHeightMm);
    return true;
}

bool TQvMyUtilsWord::SaveDoc(const QString &AFileName)
{
    TWordState &s = WordState();
    plat::office::DocxWriter *doc = WordDoc();
    if (!doc) {
        // LastError is set only while saving; a failed content call leaves it as it was.
        s.LastError = QStringLiteral("no document");
        return false;
    }
    return doc->Save(AFileName, s.LastError);
}

bool TQvMyUtilsWord::ExitApplication()
{
    TWordState &s = WordState();
    const bool bWasOpen = s.bOpen;
    s.bOpen = false;
    // Frees the document but keeps LastError, which can still be read after the exit.
    s.Doc.reset();
    return bWasOpen;
}

const QString &TQvMyUtilsWord::LastError()
{
    return WordState().LastError;
}
