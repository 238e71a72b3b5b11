// Printing a range of pages through a print target: each page as it goes to paper (page
// colour, the view's page picture, the music, the footer), with nothing of the view on it
// - no highlight mark, no caret, no view aid - and the view exactly as it was afterwards.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/print/PrintTarget.h"

#include <QFileInfo>

namespace {

// Where a local printer's output used to start: the option moves every page by this much.
constexpr float Print_LocalOffset = -5.0f; // mm

// Everything printing changes for the job, put back in reverse order when it goes out of
// scope, also when an exception leaves the job.
class TPrintStateKeeper
{
public:
    explicit TPrintStateKeeper(TVyx4SimpleBuffer &AModel)
        : FModel(AModel), FView(AModel.ScorePanel), FDest(GetDestGraphics()), FAuxInfo(ViewStatus().AuxInfo),
          FLastHighlight(TVyx4SimpleBuffer::LastNonEmtpyHighlight_Get())
    {
        if (FView) {
            FShowCaret = FView->ShowCaret();
            FView->SetShowCaret(false);
        }
        // An empty highlight through the model takes the mark off the symbol too, so that
        // it does not print highlighted.
        FModel.Highlight_Get(FHighlight);
        FModel.Highlight_Set(TrecVyx4Highlight());
        AuxInfoVisible_SetNone(ViewStatus().AuxInfo);
    }

    ~TPrintStateKeeper()
    {
        SetDestGraphics(FDest);
        ViewStatus().AuxInfo = FAuxInfo;
        FModel.Highlight_Set(FHighlight);
        // Setting the highlight back must not change which one counts as the last.
        if (FLastHighlight.IsEmpty())
            LastNonEmtpyHighlight_Reset();
        else
            TVyx4SimpleBuffer::LastNonEmtpyHighlight_Update(FLastHighlight);
        if (FView)
            FView->SetShowCaret(FShowCaret);
    }

    TPrintStateKeeper(const TPrintStateKeeper &) = delete;
    TPrintStateKeeper &operator=(const TPrintStateKeeper &) = delete;

private:
    TVyx4SimpleBuffer &FModel;
    IVyx4ScoreView *FView;
    bool FShowCaret = false;
    IGPGraphics FDest;
    TrecVyx4AuxInfo FAuxInfo;
    TrecVyx4Highlight FHighlight;
    TrecVyx4Highlight FLastHighlight;
};

} // namespace

QString TVyx4SimpleBuffer::Print_DocumentTitle(const QString &AFileName) const
{
    // A title of several lines reads as one in a viewer's title bar.
    QString title = GetTitleText().simplified();
    if (title.isEmpty())
        title = QFileInfo(AFileName).completeBaseName().simplified();
    return title.isEmpty() ? QStringLiteral("新建文档") : title;
}

bool TVyx4SimpleBuffer::Draw_AllSymbols_ToPrinter(const TQvRange &PageRange, const QString &AFileName)
{
    const plat::print::IPrintTarget target = plat::print::PrintTarget_Current();
    if (!target)
        return false;
    return Draw_AllSymbols_ToPrinter(*target, PageRange, AFileName);
}

bool TVyx4SimpleBuffer::Draw_AllSymbols_ToPrinter(plat::print::PrintTarget &ATarget, const TQvRange &PageRange,
                                                  const QString &AFileName, bool bNoPageBackground)
{
    if (PageRange.IsInvalidOrEmpty() || !Page_CheckIndex(PageRange))
        return false;
    const TPrintStateKeeper keep(*this);

    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    ATarget.SetDocumentTitle(Print_DocumentTitle(AFileName));
    if (!ATarget.Begin(QStringLiteral("Kelvora - ") + AFileName, paper.Width, paper.Height))
        return false;
    try {
        const plat::gp::IGPImage background = ScorePanel ? ScorePanel->PageBmp() : nullptr;
        for (int32_t page = PageRange.StartIndex; page <= PageRange.GetEndIndex(); ++page) {
            if (page > PageRange.StartIndex && !ATarget.NewPage()) {
                ATarget.Abort();
                return false;
            }
            const IGPGraphics g = ATarget.Graphics();
            if (!g) {
                ATarget.Abort();
                return false;
            }
            SetDestGraphics_Setup(g);
            if (ApplicationOptions().General.bModifyOffsetWhenLocalPrint)
                g->translateTransform(Print_LocalOffset, Print_LocalOffset);
            if (bNoPageBackground) {
                TrecVyx4DrawOptions options;
                options.SetToDefault();
                Draw_AllSymbolsToPage_3(g, page, options);
            } else
                Draw_PageToPaper(g, page, background);
        }
        return ATarget.End();
    } catch (...) {
        try {
            ATarget.Abort();
        } catch (...) {
            // A job that cannot even be given up is lost all the same.
        }
        return false;
    }
}
