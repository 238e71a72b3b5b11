// The samples of kv-dialogshot: every window, dialog and tool window of the program can be
// drawn to a PNG offscreen with sample data, so that a person looks at it before calling it
// done. A sample is registered by name (the form's class name, or a name of its own for a
// second look at the same form) from any file of devtools/dialogshot/, which the tool
// compiles in: a new sample is a new function, never an edit of the tool.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class TVyx4SimpleBuffer;

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TrecKvDialogShotSample
{
    QString Name;   // what `kv-dialogshot NAME out.png` takes
    QString About;  // one line for --list
    // Builds the widget with its sample data; the tool shows it offscreen, lets the event
    // loop settle, and grabs it. A null answer is a failure of the sample.
    std::function<std::unique_ptr<QWidget>()> Make;
};

// Every registered sample, in registration order (file order is not fixed, so --list sorts).
std::vector<TrecKvDialogShotSample> &KvDialogShot_Samples();

struct TKvDialogShotRegistrar
{
    TKvDialogShotRegistrar(const QString &AName, const QString &AAbout,
                           std::function<std::unique_ptr<QWidget>()> AMake)
    {
        KvDialogShot_Samples().push_back({AName, AAbout, std::move(AMake)});
    }
};

// KV_DIALOGSHOT_SAMPLE(Ident, "TFormName", "what it shows") { return std::make_unique<...>(); }
#define KV_DIALOGSHOT_SAMPLE(Ident, Name, About)                                               \
    static std::unique_ptr<QWidget> KvDialogShot_Make_##Ident();                               \
    static const TKvDialogShotRegistrar KvDialogShot_Reg_##Ident(Name, About,                  \
                                                                 &KvDialogShot_Make_##Ident);  \
    static std::unique_ptr<QWidget> KvDialogShot_Make_##Ident()

// The folder of the test fixtures (tests/fixtures), for samples that need a compiled score.
QString KvDialogShot_FixturesDir();

// The practice song (the first demo document), which the program opens on its first start.
QString KvDialogShot_PracticeSong();

// The fixture of that folder compiled once for the tool's run and made the model the
// dialog host gives, as the main window's would be (a dialog with a preview reads the
// score through it). Null when the file cannot be read.
TVyx4SimpleBuffer *KvDialogShot_HostFixture(const QString &AFileName);
// The first basic symbol of the model that carries at least ACount attachments; -1 if none.
int32_t KvDialogShot_AnchorWithAttachments(const TVyx4SimpleBuffer &AModel, size_t ACount);

// The sample of that name; null when none has it.
const TrecKvDialogShotSample *KvDialogShot_Find(const QString &AName);
// The sample's widget made, shown offscreen, settled and grabbed; a null picture when the
// sample made nothing.
QPixmap KvDialogShot_Grab(const TrecKvDialogShotSample &ASample);
