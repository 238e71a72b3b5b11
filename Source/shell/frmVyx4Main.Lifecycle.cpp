#include "shell/frmVyx4Main.Lifecycle.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "platform/shell/FileAssociation.h"
#include "platform/shell/InstanceLock.h"
#include "platform/shell/Messages.h"
#include "platform/shell/ProgramFolder.h"
#include "playback/MyUtils.Melody.h"
#include "shell/frmVyx4Main.AutoSave.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.Tools.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "tools/menus/Vyx4.RecentFiles.h"
#include "tools/windows/frmVyx4FloatTool.h"
#include "tools/windows/frmVyx4QuickStart.h"
#include "tools/windows/frmVyx4StartWork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace {

// The widest the window opens, and its height on a screen that allows it.
constexpr int FormLifecycle_MaxWidth = 1266;
constexpr int FormLifecycle_MaxHeight = 900;
constexpr int FormLifecycle_GeneralTimerInterval = 1000; // ms
constexpr int FormLifecycle_OpenMidiAtLatest = 3000;      // ms after the first activation

QRect FormLifecycle_ScreenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? QRect(QPoint(0, 0), screen->size()) : QRect();
}

// The form's events the lifecycle answers: its first activation and its close.
class FormLifecycle_Events : public QObject
{
public:
    explicit FormLifecycle_Events(TFormVyx4Main_Lifecycle &ALifecycle) : FLifecycle(ALifecycle) {}

    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        switch (AEvent->type()) {
        case QEvent::WindowActivate:
            FLifecycle.FormActivate();
            break;
        case QEvent::Close:
            if (!FLifecycle.FormCloseQuery()) {
                AEvent->ignore();
                return true;
            }
            FLifecycle.CloseToolWindows();
            break;
        default:
            // The end asked for from outside (a terminate signal) reaches the window as
            // message 1115; it is not taken, so others still see it.
            if (AEvent->type() == plat::shell::UserMessageEvent::EventType() &&
                static_cast<plat::shell::UserMessageEvent *>(AEvent)->Msg == plat::shell::msg::MyMsg_Terminate)
                FLifecycle.TerminateRequested();
            break;
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    TFormVyx4Main_Lifecycle &FLifecycle;
};

// The score view's first paint: the lifecycle hears of it once the paint is over.
class FormLifecycle_FirstPaint : public QObject
{
public:
    explicit FormLifecycle_FirstPaint(TFormVyx4Main_Lifecycle &ALifecycle) : FLifecycle(ALifecycle) {}

    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint && !FSeen) {
            FSeen = true;
            // Queued: the filter sees the paint before the view draws it.
            QTimer::singleShot(0, this, [this] { FLifecycle.PagesShown(); });
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    TFormVyx4Main_Lifecycle &FLifecycle;
    bool FSeen = false;
};

} // namespace

TFormVyx4Main_Lifecycle::TFormVyx4Main_Lifecycle(TFormVyx4Main &AForm) : KvMainConcern(AForm)
{
    FavoriteKey_InitKeys();
}

TFormVyx4Main_Lifecycle::~TFormVyx4Main_Lifecycle()
{
    FormDestroy();
}

// ---------------------------------------------------------------------------------
// The form's life

void TFormVyx4Main_Lifecycle::FormCreate()
{
    if (FbCreated)
        return;
    FbCreated = true;

    // The program folder: every data file lives there.
    (void)plat::shell::ProgramFolder();

    const QRect screen = FormLifecycle_ScreenRect();
    const int width = screen.isEmpty() ? FormLifecycle_MaxWidth : std::min(screen.width(), FormLifecycle_MaxWidth);
    const int height = screen.isEmpty() ? FormLifecycle_MaxHeight : std::min(screen.height(), FormLifecycle_MaxHeight);
    Form.resize(width, height);

    UsageInfo_LoadFromFile();
    ViewStatus_SetToDefault();
    // Options that would make the score invisible go back to the defaults, and the user
    // hears of it.
    const TrecVyx4ApplicationOptions::TLoadResult loaded = ApplicationOptions().LoadFromFile();
    // A damaged options file would be overwritten with the defaults at the close: it is
    // kept beside, and the user hears of it (the next start finds the written defaults).
    if (loaded == TrecVyx4ApplicationOptions::lrDamaged)
        TQvMyUtilsWindows::MyMessageBox_OK(
            MainForm_DamagedOptionsMessage(TrecVyx4ApplicationOptions::KeepDamagedFile()), QString());
    if (!ApplicationOptions().CheckError(true))
        TQvMyUtilsWindows::MyMessageBox_OK(ApplicationOptions_CheckErrorMessage(), QString());
    Form.Menus().UpdateHMI_HighlightedMode();
    DocOptions().SetToDefault();
    PureNoteStyle_SetupAll();
    Form.Files().CopyFileLocationInfoFromOptions();
    // Only a missing options file tells a first run; a damaged one was there before.
    bFirstRun = loaded == TrecVyx4ApplicationOptions::lrMissing;

    MusicFont_Create();

    Form.setWindowTitle(QStringLiteral("Kelvora"));
    // Other running copies send their clipboards from now on.
    Form.Clipboard().StartExchange();
    if (!screen.isEmpty())
        Form.move(screen.x() + (screen.width() - width) / 2, screen.y() + (screen.height() - height) / 2);

    // The input method at start-up: closed, alphanumeric, disabled and single-byte modes
    // keep it off; 1 and 5 leave it on; any other value keeps the controls' default.
    const int32_t ime = ApplicationOptions().ImeModeWhenStartup.Value;
    if (ime >= 1 && ime <= 6) {
        const bool bOn = ime == 1 || ime == 5;
        Form.setAttribute(Qt::WA_InputMethodEnabled, bOn);
        Form.ScorePanel->setAttribute(Qt::WA_InputMethodEnabled, bOn);
        if (ime == 3 || ime == 6)
            Form.ScorePanel->setInputMethodHints(Qt::ImhLatinOnly);
    }

    Form.Menus().SetShortCut();
    FavoriteKey_InitKeys();
    // The melody player's play events come to this window. Its MIDI output opens once the
    // pages show and the devices (the sound font) have loaded; a play before that waits
    // for the load, a typed note's preview is not heard; when the open fails it gives its
    // advice and editing goes on without sound.
    Melody_SetMessageTarget(&Form);
    Melody() = std::make_unique<TVyx4Melody>(TVyx4Melody::omOpenLater);
    Form.Menus().CreateRunTimeMenus();

    Form.Files().AcceptDropsOnWorkArea();
    Form.Files().RecreateRecentFilesMenu();

    FFormEvents = std::make_unique<FormLifecycle_Events>(*this);
    Form.installEventFilter(FFormEvents.get());
}

void TFormVyx4Main_Lifecycle::FormActivate()
{
    // Set before the timer exists, so that no tick can see a half-started window.
    if (MainForm_FirstActivated())
        return;
    MainForm_FirstActivated() = true;

    FbOtherVYXRunningWhenFormActive = plat::shell::IsOtherInstanceRunning();

    tmrGeneral = new QTimer(&Form);
    tmrGeneral->setInterval(FormLifecycle_GeneralTimerInterval);
    QObject::connect(tmrGeneral, &QTimer::timeout, &Form, [this] { tmrGeneralTimer(); });
    tmrGeneral->start();

    QString FileName;
    CheckAbnormalExitAndLoadAutoSave(FileName);
    if (!FileName.isEmpty())
        Form.AutoSave().ShowAutoSaveRecoveredMessage();
    else
        OpenStartupFile(FileName);
    FFirstPaint = std::make_unique<FormLifecycle_FirstPaint>(*this);
    Form.ScorePanel->installEventFilter(FFirstPaint.get());
    // A score view that does not paint (the text tab in front, the window minimised) holds
    // the output back no longer than this.
    QTimer::singleShot(FormLifecycle_OpenMidiAtLatest, FFirstPaint.get(), [this] { PagesShown(); });

    Form.Menus().SetMenuItemCheckedFromReferences();
    const TrecVyx4ApplicationOptions_WindowsPosAndSize &layout = ApplicationOptions().General.LastWindowsState;
    if (layout.bKeepLastWindowPosAndSizeWhenStartup)
        RestoreWindowPosAndSize();
    Form.Tools().Operation_ShowFloatTool(!layout.bKeepLastWindowPosAndSizeWhenStartup ||
                                         layout.LastStatus_FloatToolForm.bShow);
    Form.ViewCommands().Operation_SetViewScaleLevel(ApplicationOptions().General.ViewScaleLevelWhenStartup);
    Form.activateWindow();

    if (FbOtherVYXRunningWhenFormActive)
        TQvMyUtilsWindows::MyMultilineMessageBox_OK(QString(), MainForm_OtherInstanceWarning());

    ShowStartWorkWindowIfNeeded(FileName.isEmpty());
    ShowFirstRunMessage();
    // The advice of a failed open waits for the boxes above: two boxes at once would
    // stack.
    FbActivated = true;
    OpenMidiOutputWhenPagesShown();
}

void TFormVyx4Main_Lifecycle::PagesShown()
{
    if (FbPagesShown || FbDestroyed)
        return;
    FbPagesShown = true;
    Form.ScorePanel->removeEventFilter(FFirstPaint.get());
    OpenMidiOutputWhenPagesShown();
}

void TFormVyx4Main_Lifecycle::OpenMidiOutputWhenPagesShown()
{
    if (FbActivated && FbPagesShown && Melody())
        Melody()->OpenWhenReady();
}

bool TFormVyx4Main_Lifecycle::FormCloseQuery()
{
    if (!Form.Files().CheckIfOpenFileIsModified())
        return false;
    SaveWindowPosAndSize();
    LogFile_Delete();
    return true;
}

void TFormVyx4Main_Lifecycle::CloseToolWindows()
{
    // The program ends with its main window: a tool window left on screen (one without an
    // owner keeps the event loop running) would outlive it.
    QuickStart_Free();
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &Form && w->isVisible())
            windows.append(w);
    for (const QPointer<QWidget> &w : windows)
        if (w)
            w->hide();
}

void TFormVyx4Main_Lifecycle::FormDestroy()
{
    if (!FbCreated || FbDestroyed)
        return;
    FbDestroyed = true;
    if (FFormEvents)
        Form.removeEventFilter(FFormEvents.get());
    FFormEvents.reset();
    FFirstPaint.reset();
    // The melody player's global and the music font's are cleared before each goes, so
    // nothing reaches a half-freed one.
    std::unique_ptr<TVyx4Melody> melody = std::move(Melody());
    melody.reset();
    if (Melody_MessageTarget() == &Form)
        Melody_SetMessageTarget(nullptr);
    MusicFont_Free();
    Form.FUndoRedoBuffer.reset();
    QuickStart_Free();
}

// ---------------------------------------------------------------------------------
// Start-up steps

void TFormVyx4Main_Lifecycle::CheckAbnormalExitAndLoadAutoSave(QString &FileName)
{
    FileName.clear();
    // The marker outlives only a run that did not end through the close; a second copy
    // finds the first copy's marker, which tells nothing.
    const bool bRecover = LogFile_Exists() && !FbOtherVYXRunningWhenFormActive;
    LogFile_Create();
    if (bRecover && Form.AutoSave().OpenAutoSaveFile())
        FileName = Form.FileNameOpened;
}

void TFormVyx4Main_Lifecycle::OpenStartupFile(QString &FileName)
{
    if (bFirstRun) {
        const QString practice = DemoDoc_MakeFileName(DemoDoc_List().value(0));
        bPracticeSongOpened = QFileInfo::exists(practice) && Form.Files().LoadFile(practice, QString(), true);
        if (!bPracticeSongOpened)
            Form.Files().LoadFile(QString(), QString(), true);
        return;
    }
    FileName.clear();
    for (const QString &arg : CommandLineArguments)
        if (IsVyxAbcFileName(arg) && QFileInfo(arg).isFile())
            FileName = QFileInfo(arg).absoluteFilePath();
    // A file that is no document has been named in a message; the window starts on the
    // empty document, as without a file.
    if (!FileName.isEmpty() && !Form.Files().LoadFile(FileName, QString(), true))
        FileName.clear();
    if (FileName.isEmpty())
        Form.Files().LoadFile(QString(), QString(), true);
}

bool TFormVyx4Main_Lifecycle::ShowStartWorkWindowIfNeeded(bool bNoFileOpened)
{
    if (bFirstRun || !bNoFileOpened ||
        !ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup)
        return false;
    ShowStartWorkWindow();
    return true;
}

void TFormVyx4Main_Lifecycle::ShowFirstRunMessage()
{
    if (bFirstRun && bPracticeSongOpened)
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("发现这是您第一次运行本软件，\r\n已经为您自动打开了一首练习曲供您练习。"), QString());
}

void TFormVyx4Main_Lifecycle::ShowStartWorkWindow()
{
    TVyx4FormInfo_StartWork info;
    TVyx4FormStartWork::InitInfo(info);
    const TVyx4RecentFilesMenu *recent = Form.Files().RecentFilesMenu();
    const QStringList files = recent ? recent->FilesList() : QStringList();
    info.RecentFiles = &files;
    if (!TVyx4FormStartWork::Execute(info))
        return;
    switch (info.ReturnValue.aType) {
    case fiswrvtRecentFiles: Form.Files().OnRecentFilesItemClick(info.ReturnValue.aData); break;
    case fiswrvtDemoSongs: Form.Files().OnDemoSongsItemClick(info.ReturnValue.aData); break;
    case fiswrvtNew: Form.Files().Operation_NewFile(); break;
    case fiswrvtOpen: Form.Files().Operation_OpenFile(); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------
// Window layout

bool TFormVyx4Main_Lifecycle::FloatToolWindowExists() const { return FloatToolForm() != nullptr; }

bool TFormVyx4Main_Lifecycle::FloatToolWindowVisible() const
{
    const TVyx4FormFloatTool *form = FloatToolForm();
    return form && form->isVisible();
}

void TFormVyx4Main_Lifecycle::RestoreWindowPosAndSize()
{
    RestoreWindowPosAndSize_FloatToolForm();
    RestoreWindowPosAndSize_MainForm();
}

void TFormVyx4Main_Lifecycle::RestoreWindowPosAndSize_MainForm()
{
    const TrecVyx4ApplicationOptions_LastStatus_MainForm &last =
        ApplicationOptions().General.LastWindowsState.LastStatus_MainForm;
    if (last.bMaximized) {
        Form.setWindowState(Form.windowState() | Qt::WindowMaximized);
        return;
    }
    // A rectangle that is not wholly on this screen (another monitor, another
    // resolution) would hide the window: it keeps its centred place instead.
    const QRect rect(last.Pos.X, last.Pos.Y, last.Size.cx, last.Size.cy);
    if (!rect.isEmpty() && FormLifecycle_ScreenRect().contains(rect))
        Form.setGeometry(rect);
}

void TFormVyx4Main_Lifecycle::RestoreWindowPosAndSize_FloatToolForm()
{
    TVyx4FormFloatTool *form = FloatToolForm();
    if (!form)
        return;
    const TrecVyx4ApplicationOptions_LastStatus_FloatToolForm &last =
        ApplicationOptions().General.LastWindowsState.LastStatus_FloatToolForm;
    Form.Tools().ShowFloatToolWindow(last.bShow);
    const QRect rect(last.Pos.X, last.Pos.Y, form->width(), form->height());
    if (FormLifecycle_ScreenRect().contains(rect))
        form->move(rect.topLeft());
}

void TFormVyx4Main_Lifecycle::SaveWindowPosAndSize()
{
    // Without the floating tool window nothing of the layout is kept. The options file is
    // still written: its absence means a first run, which would otherwise never end and
    // would keep every start from opening the document it is given.
    const TVyx4FormFloatTool *floatTool = FloatToolForm();
    if (floatTool) {
        TrecVyx4ApplicationOptions_WindowsPosAndSize &layout = ApplicationOptions().General.LastWindowsState;
        TrecVyx4ApplicationOptions_LastStatus_MainForm &main = layout.LastStatus_MainForm;
        main.bMaximized = Form.isMaximized();
        // A maximised window keeps the rectangle it goes back to.
        const QRect r = Form.isMaximized() ? Form.normalGeometry() : Form.geometry();
        main.Pos = TPoint{r.left(), r.top()};
        main.Size = TrecVyx4ApplicationOptions_Size{r.width(), r.height()};
        layout.LastStatus_FloatToolForm.bShow = floatTool->isVisible();
        layout.LastStatus_FloatToolForm.Pos = TPoint{floatTool->x(), floatTool->y()};
    }
    ApplicationOptions().SaveToFile();
}

// ---------------------------------------------------------------------------------
// Favourite keys

void TFormVyx4Main_Lifecycle::FavoriteKey_InitKeys()
{
    static const char Keys[] = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM";
    static_assert(sizeof(Keys) - 1 == FavoriteKeyCount);
    for (int i = 0; i < FavoriteKeyCount; ++i)
        FavoriteKeyItemArray[size_t(i)] = TrecVyx4FavoriteKeyItem{int32_t(Keys[i]), QString()};
}

int32_t TFormVyx4Main_Lifecycle::FavoriteKey_IndexOfKey(int32_t KeyCode) const
{
    for (int i = 0; i < FavoriteKeyCount; ++i)
        if (FavoriteKeyItemArray[size_t(i)].KeyCode == KeyCode)
            return i;
    return -1;
}

bool TFormVyx4Main_Lifecycle::FavoriteKey_SetText(int32_t KeyCode, const QString &Text)
{
    const int32_t i = FavoriteKey_IndexOfKey(KeyCode);
    if (i < 0)
        return false;
    FavoriteKeyItemArray[size_t(i)].ABCText = Text;
    return true;
}

bool TFormVyx4Main_Lifecycle::FavoriteKey_StoreAttachText(int32_t KeyCode, TShiftState Shift, int32_t AttachIndex)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || AttachIndex < 0 || AttachIndex >= m->Attach_GetCount() || !m->Attach_IsAttachments(AttachIndex) ||
        Shift != ssShift || FavoriteKey_IndexOfKey(KeyCode) < 0)
        return false;
    const TQvRange range = m->GetABCTextRangeFromAttachIndex(AttachIndex, TGPPointF{0.0f, 0.0f});
    const QString text = Form.Document().GetLinesText();
    if (range.StartIndex < 0 || range.Length <= 0 || range.StartIndex > text.size() - range.Length)
        return false;
    return FavoriteKey_SetText(KeyCode, text.mid(range.StartIndex, range.Length));
}

bool TFormVyx4Main_Lifecycle::FavoriteKey_StoreHighlightedAttachText(int32_t KeyCode, TShiftState Shift)
{
    return FavoriteKey_StoreAttachText(KeyCode, Shift, Form.GetHighlight().AttachIndex);
}

// ---------------------------------------------------------------------------------
// Document type

int32_t TFormVyx4Main_Lifecycle::RegisterDocumentType()
{
    using namespace plat::shell;
    const QString ext = QStringLiteral(".vyxabc");
    const QString type = QStringLiteral("vyxabcfile");
    const QString userFolder = AssociationFolder_User.isEmpty() ? FileAssociation_DataFolder(2) : AssociationFolder_User;
    const QString machineFolder =
        AssociationFolder_Machine.isEmpty() ? FileAssociation_DataFolder(0) : AssociationFolder_Machine;
    const QString mimeApps = AssociationMimeAppsList.isEmpty() ? FileAssociation_UserMimeAppsList() : AssociationMimeAppsList;

    int32_t code = 0;
    // The old association goes first: the files and the user's own choice of program.
    const bool bUnregistered = FileAssociation_Unregister(userFolder, ext, type, false);
    if (FileAssociation_RemoveUserChoice(mimeApps, ext) && bUnregistered)
        code += RegisterCode_Deleted;

    FileAssociationInfo info;
    info.FileExt = ext;
    info.FileType = type;
    info.FileDescription = QStringLiteral("Kelvora简谱文档");
    info.ExeName = QCoreApplication::applicationFilePath();
    if (FileAssociation_Register(userFolder, info, true))
        code += RegisterCode_User;
    if (FileAssociation_Register(machineFolder, info, true))
        code += RegisterCode_Machine;

    if (code != 0)
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("关联vyxabc文件操作完成(%1).\r\n\r\n有可能需要重启电脑才能完全生效.").arg(code), QString());
    else
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("关联vyxabc文件操作失败. \r\n\r\n"
                                                          "建议重新运行安装包来实现文件关联，或者在操作系统当中手动设置文件关联."),
                                           QString());
    return code;
}

void TFormVyx4Main_Lifecycle::tmrGeneralTimer()
{
    ++TimerCount;
    if (!MainForm_FirstActivated())
        return;
    Form.StatusBar().UpdateFormCaption();
    Form.AutoSave().OnGeneralTimerTick(TimerCount);
}

void TFormVyx4Main_Lifecycle::TerminateRequested()
{
    Form.AutoSave().TerminateRequested();
}

// ---------------------------------------------------------------------------------

std::unique_ptr<TFormVyx4Main> MainForm_Create(const QStringList &AArguments)
{
    auto form = std::make_unique<TFormVyx4Main>();
    form->Lifecycle().CommandLineArguments = AArguments;
    form->Lifecycle().FormCreate();
    return form;
}

QString MainForm_DamagedOptionsMessage(const QString &AKeptFile)
{
    QString text = QStringLiteral("程序选项文件已损坏，无法读取：\r\n%1\r\n\r\n本次运行使用缺省的程序选项，关闭程序时将写入新的程序选项文件。")
                       .arg(TrecVyx4ApplicationOptions::FileName());
    if (!AKeptFile.isEmpty())
        text += QStringLiteral("\r\n\r\n损坏的文件已保留为：\r\n%1").arg(AKeptFile);
    else
        text += QStringLiteral("\r\n\r\n损坏的文件无法另行保留。");
    return text;
}

QStringList MainForm_OtherInstanceWarning()
{
    return {QStringLiteral("警告：检测到已经有Kelvora程序在运行！"),
            QString(),
            QStringLiteral("多个Kelvora程序同时运行可能会带来一些副作用, 严重时会导致文档内容、程序选项以及自动保存功能错乱失效."),
            QString(),
            QStringLiteral("建议只保留一个Kelvora程序运行，将其他的关闭掉."),
            QString(),
            QStringLiteral("注意：不要两个Kelvora程序都打开同一个文档！")};
}
