#pragma once
// A main window made as the program's main block makes it (MainForm_Create), in a private
// program folder and installed data folder of its own, activated offscreen; with the answers a test gives to the
// save question and the file dialogs.
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "platform/shell/InstanceLock.h"
#include "platform/shell/ProgramFolder.h"
#include "gui/KvDialogSeam.h"
#include "shell/MainWindowFixture.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <memory>

namespace kvtest {

class MainWindowLifeTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Home.isValid());
        ASSERT_TRUE(Dir.isValid());
        plat::shell::ProgramFolder_Set(Home.path());
        ASSERT_TRUE(Data.isValid());
        FOldData = plat::shell::InstalledDataFolder();
        plat::shell::InstalledDataFolder_Set(Data.path());
        // The records that hold paths of the program folder take the new one.
        ViewStatus_SetToDefault();
        ApplicationOptions().SetToDefault(true);
        // The start-work window would stop every start that opens no document; the tests
        // that want it ask for it.
        ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
        MainForm_FirstActivated() = false;
        // A close in a test ends no event loop.
        QApplication::setQuitOnLastWindowClosed(false);
        // The test process plays the copy that runs alone unless a test says otherwise.
        plat::shell::ReleaseProgramInstanceLock();
    }
    void TearDown() override
    {
        Stop();
        KvSetModalRunner({});
        KvSetFileNameAsker({});
        plat::shell::ReleaseProgramInstanceLock();
        plat::shell::InstalledDataFolder_Set(FOldData);
        ShellTest::TearDown();
    }

    // Makes the window with the arguments, shows and activates it.
    void Start(const QStringList &AArguments)
    {
        Form = MainForm_Create(AArguments);
        Form->show();
        Form->activateWindow();
        QApplication::processEvents();
        EXPECT_TRUE(MainForm_FirstActivated()) << "the window was not activated";
    }
    // The window goes without its close question; the next Start is a new process start.
    void Stop()
    {
        if (Form && Form->ABCSynRichEdit)
            Form->Document().SetModified(false);
        Form.reset();
        MainForm_FirstActivated() = false;
        KvSetModalRunner({});
        KvSetFileNameAsker({});
        SaveQuestions = 0;
    }

    // An options file, so that the start is no first run.
    static void WriteOptionsFile() { ASSERT_TRUE(ApplicationOptions().SaveToFile()); }

    static void WriteDocTo(const QString &APath, const QString &AText)
    {
        QFile f(APath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TVyx4Document::ABCTextToFileBytes(AText));
    }
    QString WriteDoc(const QString &AName, const QString &AText)
    {
        const QString path = Dir.filePath(AName);
        WriteDocTo(path, AText);
        return path;
    }
    // The file's bytes; compare them with FileBytes of the expected text.
    static QByteArray ReadDoc(const QString &APath)
    {
        QFile f(APath);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    }
    static QByteArray FileBytes(const QString &AText) { return TVyx4Document::ABCTextToFileBytes(AText); }

    // A change of the document as a command makes it: the text changes and is marked
    // modified.
    void AppendToDocument(const QString &AText)
    {
        const QString text = Form->Document().GetLinesText();
        const int32_t at = int32_t(text.indexOf(QStringLiteral("\r\r.Words")));
        ASSERT_GE(at, 0);
        TrecVyx4ABCTextReplaceItem item;
        item.InitializeForInsert(at, AText);
        Form->Document().ReplaceText(item);
        Form->Document().SetModified(true);
        Form->Redraw(false);
    }

    // The save question is answered with the button of that caption.
    void AnswerSaveQuestion(const QString &AButton)
    {
        KvSetModalRunner([this, AButton](QDialog &ADialog) {
            ++SaveQuestions;
            auto *box = qobject_cast<QMessageBox *>(&ADialog);
            EXPECT_NE(box, nullptr);
            if (!box)
                return int(QDialog::Rejected);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("警告"));
            EXPECT_EQ(box->text(), QStringLiteral("文件已修改。是否保存？"));
            QStringList captions;
            for (QAbstractButton *b : box->buttons())
                captions << b->text();
            EXPECT_TRUE(captions.contains(QStringLiteral("保存")) && captions.contains(QStringLiteral("不保存")) &&
                        captions.contains(QStringLiteral("取消")))
                << captions.join(u',').toStdString();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == AButton) {
                    b->click();
                    break;
                }
            return ADialog.result();
        });
    }

    QTemporaryDir Home;
    QTemporaryDir Data; // the shipped documents (the practice song)
    QTemporaryDir Dir;
    QString FOldData;
    std::unique_ptr<TFormVyx4Main> Form;
    int SaveQuestions = 0;
};

} // namespace kvtest
