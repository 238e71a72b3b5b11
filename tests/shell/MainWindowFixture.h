#pragma once
// What the main window's tests share: a real main window, shown offscreen, that loads
// documents written into a private folder, and the ways a user reaches it (keys, the
// wheel) sent through the application like real input.
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Keys.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "support/shell/ShellHarness.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace kvtest {

// A whole document around a voice section; the options and fonts sections may hold items.
inline QString MainWindowDoc(const QString &AVoice, const QString &AOptions = QString(),
                             const QString &AFonts = QString())
{
    const QString header = TVyx4ABCBuffer::CreateEmptyDoc().section(QStringLiteral("\r\n"), 0, 0);
    return header + QStringLiteral("\r\r.Options\r") + AOptions + QStringLiteral("\r\r.Fonts\r") + AFonts +
           QStringLiteral("\r\r.Title\r\r.Voice\r") + AVoice + QStringLiteral("\r\r.Words\r\r.Attachments\r\r.Page\r");
}

// ADoc with ALines written at the head of its section ASection (".Title", ".Words",
// ".Attachments", ...).
inline QString WithSectionLines(QString ADoc, const QString &ASection, const QStringList &ALines)
{
    if (!ALines.isEmpty())
        ADoc.replace(ASection + u'\r', ASection + u'\r' + ALines.join(u'\r') + u'\r');
    return ADoc;
}

// Two pages: the first paragraph ends with a page break.
inline QString MainWindowTwoPageVoice()
{
    return QStringLiteral("1 2 3 4 | 5 6 7 1' | $(True,0.00,1.00,True)\r2 3 4 5 | 6 7 1' 2' |");
}

class MainWindowTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        // Only after the window's first activation does a resize lay the pages out.
        MainForm_FirstActivated() = true;
        Form = std::make_unique<TFormVyx4Main>();
        Form->resize(900, 700);
        Form->show();
        Form->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        Form.reset();
        MainForm_FirstActivated() = false;
        ShellTest::TearDown();
    }

    std::unique_ptr<TFormVyx4Main> Form;
    QTemporaryDir Dir;

    QString WriteDoc(const QString &AName, const QString &AText)
    {
        const QString path = Dir.filePath(AName);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TVyx4Document::ABCTextToFileBytes(AText));
        return path;
    }

    // Loads the text as a document file; the test fails when the load does not succeed.
    QString Load(const QString &AText, const QString &AName = QStringLiteral("doc.vyxabc"))
    {
        const QString path = WriteDoc(AName, AText);
        EXPECT_TRUE(Form->Files().LoadFile(path, QString(), false));
        return path;
    }

    TVyx4SimpleBuffer &Model()
    {
        TVyx4SimpleBuffer *m = Form->GetSimpleBuffer();
        if (!m)
            throw std::runtime_error("the main window has no score model");
        return *m;
    }

    QString Text() const { return Form->Document().GetLinesText(); }

    // A change of the text as every text-changing command makes it: the replacement, a
    // full redraw and one undo snapshot.
    void Edit(const TrecVyx4ABCTextReplaceItem &AItem)
    {
        Form->Document().ReplaceText(AItem);
        Form->Redraw(false);
        Form->UndoRedo_AddItem();
    }
    // Appends notes at the end of the voice section's last line.
    void AppendNotes(const QString &ANotes)
    {
        const int32_t at = int32_t(Text().indexOf(QStringLiteral("\r\r.Words")));
        ASSERT_GE(at, 0);
        TrecVyx4ABCTextReplaceItem item;
        item.InitializeForInsert(at, QStringLiteral(" ") + ANotes);
        Edit(item);
    }

    // A key press and release sent to the widget through the application, as the window
    // system delivers it.
    static void Key(QWidget *ATarget, int AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier,
                    const QString &AText = QString())
    {
        QKeyEvent press(QEvent::KeyPress, AKey, AMods, AText);
        QCoreApplication::sendEvent(ATarget, &press);
        QKeyEvent release(QEvent::KeyRelease, AKey, AMods, AText);
        QCoreApplication::sendEvent(ATarget, &release);
    }
    // Characters typed into the widget one after the other.
    static void Type(QWidget *ATarget, const QString &AText)
    {
        for (const QChar c : AText)
            Key(ATarget, c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
    }
    void SwitchTabWithCtrlTab(QWidget *AFrom) { Key(AFrom, Qt::Key_Tab, Qt::ControlModifier); }

    // --- what the command tests do to the window between commands
    // The voice section's text, between its heading and the lyrics section.
    QString VoiceSection() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Voice\r")) + 7;
        const qsizetype to = t.indexOf(QStringLiteral("\r\r.Words"));
        return t.mid(from, to - from);
    }
    int32_t UndoSteps() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }
    void PlaceCaret(int32_t AIndex, bool bRight)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, bRight));
        Form->Redraw_Fast(false);
    }
    // The symbols AFrom to ATo selected.
    void SelectSymbols(int32_t AFrom, int32_t ATo)
    {
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(AFrom, false), TrecVyx4CaretPos_Index::Create(ATo, true));
        Form->SetSelection(s);
        Form->Redraw_Fast(false);
    }
    void HighlightBasicSymbol(int32_t AIndex)
    {
        TrecVyx4Highlight h;
        h.InitializeToBasic(AIndex);
        Form->SetHighlight(h);
        Form->Redraw_Fast(false);
    }
    void HighlightAttachSymbol(int32_t AIndex)
    {
        TrecVyx4Highlight h;
        h.InitializeToAttach(AIndex);
        Form->SetHighlight(h);
        Form->Redraw_Fast(false);
    }
    // One undo step from ABefore to the text now, walked back and forth.
    void ExpectOneUndoStep(const QString &ABefore, int32_t AUndoBefore)
    {
        const QString after = Text();
        EXPECT_NE(after, ABefore);
        EXPECT_EQ(UndoSteps(), AUndoBefore + 1);
        Form->ViewCommands().Operation_Undo();
        EXPECT_EQ(Text(), ABefore);
        Form->ViewCommands().Operation_Redo();
        EXPECT_EQ(Text(), after);
    }
    void ExpectNoChange(const QString &ABefore, int32_t AUndoBefore)
    {
        EXPECT_EQ(Text(), ABefore);
        EXPECT_EQ(UndoSteps(), AUndoBefore);
    }
};

// Checks the score tab's last picture: page 0 of the view stands on white paper with the
// music in ink on it. With KV_SAVE_SHOTS set to a folder, the picture is saved there as
// AShotName for a person to look at.
inline void ExpectFirstPageDrawnOnWhitePaper(TFormVyx4Main &AForm, const QString &AShotName)
{
    const QImage &img = AForm.ScorePanel->PaintBox->MemBitmap();
    ASSERT_FALSE(img.isNull());
    // The picture only grows with the window; what the window shows is its top-left part.
    if (const QByteArray out = qgetenv("KV_SAVE_SHOTS"); !out.isEmpty()) {
        const qreal dpr = img.devicePixelRatio();
        const QSize shown = AForm.ScorePanel->PaintBox->size() * dpr;
        img.copy(QRect(QPoint(0, 0), shown)).save(QString::fromLocal8Bit(out) + u'/' + AShotName);
    }
    const TVyx4SimpleBuffer *m = AForm.GetSimpleBuffer();
    ASSERT_TRUE(m);
    ASSERT_FALSE(m->PageRectArray_View.empty());
    const auto r = AForm.ScorePanel->ViewRectToDeviceRect(m->PageRectArray_View[0]);
    const QRect onDevice = QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)) & img.rect();
    ASSERT_FALSE(onDevice.isEmpty());
    int white = 0, ink = 0;
    for (int y = onDevice.top() + 2; y < onDevice.bottom() - 2; y += 2)
        for (int x = onDevice.left() + 2; x < onDevice.right() - 2; x += 2) {
            const QRgb c = img.pixel(x, y);
            if (qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240)
                ++white;
            else if (qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80)
                ++ink;
        }
    EXPECT_GT(white, ink * 10) << "the paper is not white";
    EXPECT_GT(ink, 20) << "no music on the page";
}

} // namespace kvtest
